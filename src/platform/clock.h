#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <functional>
#include <map>
#include <memory>

namespace vorda {

// Wall time, monotonic time and timers behind one interface, so that tests move
// time instead of sleeping.
class Clock
{
public:
    using TimerId = quint64;

    Clock() = default;
    // A copy is another clock, with a lifetime of its own.
    Clock(const Clock &)
        : Clock()
    {
    }
    Clock &operator=(const Clock &)
    {
        return *this;
    }
    virtual ~Clock() = default;

    [[nodiscard]] virtual qint64 nowMs() const = 0; // wall time, ms since the epoch (UTC)
    [[nodiscard]] virtual qint64 monotonicMs() const = 0;
    [[nodiscard]] QDateTime now() const
    {
        return QDateTime::fromMSecsSinceEpoch(nowMs(), Qt::UTC);
    }

    // One-shot: calls fn on the thread that scheduled it, after delayMs.
    virtual TimerId schedule(qint64 delayMs, std::function<void()> fn) = 0;
    virtual void cancel(TimerId id) = 0;

    // Resumes the caller after delayMs.
    QCoro::Task<> sleep(qint64 delayMs);

    // The process's real clock.
    static Clock &system();

    // Expires when the clock goes: a wait that may outlive its caller's clock checks it
    // before it touches the clock again (a clock is no QObject for a QPointer).
    [[nodiscard]] std::weak_ptr<const void> lifetime() const
    {
        return m_lifetime;
    }

private:
    std::shared_ptr<const char> m_lifetime = std::make_shared<const char>();
};

class SystemClock final : public Clock
{
public:
    SystemClock();
    ~SystemClock() override;
    [[nodiscard]] qint64 nowMs() const override;
    [[nodiscard]] qint64 monotonicMs() const override;
    TimerId schedule(qint64 delayMs, std::function<void()> fn) override;
    void cancel(TimerId id) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Time moves only when the test says so; due timers fire in order of their time.
class TestClock final : public Clock
{
public:
    explicit TestClock(qint64 startMs = 1767225600000); // 2026-01-01T00:00:00Z
    [[nodiscard]] qint64 nowMs() const override
    {
        return m_now;
    }
    [[nodiscard]] qint64 monotonicMs() const override
    {
        return m_mono;
    }
    TimerId schedule(qint64 delayMs, std::function<void()> fn) override;
    void cancel(TimerId id) override;

    // Moves time forward by ms, firing every timer that falls due on the way.
    void advance(qint64 ms);
    // Moves wall time only (a changed system clock); monotonic time and timers stay.
    void shiftWall(qint64 ms)
    {
        m_now += ms;
    }
    [[nodiscard]] int pendingTimers() const
    {
        return int(m_timers.size());
    }

private:
    struct Entry {
        qint64 due;
        TimerId id;
        std::function<void()> fn;
    };
    qint64 m_now;
    qint64 m_mono = 0;
    TimerId m_next = 1;
    std::map<TimerId, Entry> m_timers;
};

// A restartable one-shot timer owned by the object that started it; cancelled when
// restarted or destroyed.
class ClockTimer
{
public:
    explicit ClockTimer(Clock &clock)
        : m_clock(&clock)
    {
    }
    ~ClockTimer()
    {
        stop();
    }
    ClockTimer(const ClockTimer &) = delete;
    ClockTimer &operator=(const ClockTimer &) = delete;

    void start(qint64 delayMs, std::function<void()> fn);
    void stop();
    [[nodiscard]] bool isActive() const
    {
        return m_id != 0;
    }
    void setClock(Clock &clock)
    {
        stop();
        m_clock = &clock;
    }

private:
    Clock *m_clock;
    Clock::TimerId m_id = 0;
};

} // namespace vorda
