#pragma once

#include <QCoro/QCoroTask>
#include <QString>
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

// The page stack as the session and the sign-in page move it.
class PageStack
{
public:
    virtual ~PageStack() = default;
    virtual void replaceAll(const QString &route) = 0;
    [[nodiscard]] virtual QString currentRoute() const = 0;
    // Resumes once the next frame has been shown (or after a short time-out when
    // nothing renders, e.g. a minimised window).
    virtual QCoro::Task<> endOfFrame() = 0;
};

} // namespace vorda
