#pragma once

#include "window_controls.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// The window's own drag area (the title bar's move area, the launch intro): a drag
// past the platform's drag distance moves the window once per press, a double click
// maximises or restores it. Its children show through; it takes the presses it accepts.
class WindowMoveArea : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vorda::WindowControls *window READ window WRITE setWindow NOTIFY windowChanged)
    // Qt::MouseButtons; the left button unless set.
    Q_PROPERTY(int buttons READ buttons WRITE setButtons NOTIFY buttonsChanged)

public:
    explicit WindowMoveArea(QQuickItem *parent = nullptr);

    [[nodiscard]] WindowControls *window() const
    {
        return m_window;
    }
    void setWindow(WindowControls *window);
    [[nodiscard]] int buttons() const
    {
        return int(acceptedMouseButtons());
    }
    void setButtons(int buttons);

signals:
    void windowChanged();
    void buttonsChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    QPointer<WindowControls> m_window;
    QPointF m_pressedAt;
    bool m_pressed = false;
    bool m_moving = false;
};

} // namespace vorda
