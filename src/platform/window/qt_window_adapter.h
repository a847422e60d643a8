#pragma once

#include "window_adapter.h"

#include <QPointer>
#include <QWindow>

class QScreen;

namespace vorda {

// Which edges a press at pos (window coordinates) resizes in a window of size: the
// band of border pixels along each edge, corners taking both; none elsewhere.
[[nodiscard]] Qt::Edges resizeEdgesAt(QPointF pos, QSizeF size, qreal border);

// The adapter over a QWindow. Without the system title bar it lets the window
// system resize the window from a band along its edges and corners.
class QtWindowAdapter final : public WindowAdapter
{
    Q_OBJECT

public:
    explicit QtWindowAdapter(QWindow *window, QObject *parent = nullptr);

    // Width of the resizing band, in logical pixels; 0 turns edge resizing off.
    void setResizeBorder(int border)
    {
        m_border = border;
    }

    [[nodiscard]] bool isVisible() const override;
    [[nodiscard]] QRectF bounds() const override;
    [[nodiscard]] bool isMaximized() const override;
    [[nodiscard]] bool isFullScreen() const override;
    [[nodiscard]] bool isMinimized() const override;
    [[nodiscard]] double pixelRatio() const override;
    [[nodiscard]] QList<DisplayArea> displays() const override;
    [[nodiscard]] std::optional<QPointF> pointer() const override;

    void prepare(const WindowOptions &options) override;
    void maximize() override;
    void centre() override;
    void setPosition(QPointF logical) override;
    void setBounds(QRectF logical) override;
    void setSize(QSizeF logical) override;
    void showAndFocus() override;

    bool startSystemMove() override;
    bool startSystemResize(int edges) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWindow &window() const;
    void onStatesChanged();
    void watchScreen(QScreen *screen);
    bool handleMouse(QEvent *event);

    QPointer<QWindow> m_window;
    Qt::WindowStates m_states;
    int m_border = 6;
    bool m_cursorSet = false;
};

} // namespace vorda
