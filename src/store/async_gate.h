#pragma once

#include <coroutine>
#include <deque>

namespace vorda {

// At most `capacity` holders at a time on the user-interface thread; later callers wait in
// order of arrival. A waiter is resumed from the event loop, never inside release().
class AsyncGate
{
public:
    explicit AsyncGate(int capacity)
        : m_free(capacity)
    {
    }
    AsyncGate(const AsyncGate &) = delete;
    AsyncGate &operator=(const AsyncGate &) = delete;

    // Held from acquire until the Pass goes.
    class Pass
    {
    public:
        explicit Pass(AsyncGate *gate)
            : m_gate(gate)
        {
        }
        Pass(Pass &&other) noexcept
            : m_gate(other.m_gate)
        {
            other.m_gate = nullptr;
        }
        Pass(const Pass &) = delete;
        Pass &operator=(const Pass &) = delete;
        Pass &operator=(Pass &&) = delete;
        ~Pass()
        {
            if (m_gate)
                m_gate->release();
        }

    private:
        AsyncGate *m_gate;
    };

    // co_await gate.acquire() gives the Pass, at once when a slot is free.
    [[nodiscard]] auto acquire()
    {
        return Awaiter { this };
    }

    [[nodiscard]] int waiting() const
    {
        return int(m_waiters.size());
    }

private:
    struct Awaiter {
        AsyncGate *gate;
        bool await_ready() const noexcept
        {
            if (gate->m_free > 0 && gate->m_waiters.empty()) {
                --gate->m_free;
                return true;
            }
            return false;
        }
        // A waiter's slot is handed over by release(): m_free stays as it was.
        void await_suspend(std::coroutine_handle<> h)
        {
            gate->m_waiters.push_back(h);
        }
        Pass await_resume() const noexcept
        {
            return Pass(gate);
        }
    };
    void release();

    int m_free;
    std::deque<std::coroutine_handle<>> m_waiters;
};

} // namespace vorda
