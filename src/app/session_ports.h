#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <optional>

namespace vorda {

class BackendClient;

// What the session needs of the offline repository.
class SessionRepository
{
public:
    virtual ~SessionRepository() = default;
    // Opens the local databases and sets up the backend client.
    virtual QCoro::Task<> configure() = 0;
    // The backend client that configure set up; a state error before that.
    virtual BackendClient &backendClient() = 0;
    // Empties the mirror and opens it afresh; empties the write queue and the refused writes.
    virtual QCoro::Task<> wipeLocalMirror() = 0;
};

// The sync service as the session drives it. It sits above the session, so it hands
// itself in when it is registered.
class SessionSync
{
public:
    virtual ~SessionSync() = default;
    // Runs sync for this place from now on (a switch to the place already synced does nothing).
    virtual QCoro::Task<> switchSyncCompany(std::optional<QString> company) = 0;
    // Ends live sync, the next-run timer and the run under way (the clean-up wipes next).
    virtual QCoro::Task<> stopSyncing() = 0;
};

// The page stack as the session and the pages move it. Routes carry their parameters
// percent-encoded (routeWithParameters in routes/router.h).
class PageStack
{
public:
    virtual ~PageStack() = default;
    virtual void replaceAll(const QString &route) = 0;
    virtual void push(const QString &route) = 0;
    // Completes with the result the pushed page goes back with, or none when it leaves
    // the stack in any other way (or did not open).
    virtual QCoro::Task<std::optional<QVariant>> pushForResult(const QString &route) = 0;
    // Leaves the top page with a result for its waiter; nothing when no page lies beneath.
    virtual void back(std::optional<QVariant> result) = 0;
    // Puts the route in place of the top page; its waiter now waits for the new page.
    virtual void replace(const QString &route) = 0;
    [[nodiscard]] virtual QString currentRoute() const = 0;
    // A query parameter of the open route, decoded; the empty text when absent.
    [[nodiscard]] virtual QString parameter(const QString &name) const = 0;
    // Resumes once the next frame has been shown (or after a short time-out when
    // nothing renders, e.g. a minimised window).
    virtual QCoro::Task<> endOfFrame() = 0;
};

} // namespace vorda
