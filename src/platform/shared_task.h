#pragma once

#include <QCoro/QCoroTask>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace vorda {

// One pending result awaited by many: the work runs once, every awaiting caller
// gets its value or its exception. Copies share the same result.
template<typename T> class SharedTask
{
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    struct State {
        bool done = false;
        std::optional<Stored> value;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;
    };

public:
    SharedTask() = default;

    explicit SharedTask(QCoro::Task<T> work)
        : m_state(std::make_shared<State>())
    {
        drive(m_state, std::move(work));
    }

    [[nodiscard]] bool isValid() const
    {
        return bool(m_state);
    }
    [[nodiscard]] bool isDone() const
    {
        return m_state && m_state->done;
    }

    // The work under way here, or, when there is none, new work from start() kept here:
    // every caller that comes while it runs shares the one run.
    template<typename Start> SharedTask joinOrStart(Start &&start)
    {
        if (!isValid() || isDone())
            *this = SharedTask(start());
        return *this;
    }

    auto operator co_await() const noexcept
    {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const noexcept
            {
                return state->done;
            }
            void await_suspend(std::coroutine_handle<> h)
            {
                state->waiters.push_back(h);
            }
            T await_resume()
            {
                if (state->error)
                    std::rethrow_exception(state->error);
                if constexpr (!std::is_void_v<T>)
                    return *state->value;
            }
        };
        return Awaiter { m_state };
    }

private:
    static QCoro::Task<> drive(std::shared_ptr<State> state, QCoro::Task<T> work)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(work);
                state->value.emplace();
            } else {
                state->value.emplace(co_await std::move(work));
            }
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done = true;
        auto waiters = std::move(state->waiters);
        for (auto h : waiters)
            h.resume();
    }

    std::shared_ptr<State> m_state;
};

} // namespace vorda
