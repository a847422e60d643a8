#pragma once

#include "vorda_log.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>

namespace vorda {

namespace detail {

QString describeException(std::exception_ptr error);

template<typename T> QCoro::Task<> runDetached(QString area, QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        vordaLog(area, describeException(std::current_exception()));
    }
}

} // namespace detail

// Starts a task nobody awaits. QCoro drops the exception of such a task silently,
// so every failure is caught here and logged as "<area>: <error>".
template<typename T> void detach(const QString &area, QCoro::Task<T> task)
{
    detail::runDetached<T>(area, std::move(task));
}

} // namespace vorda
