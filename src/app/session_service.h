#pragma once

#include "access_loader.h"
#include "backend/auth_session.h"
#include "clock.h"
#include "invite_session.h"
#include "preference_store.h"
#include "routes/route_guard.h"
#include "session_navigator.h"
#include "session_ports.h"
#include "shared_task.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <optional>

namespace vorda {

class BackendClient;

// Who is signed in: the current user, the sign-outs with their local clean-up, and the
// company sync runs for. The user's access profile and company choice are its access
// loader's; the moves of the page stack its navigator's. Created, started and registered
// once; lives as long as the process.
//
// A session that still needs its second factor is no signed-in user here: currentUser
// stays none until the code is verified.
class SessionService : public QObject, public RouteSession, public InviteSession
{
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY currentUserChanged)
    Q_PROPERTY(QString userId READ userIdText NOTIFY currentUserChanged)
    Q_PROPERTY(QString userEmail READ userEmailText NOTIFY currentUserChanged)

public:
    SessionService(
        SessionRepository &repository, PreferenceStore &preferences, AccessFetcher fetcher, Clock &clock = Clock::system(), QObject *parent = nullptr);
    ~SessionService() override;

    [[nodiscard]] AccessLoader &accessLoader()
    {
        return m_access;
    }
    [[nodiscard]] SessionNavigator &navigator()
    {
        return m_navigator;
    }
    // The sync service once it is registered; null while it is not.
    void setSync(SessionSync *sync);

    // Configures the repository, restores the user of the stored backend session and the
    // cached access of that same user, then follows the backend's auth events.
    QCoro::Task<SessionService *> startSession();

    // Reads; the views follow the NOTIFY signals.
    [[nodiscard]] const std::optional<AuthUser> &currentUser() const
    {
        return m_currentUser;
    }
    [[nodiscard]] std::optional<QString> currentUserId() const;
    [[nodiscard]] bool isSignedIn() const override
    {
        return m_currentUser.has_value();
    }
    [[nodiscard]] const std::optional<QString> &syncedCompany() const
    {
        return m_syncedCompany;
    }
    // Kept by the sync service's company switch.
    void setSyncedCompany(std::optional<QString> company)
    {
        m_syncedCompany = std::move(company);
    }
    [[nodiscard]] bool isSigningOut() const
    {
        return m_signingOut;
    }

    // The backend client that configure set up; a state error before that.
    [[nodiscard]] BackendClient &backendClient();

    // The user's own sign-out: the local clean-up, then the backend's sign-out. A failed
    // server call still leaves the user signed out here; a failed clean-up goes on to the
    // caller after the backend's sign-out ran.
    QCoro::Task<> signOut();
    // The local clean-up of both sign-outs; a second call while one runs awaits it.
    QCoro::Task<> clearSession();
    // A sign-out that the server made: the clean-up, then the sign-in page 400 ms later
    // (also after a failed clean-up, which is logged).
    QCoro::Task<> afterSignedOut();
    // The shell's and the pages' sign-out: signOut, then the sign-in page, which follows
    // even a failed clean-up (logged as "sign out: <error>").
    QCoro::Task<> signOutToSignIn();
    Q_INVOKABLE void requestSignOutToSignIn();

    // The company switcher's: the switch, then the home route by way of the interim route.
    QCoro::Task<> switchCompanyAndGoHome(AccessPlace place);

    // What the guards and the join links read and do.
    [[nodiscard]] bool isAccessKnown() const override
    {
        return m_access.isAccessKnown();
    }
    [[nodiscard]] bool hasAnyPermission(const QStringList &keys) const override
    {
        return m_access.hasAnyPermission(keys);
    }
    void setPendingCompany(const std::optional<QString> &company) override
    {
        m_access.setPendingCompany(company);
    }
    QCoro::Task<AccessLoad> loadAccessForLink() override
    {
        return m_access.loadAccessForLink();
    }
    [[nodiscard]] QString currentRoute() const override
    {
        return m_navigator.currentRoute();
    }
    QCoro::Task<> goViaMovingRoute(const QString &route) override
    {
        return m_navigator.goViaMovingRoute(route);
    }

    // For QML.
    [[nodiscard]] QString userIdText() const
    {
        return currentUserId().value_or(QString());
    }
    [[nodiscard]] QString userEmailText() const
    {
        return m_currentUser ? m_currentUser->email : QString();
    }

Q_SIGNALS:
    void currentUserChanged();

private:
    void onAuthStateChange(const AuthEvent &event);
    void setCurrentUser(std::optional<AuthUser> user);
    QCoro::Task<> runClearSession();
    QCoro::Task<> checkRestoredAssurance();

    SessionRepository &m_repository;
    SessionSync *m_sync = nullptr;
    AccessLoader m_access;
    SessionNavigator m_navigator;

    std::optional<AuthUser> m_currentUser;
    QMetaObject::Connection m_authSubscription;
    bool m_signingOut = false;
    std::optional<QString> m_syncedCompany;
    SharedTask<void> m_clearing;
};

// Finds the registered SessionService, signs out and shows the sign-in page.
QCoro::Task<> signOutToSignIn();

} // namespace vorda
