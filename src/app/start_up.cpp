#include "start_up.h"

#include <QPointer>
#include <QVariant>
#include <QWindow>

namespace vorda {

namespace {

struct Stopwatch {
    Clock *clock = nullptr;
    qint64 startedMs = 0;
};

Stopwatch &stopwatch()
{
    static Stopwatch s;
    return s;
}

QPointer<QWindow> &heldSlot()
{
    static QPointer<QWindow> window;
    return window;
}

// A Qt Quick window's root item, found by name: this layer does not link Qt Quick.
QObject *contentOf(QWindow *window)
{
    const QVariant content = window->property("contentItem");
    return content.isValid() ? content.value<QObject *>() : nullptr;
}

} // namespace

void startStartupStopwatch(Clock &clock)
{
    stopwatch() = Stopwatch { &clock, clock.monotonicMs() };
}

qint64 startupElapsedMs()
{
    const Stopwatch &s = stopwatch();
    return s.clock ? s.clock->monotonicMs() - s.startedMs : 0;
}

void holdFirstFrame(QWindow *window)
{
    heldSlot() = window;
    if (QObject *content = window ? contentOf(window) : nullptr)
        content->setProperty("visible", false);
}

void releaseFirstFrame()
{
    QWindow *window = heldSlot();
    heldSlot() = nullptr;
    if (QObject *content = window ? contentOf(window) : nullptr)
        content->setProperty("visible", true);
}

QWindow *heldFirstFrame()
{
    return heldSlot();
}

} // namespace vorda
