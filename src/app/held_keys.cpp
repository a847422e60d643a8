#include "held_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

namespace vorda {

HeldKeys::HeldKeys(QWindow *window)
    : m_window(window)
{
    if (window)
        window->installEventFilter(this);
}

HeldKeys::~HeldKeys()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void HeldKeys::deliver()
{
    if (!m_window)
        return;
    m_window->removeEventFilter(this);
    const QPointer<QWindow> window = m_window;
    m_window = nullptr;
    // A key can close the window (or start what does): each is sent only while it lives.
    for (std::unique_ptr<QEvent> &key : std::exchange(m_keys, {})) {
        if (!window)
            break;
        QCoreApplication::sendEvent(window, key.get());
    }
}

bool HeldKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    m_keys.emplace_back(event->clone());
    return true;
}

} // namespace vorda
