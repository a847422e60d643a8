/*
 * Runs one-shot timers on real or simulated time. SystemClock backs each pending timer with a
 * QTimer, TestClock with an entry that fires only from advance. In both, a timer leaves the map
 * before its callback runs, so the callback may schedule or cancel freely. Clock::sleep and
 * ClockTimer go through the virtual schedule and so work on either clock.
 */
#include "clock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <coroutine>
#include <limits>
#include <unordered_map>

namespace vorda {

namespace {

struct SleepAwaiter {
    Clock &clock;
    qint64 delayMs;
    bool await_ready() const noexcept
    {
        // Even a delay of 0 suspends, so the sleeper resumes from a timer callback.
        return false;
    }
    void await_suspend(std::coroutine_handle<> h)
    {
        clock.schedule(delayMs, [h] {
            h.resume();
        });
    }
    void await_resume() const noexcept
    {
    }
};

} // namespace

QCoro::Task<> Clock::sleep(qint64 delayMs)
{
    co_await SleepAwaiter { *this, delayMs };
}

Clock &Clock::system()
{
    static SystemClock clock;
    return clock;
}

struct SystemClock::Impl {
    QElapsedTimer mono;
    TimerId next = 1;
    std::unordered_map<TimerId, QTimer *> timers;
};

SystemClock::SystemClock()
    : d(std::make_unique<Impl>())
{
    d->mono.start();
}

SystemClock::~SystemClock()
{
    for (auto &[id, timer] : d->timers)
        timer->deleteLater();
}

qint64 SystemClock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 SystemClock::monotonicMs() const
{
    return d->mono.elapsed();
}

Clock::TimerId SystemClock::schedule(qint64 delayMs, std::function<void()> fn)
{
    const TimerId id = d->next++;
    // The timer belongs to the calling thread, which needs a running event loop for it to fire.
    auto *timer = new QTimer;
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    d->timers.emplace(id, timer);
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, fn = std::move(fn)] {
        d->timers.erase(id);
        // Not deleted at once: the timer is still emitting, and its connection holds this lambda
        // and fn.
        timer->deleteLater();
        fn();
    });
    // QTimer takes an int: a negative delay becomes 0, and one above 2147483647 ms (about 24.8
    // days) is cut to that.
    timer->start(int(std::clamp<qint64>(delayMs, 0, std::numeric_limits<int>::max())));
    return id;
}

void SystemClock::cancel(TimerId id)
{
    auto it = d->timers.find(id);
    if (it == d->timers.end())
        return;
    it->second->stop();
    it->second->deleteLater();
    d->timers.erase(it);
}

TestClock::TestClock(qint64 startMs)
    : m_now(startMs)
{
}

Clock::TimerId TestClock::schedule(qint64 delayMs, std::function<void()> fn)
{
    const TimerId id = m_next++;
    // A negative delay is due at once, but still waits for the next advance.
    m_timers.emplace(id, Entry { m_mono + std::max<qint64>(0, delayMs), id, std::move(fn) });
    return id;
}

void TestClock::cancel(TimerId id)
{
    m_timers.erase(id);
}

void TestClock::advance(qint64 ms)
{
    // With time at 0 and timers due at 10 and 30, advance(20) fires the first while the clock
    // reads 10, then ends at 20 with the second pending.
    const qint64 target = m_mono + ms;
    for (;;) {
        // Earliest due timer (ties by scheduling order); timers scheduled by a
        // callback take part if they fall due before the target.
        auto best = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            // The map is ordered by id, so the strict comparison keeps the earlier scheduled of
            // two equal times.
            if (it->second.due <= target && (best == m_timers.end() || it->second.due < best->second.due))
                best = it;
        }
        if (best == m_timers.end())
            break;
        const qint64 step = best->second.due - m_mono;
        m_mono += step;
        m_now += step;
        auto fn = std::move(best->second.fn);
        m_timers.erase(best);
        fn();
    }
    // Wall time moves by the remaining distance and not to target, which keeps any offset from
    // shiftWall.
    m_now += target - m_mono;
    m_mono = target;
}

void ClockTimer::start(qint64 delayMs, std::function<void()> fn)
{
    // Keeps at most one timer pending. Id 0 stands for none, as both clocks count from 1.
    stop();
    m_id = m_clock->schedule(delayMs, [this, fn = std::move(fn)] {
        // Cleared before fn, so that fn sees an inactive timer and may start it again.
        m_id = 0;
        fn();
    });
}

void ClockTimer::stop()
{
    if (m_id != 0) {
        m_clock->cancel(m_id);
        m_id = 0;
    }
}

} // namespace vorda
