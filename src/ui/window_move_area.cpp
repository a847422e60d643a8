#include "window_move_area.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace vorda {

WindowMoveArea::WindowMoveArea(QQuickItem *parent)
    : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

void WindowMoveArea::setWindow(WindowControls *window)
{
    if (m_window == window)
        return;
    m_window = window;
    emit windowChanged();
}

void WindowMoveArea::setButtons(int buttons)
{
    if (int(acceptedMouseButtons()) == buttons)
        return;
    setAcceptedMouseButtons(Qt::MouseButtons(buttons));
    emit buttonsChanged();
}

void WindowMoveArea::mousePressEvent(QMouseEvent *event)
{
    m_pressedAt = event->position();
    m_pressed = true;
    m_moving = false;
    event->accept();
}

void WindowMoveArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || m_moving)
        return;
    const QPointF moved = event->position() - m_pressedAt;
    if (qAbs(moved.x()) + qAbs(moved.y()) < QGuiApplication::styleHints()->startDragDistance())
        return;
    m_moving = true;
    startWindowMove(m_window);
}

void WindowMoveArea::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    event->accept();
}

void WindowMoveArea::mouseUngrabEvent()
{
    // The system's move takes the pointer over.
    m_pressed = false;
}

void WindowMoveArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    toggleMaximised(m_window);
}

} // namespace vorda
