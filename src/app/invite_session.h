#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace vorda {

// What the invitation links need of the session. The session service implements it.
class InviteSession
{
public:
    // The outcome of an access load for a link.
    struct AccessLoad {
        // Whether the fetch succeeded; a failed one publishes nothing new.
        bool loaded = false;
        // The access published after the load (none when there is no access record).
        bool hasAccess = false;
        std::optional<QString> placeId;
        std::optional<QString> userName; // the access record's display name
    };

    virtual ~InviteSession() = default;
    [[nodiscard]] virtual bool isSignedIn() const = 0;
    virtual void setPendingCompany(const std::optional<QString> &company) = 0;
    // loadAccessProfile, also telling whether its fetch succeeded.
    virtual QCoro::Task<AccessLoad> loadAccessForLink() = 0;
    // The open route's path.
    [[nodiscard]] virtual QString currentRoute() const = 0;
    // Replaces the page stack by way of the interim route.
    virtual QCoro::Task<> goViaMovingRoute(const QString &route) = 0;
};

} // namespace vorda
