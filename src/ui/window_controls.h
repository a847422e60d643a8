#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// What the kit asks of the main window: the app layer implements it over its
// window adapter; tests use a fake. Any action may throw; callers log the error.
class WindowControls : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the app provides the window controls")
    Q_PROPERTY(bool maximised READ maximised NOTIFY stateChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY stateChanged)

public:
    using QObject::QObject;

    [[nodiscard]] virtual bool maximised() const = 0;
    [[nodiscard]] virtual bool fullScreen() const = 0;
    Q_INVOKABLE virtual void startMove() = 0;
    Q_INVOKABLE virtual void minimise() = 0;
    Q_INVOKABLE virtual void maximise() = 0;
    Q_INVOKABLE virtual void restore() = 0;
    Q_INVOKABLE virtual void close() = 0;
    // A system resize from the given edges (Qt::Edges as int); the frameless
    // window has no border of its own to take it.
    Q_INVOKABLE virtual void startResize(int edges)
    {
        Q_UNUSED(edges)
    }

signals:
    void stateChanged();
};

// One action of the window (none without a window); a failure writes
// "window <label>: <error>" and nothing more.
void runWindowAction(WindowControls *window, const QString &label, void (WindowControls::*action)());
// A drag of the window's own title area: the system moves the window, unless it is
// full screen.
void startWindowMove(WindowControls *window);
// A double click on it: a maximised window is restored, any other maximised.
void toggleMaximised(WindowControls *window);

} // namespace vorda
