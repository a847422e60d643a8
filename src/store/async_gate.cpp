/*
 * Passes a released slot straight to the front waiter, leaving m_free unchanged, and resumes it
 * from the event loop, not inside release.
 */
#include "async_gate.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace vorda {

void AsyncGate::release()
{
    if (m_waiters.empty()) {
        ++m_free;
        return;
    }
    const std::coroutine_handle<> next = m_waiters.front();
    m_waiters.pop_front();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [next]() {
            next.resume();
        },
        Qt::QueuedConnection);
}

} // namespace vorda
