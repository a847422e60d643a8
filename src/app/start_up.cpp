#include "start_up.h"

#include "held_keys.h"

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

// The keys typed into the held window, delivered when it shows.
std::unique_ptr<HeldKeys> &heldKeys()
{
    static std::unique_ptr<HeldKeys> keys;
    return keys;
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
    heldKeys() = window ? std::make_unique<HeldKeys>(window) : nullptr;
    if (QObject *content = window ? contentOf(window) : nullptr)
        content->setProperty("visible", false);
}

void releaseHeldWindow()
{
    QWindow *window = heldSlot();
    heldSlot() = nullptr;
    if (QObject *content = window ? contentOf(window) : nullptr)
        content->setProperty("visible", true);
    // Only once the content shows: a hidden field passes no Tab on.
    if (std::unique_ptr<HeldKeys> keys = std::exchange(heldKeys(), nullptr))
        keys->deliver();
}

QWindow *heldFirstFrame()
{
    return heldSlot();
}

} // namespace vorda
