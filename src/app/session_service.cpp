#include "session_service.h"

#include "access_profile.h"
#include "backend/backend_client.h"
#include "detach.h"
#include "route_table.h"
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

SessionService::SessionService(SessionRepository &repository, PreferenceStore &preferences, Clock &clock, QObject *parent)
    : AccessSource(parent)
    , m_repository(repository)
    , m_preferences(preferences)
    , m_clock(clock)
{
    m_accessFetcher = [this](std::optional<QString> company) {
        return fetchAccessProfile(backendClient(), currentUserId(), std::move(company));
    };
}

SessionService::~SessionService()
{
    disconnect(m_authSubscription);
}

void SessionService::setAccessFetcher(AccessFetcher fetcher)
{
    m_accessFetcher = std::move(fetcher);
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

bool SessionService::hasAnyPermission(const QStringList &keys) const
{
    for (const QString &key : keys) {
        if (hasPermission(key))
            return true;
    }
    return false;
}

QString SessionService::currentRoute() const
{
    return m_pages ? m_pages->currentRoute() : QString();
}

void SessionService::setCurrentUser(std::optional<AuthUser> user)
{
    const bool sameUser = user.has_value() == m_currentUser.has_value() && (!user || user->id == m_currentUser->id);
    const bool sameEmail = !user || !m_currentUser || user->email == m_currentUser->email;
    if (!sameUser)
        ++m_generation;
    m_currentUser = std::move(user);
    if (!sameUser || !sameEmail)
        Q_EMIT currentUserChanged();
}

void SessionService::setAccess(std::optional<AccessContext> access)
{
    if (access == m_access)
        return;
    m_access = std::move(access);
    Q_EMIT accessChanged();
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
    setAccess(loadCachedAccessProfile(m_preferences, currentUserId()));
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
    if (!self)
        co_return;
    co_await m_clock.sleep(serverSignOutDelayMs);
    if (!self || !m_pages)
        co_return;
    if (m_pages->currentRoute() != routes::signIn)
        co_await goViaMovingRoute(routes::signIn);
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
    ++m_generation;
    setAccess(std::nullopt);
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
        m_preferences.remove(accessCacheKey);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

QString SessionService::chosenCompanyKey() const
{
    return QStringLiteral("vorda.chosen.") + currentUserId().value_or(QString());
}

std::optional<QString> SessionService::storedCompanyChoice() const
{
    return m_preferences.read(chosenCompanyKey());
}

void SessionService::cacheAccessProfile(const AccessContext &access)
{
    const std::optional<QString> userId = currentUserId();
    if (access.isRefusal() || !userId)
        m_preferences.remove(accessCacheKey);
    else
        m_preferences.write(accessCacheKey, accessCacheText(*userId, access));
}

void SessionService::startSyncSwitch(const std::optional<QString> &company)
{
    if (m_sync)
        detach(QStringLiteral("sync"), m_sync->switchSyncCompany(company));
}

void SessionService::startUpload()
{
    if (m_upload)
        detach(QStringLiteral("upload"), m_upload());
}

std::optional<AccessContext> SessionService::currentAccessCopy() const
{
    // A copy on purpose: QCoro's co_return moves from any non-const lvalue it is given.
    return m_access;
}

QCoro::Task<std::optional<AccessContext>> SessionService::loadAccessProfile()
{
    const Loaded loaded = co_await load();
    co_return loaded.access;
}

QCoro::Task<InviteSession::AccessLoad> SessionService::loadAccessForLink()
{
    const Loaded loaded = co_await load();
    AccessLoad result;
    result.loaded = loaded.fetched;
    result.hasAccess = loaded.access.has_value();
    if (loaded.access) {
        result.placeId = loaded.access->placeId;
        result.userName = loaded.access->name;
    }
    co_return result;
}

QCoro::Task<SessionService::Loaded> SessionService::load()
{
    QPointer<SessionService> self(this);
    const quint64 generation = m_generation;
    try {
        std::optional<QString> company;
        const bool tookPending = m_pendingCompany.has_value();
        if (tookPending)
            company = m_pendingCompany;
        else if (auto stored = storedCompanyChoice())
            company = stored;
        else if (m_access)
            company = m_access->placeId;

        const AccessContext access = co_await m_accessFetcher(company);
        if (!self)
            co_return Loaded {};
        if (generation != m_generation)
            co_return Loaded { currentAccessCopy(), false }; // began before a sign-out or for another user: stale

        setAccess(access);
        m_choiceConfirmed = false;
        if (tookPending && company == access.placeId) {
            m_choiceConfirmed = true;
            m_pendingCompany.reset();
            m_preferences.write(chosenCompanyKey(), *company);
        }
        cacheAccessProfile(access);
        if (access.isGranted()) {
            startUpload();
            startSyncSwitch(access.placeId);
        }
        co_return Loaded { access, true };
    } catch (...) {
        // Quiet: what is published stays, and sync keeps running for its place.
    }
    if (!self)
        co_return Loaded {};
    if (generation == m_generation && m_access && m_access->isGranted())
        startSyncSwitch(m_access->placeId);
    co_return Loaded { currentAccessCopy(), false };
}

QCoro::Task<> SessionService::switchCompany(AccessPlace place)
{
    if (!m_access || m_access->isRefusal())
        co_return;
    m_preferences.write(chosenCompanyKey(), place.id);
    if (place.id != m_access->placeId) {
        setAccess(m_access->withPlace(place));
        cacheAccessProfile(*m_access);
        startSyncSwitch(place.id);
    }
}

QCoro::Task<> SessionService::switchCompanyAndGoHome(AccessPlace place)
{
    QPointer<SessionService> self(this);
    co_await switchCompany(std::move(place));
    if (self)
        co_await goViaMovingRoute(homeRoute());
}

QCoro::Task<> SessionService::goViaMovingRoute(const QString &target)
{
    const QString route = target; // the caller's text may be gone after the first wait
    if (!m_pages)
        co_return;
    QPointer<SessionService> self(this);
    PageStack *pages = m_pages;
    pages->replaceAll(routes::moving);
    co_await pages->endOfFrame();
    if (!self)
        co_return;
    co_await pages->endOfFrame();
    if (!self)
        co_return;
    pages->replaceAll(route);
    co_await pages->endOfFrame();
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
    if (self && m_pages)
        m_pages->replaceAll(routes::signIn);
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
