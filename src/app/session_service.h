#pragma once

#include "access_context.h"
#include "access_source.h"
#include "backend/auth_session.h"
#include "clock.h"
#include "invite_session.h"
#include "preference_store.h"
#include "routes/route_guard.h"
#include "session_ports.h"
#include "shared_task.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <functional>
#include <optional>

namespace vorda {

class BackendClient;

// Who is signed in and what they may do: the current user, the published access
// profile, the pending and synced company, the sign-outs and the company switch.
// Created, started and registered once; lives as long as the process.
//
// A session that still needs its second factor is no signed-in user here: currentUser
// stays none until the code is verified.
class SessionService : public AccessSource, public RouteSession, public InviteSession
{
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY currentUserChanged)
    Q_PROPERTY(QString userId READ userIdText NOTIFY currentUserChanged)
    Q_PROPERTY(QString userEmail READ userEmailText NOTIFY currentUserChanged)
    Q_PROPERTY(QVariant access READ accessValue NOTIFY accessChanged)
    Q_PROPERTY(bool accessKnown READ isAccessKnown NOTIFY accessChanged)
    Q_PROPERTY(bool accessGranted READ isAccessGranted NOTIFY accessChanged)

public:
    using AccessFetcher = std::function<QCoro::Task<AccessContext>(std::optional<QString> company)>;
    // Started, not awaited, whenever a granted profile is published.
    using UploadStarter = std::function<QCoro::Task<>()>;

    static constexpr qint64 serverSignOutDelayMs = 400;

    SessionService(SessionRepository &repository, PreferenceStore &preferences, Clock &clock = Clock::system(), QObject *parent = nullptr);
    ~SessionService() override;

    // Replaces fetchAccessProfile over the backend client (tests).
    void setAccessFetcher(AccessFetcher fetcher);
    void setPageStack(PageStack *pages)
    {
        m_pages = pages;
    }
    // The sync service once it is registered; null while it is not.
    void setSync(SessionSync *sync)
    {
        m_sync = sync;
    }
    void setUploadStarter(UploadStarter upload)
    {
        m_upload = std::move(upload);
    }

    // Configures the repository, restores the user of the stored backend session and the
    // cached access of that same user, then follows the backend's auth events.
    QCoro::Task<SessionService *> startSession();

    // Reads; the views follow the NOTIFY signals.
    [[nodiscard]] const std::optional<AuthUser> &currentUser() const
    {
        return m_currentUser;
    }
    [[nodiscard]] std::optional<QString> currentUserId() const;
    [[nodiscard]] const std::optional<AccessContext> &access() const override
    {
        return m_access;
    }
    [[nodiscard]] const std::optional<QString> &pendingCompany() const
    {
        return m_pendingCompany;
    }
    // Written by the invitation links.
    void setPendingCompany(const std::optional<QString> &company) override
    {
        m_pendingCompany = company;
    }
    [[nodiscard]] bool choiceConfirmed() const
    {
        return m_choiceConfirmed;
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

    [[nodiscard]] bool isSignedIn() const override
    {
        return m_currentUser.has_value();
    }
    // Granted or refused.
    [[nodiscard]] bool isAccessKnown() const override
    {
        return m_access.has_value();
    }
    [[nodiscard]] bool hasAnyPermission(const QStringList &keys) const override;
    [[nodiscard]] bool isAccessGranted() const
    {
        return m_access && m_access->isGranted();
    }

    // The backend client that configure set up; a state error before that.
    [[nodiscard]] BackendClient &backendClient();

    // Fetches and publishes the access profile; gives the access published now (possibly
    // none). Never fails: a failed fetch keeps what is published. A load that began
    // before a sign-out or for another user publishes nothing.
    QCoro::Task<std::optional<AccessContext>> loadAccessProfile();
    // The same load for a join link, telling whether the fetch succeeded.
    QCoro::Task<AccessLoad> loadAccessForLink() override;
    // Writes vorda.access for the signed-in user, or removes it for a refusal or no user.
    void cacheAccessProfile(const AccessContext &access);

    // "vorda.chosen." and the signed-in user's id.
    [[nodiscard]] QString chosenCompanyKey() const;
    [[nodiscard]] std::optional<QString> storedCompanyChoice() const;

    // The user's own sign-out: the local clean-up, then the backend's sign-out. A failed
    // server call still leaves the user signed out here; a failed clean-up goes on to the
    // caller after the backend's sign-out ran.
    QCoro::Task<> signOut();
    // The local clean-up of both sign-outs; a second call while one runs awaits it.
    QCoro::Task<> clearSession();
    // A sign-out that the server made: the clean-up, then the sign-in page 400 ms later
    // (also after a failed clean-up, which is logged).
    QCoro::Task<> afterSignedOut();

    // Moves a granted access to another of its places; nothing without one.
    QCoro::Task<> switchCompany(AccessPlace place);
    QCoro::Task<> switchCompanyAndGoHome(AccessPlace place);
    // Replaces the page stack with the route by way of the interim route.
    QCoro::Task<> goViaMovingRoute(const QString &route) override;
    // The open route's path; empty without a page stack.
    [[nodiscard]] QString currentRoute() const override;
    // The shell's and the pages' sign-out: signOut, then the sign-in page, which follows
    // even a failed clean-up (logged as "sign out: <error>").
    QCoro::Task<> signOutToSignIn();
    Q_INVOKABLE void requestSignOutToSignIn();

    // For QML.
    [[nodiscard]] QString userIdText() const
    {
        return currentUserId().value_or(QString());
    }
    [[nodiscard]] QString userEmailText() const
    {
        return m_currentUser ? m_currentUser->email : QString();
    }
    [[nodiscard]] QVariant accessValue() const
    {
        return m_access ? QVariant::fromValue(*m_access) : QVariant();
    }

Q_SIGNALS:
    void currentUserChanged();

private:
    void onAuthStateChange(const AuthEvent &event);
    void setCurrentUser(std::optional<AuthUser> user);
    void setAccess(std::optional<AccessContext> access);
    [[nodiscard]] std::optional<AccessContext> currentAccessCopy() const;
    struct Loaded {
        std::optional<AccessContext> access;
        bool fetched = false; // the fetch succeeded and its answer was published
    };
    QCoro::Task<Loaded> load();
    void startSyncSwitch(const std::optional<QString> &company);
    void startUpload();
    QCoro::Task<> runClearSession();
    QCoro::Task<> checkRestoredAssurance();

    SessionRepository &m_repository;
    PreferenceStore &m_preferences;
    Clock &m_clock;
    PageStack *m_pages = nullptr;
    SessionSync *m_sync = nullptr;
    UploadStarter m_upload;

    AccessFetcher m_accessFetcher;
    std::optional<AuthUser> m_currentUser;
    std::optional<AccessContext> m_access;
    QMetaObject::Connection m_authSubscription;
    bool m_signingOut = false;
    std::optional<QString> m_pendingCompany;
    bool m_choiceConfirmed = false;
    std::optional<QString> m_syncedCompany;

    // Moves on every change of user and at every clean-up, so that answers that began
    // before are recognised as stale.
    quint64 m_generation = 0;
    SharedTask<void> m_clearing;
};

// Finds the registered SessionService, signs out and shows the sign-in page.
QCoro::Task<> signOutToSignIn();

} // namespace vorda
