#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>
#include <stdexcept>

namespace vorda {

// The window (or the whole window system) is not there: the operation ends quietly.
class WindowServiceMissing : public std::runtime_error
{
public:
    WindowServiceMissing()
        : std::runtime_error("the window is gone")
    {
    }
};

// One display: its visible rectangle in physical pixels and its scale.
struct DisplayArea {
    QRect rect;
    double scale = 1.0;
    bool operator==(const DisplayArea &) const = default;
};

enum class WindowEvent {
    maximized,
    unmaximized,
    minimized,
    restored, // from minimised
    enteredFullScreen,
    leftFullScreen,
    moved,
    resized,
    screenChanged,
    pixelRatioChanged,
    shown,
    hidden,
    // the displays or their metrics changed (the application's notification)
    metricsChanged,
};

// Applied before the window first shows.
struct WindowOptions {
    QString title;
    QSize minimumSize;
    bool frameless = true;
    bool transparent = true;
};

// The window as placement and the app see it. Logical pixels are physical pixels
// divided by the application's pixel ratio; the adapter keeps the platform's own
// mapping (per-display origins and scales) to itself.
class WindowAdapter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual bool isVisible() const = 0;
    [[nodiscard]] virtual QRectF bounds() const = 0; // logical
    [[nodiscard]] virtual bool isMaximized() const = 0;
    [[nodiscard]] virtual bool isFullScreen() const = 0;
    [[nodiscard]] virtual bool isMinimized() const = 0;
    [[nodiscard]] virtual double pixelRatio() const = 0;
    // The displays as they are now; may be empty.
    [[nodiscard]] virtual QList<DisplayArea> displays() const = 0;
    // The pointer in logical pixels; none when it cannot be read.
    [[nodiscard]] virtual std::optional<QPointF> pointer() const = 0;

    // Leaves full screen, maximised and minimised states and applies the options.
    virtual void prepare(const WindowOptions &options) = 0;
    virtual void maximize() = 0;
    // Centres on the display under the pointer (the primary one when none).
    virtual void centre() = 0;
    virtual void setPosition(QPointF logical) = 0;
    virtual void setBounds(QRectF logical) = 0;
    virtual void setSize(QSizeF logical) = 0;
    // Shows the window (restoring it when minimised), raises and focuses it.
    virtual void showAndFocus() = 0;

    // The window system's own move and resize, for a window without a title bar.
    Q_INVOKABLE virtual bool startSystemMove() = 0;
    Q_INVOKABLE virtual bool startSystemResize(int edges) = 0;

signals:
    void windowEvent(vorda::WindowEvent event);
};

} // namespace vorda
