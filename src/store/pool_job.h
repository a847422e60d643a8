#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace vorda {

// The pool that converts pages off the user-interface thread.
QThreadPool &conversionPool();

// Runs job() on the pool and resumes the caller on its own thread with the value, or
// rethrows the job's exception there. The job owns what it works on.
template<typename F> auto onPool(F job) -> QCoro::Task<std::invoke_result_t<F &>>
{
    using R = std::invoke_result_t<F &>;
    struct Outcome {
        std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> value {};
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    auto work = std::make_shared<F>(std::move(job));
    conversionPool().start([outcome, promise, work]() {
        promise->start();
        try {
            if constexpr (std::is_void_v<R>)
                (*work)();
            else
                outcome->value.emplace((*work)());
        } catch (...) {
            outcome->error = std::current_exception();
        }
        promise->finish();
    });
    co_await done;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<R>)
        co_return std::move(*outcome->value);
}

} // namespace vorda
