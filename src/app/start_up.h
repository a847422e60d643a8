#pragma once

#include "clock.h"
#include "service_registry.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

class QWindow;

namespace vorda {

// Awaits factory (it makes the service and runs its start), then registers the
// started service permanently under its type: a lookup never finds one unstarted.
template<typename T>
QCoro::Task<std::shared_ptr<T>> registerService(std::function<QCoro::Task<std::shared_ptr<T>>()> factory, ServiceRegistry &registry = ServiceRegistry::app())
{
    std::shared_ptr<T> service = co_await factory();
    registry.registerService<T>(service);
    co_return service;
}

// The start-up stopwatch, started once by the start-up sequence; the launch intro
// reads it when it lets the first frame through.
void startStartupStopwatch(Clock &clock = Clock::system());
// Milliseconds since the stopwatch started; 0 before.
[[nodiscard]] qint64 startupElapsedMs();

// Keeps the window in the held-first-frame slot and hides what it shows, so that
// the first picture on screen is the launch intro.
void holdFirstFrame(QWindow *window);
// Shows the held window's content and empties the slot; later calls do nothing.
void releaseFirstFrame();
[[nodiscard]] QWindow *heldFirstFrame();

} // namespace vorda
