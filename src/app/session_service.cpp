#include "session_service.h"

#include "backend/backend_client.h"
#include "detach.h"
#include "service_registry.h"
#include "vorda_log.h"

#include <QPointer>

namespace vorda {

namespace {

const QString signOutArea = QStringLiteral("sign out");

std::optional<AuthUser> signedInUserOf(const std::optional<AuthSession> &session)
{
    if (!session || session->needsSecondFactor())
        return std::nullopt;
    return session->user;
}

} // namespace

SessionService::SessionService(SessionRepository &repository, PreferenceStore &preferences, AccessFetcher fetcher, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_repository(repository)
    , m_access(preferences, std::move(fetcher))
    , m_navigator(clock)
{
}

SessionService::~SessionService()
{
    disconnect(m_authSubscription);
}

void SessionService::setSync(SessionSync *sync)
{
    m_sync = sync;
    m_access.setSync(sync);
}

BackendClient &SessionService::backendClient()
{
    return m_repository.backendClient();
}

std::optional<QString> SessionService::currentUserId() const
{
    if (!m_currentUser)
        return std::nullopt;
    return m_currentUser->id;
}

void SessionService::setCurrentUser(std::optional<AuthUser> user)
{
    const bool sameUser = user.has_value() == m_currentUser.has_value() && (!user || user->id == m_currentUser->id);
    const bool sameEmail = !user || !m_currentUser || user->email == m_currentUser->email;
    m_currentUser = std::move(user);
    m_access.setUserId(currentUserId());
    if (!sameUser || !sameEmail)
        Q_EMIT currentUserChanged();
}

QCoro::Task<SessionService *> SessionService::startSession()
{
    QPointer<SessionService> self(this);
    co_await m_repository.configure();
    if (!self)
        co_return nullptr;
    AuthClient &auth = backendClient().auth();
    if (auth.needsSecondFactor()) {
        // Kept from a run that quit during the second step: that is no sign-in.
        try {
            co_await auth.signOut();
        } catch (...) {
        }
        if (!self)
            co_return nullptr;
    }
    setCurrentUser(signedInUserOf(auth.currentSession()));
    m_access.restoreCachedProfile();
    m_authSubscription = connect(&auth, &AuthClient::authEvent, this, &SessionService::onAuthStateChange);
    if (m_currentUser && auth.currentSession()->assuranceLevel() != QLatin1String("aal2"))
        detach(QStringLiteral("session check"), checkRestoredAssurance());
    co_return this;
}

QCoro::Task<> SessionService::checkRestoredAssurance()
{
    // A stored session carries no factors. Asking for the user brings them; when the
    // user has one that this session never passed, the user event below signs out.
    try {
        co_await backendClient().auth().fetchUser();
    } catch (...) {
        // Offline or refused: the refresh and the next start ask again.
    }
}

void SessionService::onAuthStateChange(const AuthEvent &event)
{
    const bool hadUser = m_currentUser.has_value();
    setCurrentUser(signedInUserOf(event.session));
    if (!hadUser)
        return;
    if (event.kind == AuthEventKind::signedOut)
        detach(signOutArea, afterSignedOut());
    else if (!m_currentUser)
        // The session turned out to need a second factor it never passed.
        detach(signOutArea, signOut());
}

QCoro::Task<> SessionService::afterSignedOut()
{
    if (m_signingOut)
        co_return;
    QPointer<SessionService> self(this);
    // The session is gone either way: a failed clean-up must not keep the user on a page
    // that needs one.
    try {
        co_await clearSession();
    } catch (...) {
        vordaLog(signOutArea, detail::describeException(std::current_exception()));
    }
    if (self)
        co_await m_navigator.showSignInAfterServerSignOut();
}

QCoro::Task<> SessionService::signOut()
{
    QPointer<SessionService> self(this);
    m_signingOut = true;
    std::exception_ptr cleanupFailure;
    try {
        co_await clearSession();
    } catch (...) {
        cleanupFailure = std::current_exception();
    }
    if (!self)
        co_return;
    // Runs even after a failed clean-up, so that the device forgets the session.
    try {
        co_await backendClient().auth().signOut();
    } catch (...) {
        if (self)
            setCurrentUser(std::nullopt);
    }
    if (!self)
        co_return;
    m_signingOut = false;
    if (cleanupFailure)
        std::rethrow_exception(cleanupFailure);
}

QCoro::Task<> SessionService::clearSession()
{
    co_await m_clearing.joinOrStart([this] {
        return runClearSession();
    });
}

QCoro::Task<> SessionService::runClearSession()
{
    QPointer<SessionService> self(this);
    m_access.forget();
    m_syncedCompany.reset();
    // Every step runs even when one before it failed: a failed stop of sync must not
    // leave the mirror or the cached profile behind. The first failure goes on.
    std::exception_ptr failure;
    if (m_sync) {
        try {
            co_await m_sync->stopSyncing();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
    }
    try {
        co_await m_repository.wipeLocalMirror();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (!self)
        co_return;
    try {
        m_access.removeCachedProfile();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> SessionService::switchCompanyAndGoHome(AccessPlace place)
{
    QPointer<SessionService> self(this);
    co_await m_access.switchCompany(std::move(place));
    if (self)
        co_await m_navigator.goViaMovingRoute(homeRoute());
}

QCoro::Task<> SessionService::signOutToSignIn()
{
    QPointer<SessionService> self(this);
    // signOut forgets the session even when its clean-up fails; the sign-in page follows.
    try {
        co_await signOut();
    } catch (...) {
        vordaLog(signOutArea, detail::describeException(std::current_exception()));
    }
    if (self)
        m_navigator.showSignIn();
}

void SessionService::requestSignOutToSignIn()
{
    detach(signOutArea, signOutToSignIn());
}

QCoro::Task<> signOutToSignIn()
{
    co_await ServiceRegistry::app().find<SessionService>().signOutToSignIn();
}

} // namespace vorda
