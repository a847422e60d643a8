#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace vorda::testing {

// Runs the event loop until done() holds or timeoutMs have passed, and says whether it
// holds. QTRY_* sleep 10 ms between their looks at the events, which a chain of steps
// hopping to a database thread and back pays at every hop (a wipe's migrations pay it
// sixty times); this loop wakes as soon as an event arrives.
template<typename Done> bool waitUntil(Done done, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Something to wake the loop for the deadline and for conditions no event announces.
    QTimer tick;
    tick.start(20);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace vorda::testing
