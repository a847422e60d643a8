#pragma once

#include <QCoro/QCoroTask>

namespace vorda {

// The app store's in-app update, where the build has one.
class StoreUpdater
{
public:
    struct Check {
        bool updateAvailable = false;
        bool flexibleAllowed = false;
        bool downloaded = false; // the install status is "downloaded"
    };

    virtual ~StoreUpdater() = default;
    virtual QCoro::Task<Check> check() = 0;
    // Starts a flexible update; true when the store accepted it.
    virtual QCoro::Task<bool> startFlexibleUpdate() = 0;
};

// A desktop build has no store: nothing is ever available.
class NoStoreUpdater final : public StoreUpdater
{
public:
    QCoro::Task<Check> check() override
    {
        co_return Check {};
    }
    QCoro::Task<bool> startFlexibleUpdate() override
    {
        co_return false;
    }
};

} // namespace vorda
