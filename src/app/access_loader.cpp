/*
 * Loads the user's access profile, publishes it through accessChanged and keeps the cached copy
 * and the chosen company in step with it. The public load methods both run load(), which picks a
 * company, awaits the fetcher and then publishes, caches and starts the upload and sync work, in
 * that order. A generation counter shared with setUserId and forget lets load() discard an answer
 * that arrives after either has moved it.
 */
#include "access_loader.h"

#include "access_profile.h"
#include "detach.h"

#include <QPointer>

namespace vorda {

AccessFetcher backendAccessFetcher(SessionRepository &repository)
{
    // The repository is captured by reference and must outlive the fetcher. Its client is looked
    // up at each fetch, not when the fetcher is made.
    return [&repository](std::optional<QString> userId, std::optional<QString> company) {
        return fetchAccessProfile(repository.backendClient(), std::move(userId), std::move(company));
    };
}

AccessLoader::AccessLoader(PreferenceStore &preferences, AccessFetcher fetcher, QObject *parent)
    : AccessSource(parent)
    , m_preferences(preferences)
    , m_fetcher(std::move(fetcher))
{
}

void AccessLoader::setUserId(const std::optional<QString> &userId)
{
    // Setting the same id again must not move the generation, or a load under way for this very
    // user would be thrown away. The published access is left as it is here.
    if (userId == m_userId)
        return;
    ++m_generation;
    m_userId = userId;
}

void AccessLoader::restoreCachedProfile()
{
    setAccess(loadCachedAccessProfile(m_preferences, m_userId));
}

void AccessLoader::forget()
{
    // The generation moves before accessChanged goes out, so loads under way are already stale
    // when slots run. The user id, pending company and cached text stay.
    ++m_generation;
    setAccess(std::nullopt);
}

void AccessLoader::removeCachedProfile()
{
    m_preferences.remove(accessCacheKey);
}

bool AccessLoader::hasAnyPermission(const QStringList &keys) const
{
    for (const QString &key : keys) {
        if (hasPermission(key))
            return true;
    }
    return false;
}

void AccessLoader::setAccess(std::optional<AccessContext> access)
{
    // Slots run only on a real difference in some field, and m_access is replaced before the
    // signal so that they read the new profile.
    if (access == m_access)
        return;
    m_access = std::move(access);
    Q_EMIT accessChanged();
}

std::optional<AccessContext> AccessLoader::currentAccessCopy() const
{
    // A copy on purpose: QCoro's co_return moves from any non-const lvalue it is given.
    return m_access;
}

QString AccessLoader::chosenCompanyKey() const
{
    return QStringLiteral("vorda.chosen.") + m_userId.value_or(QString());
}

std::optional<QString> AccessLoader::storedCompanyChoice() const
{
    return m_preferences.read(chosenCompanyKey());
}

void AccessLoader::cacheAccessProfile(const AccessContext &access)
{
    // The cached form has no place for a refusal, so the entry is removed; this also stops an
    // earlier granted profile from being restored later.
    if (access.isRefusal() || !m_userId)
        m_preferences.remove(accessCacheKey);
    else
        m_preferences.write(accessCacheKey, accessCacheText(*m_userId, access));
}

void AccessLoader::startSyncSwitch(const std::optional<QString> &company)
{
    if (m_sync)
        detach(QStringLiteral("sync"), m_sync->switchSyncCompany(company));
}

void AccessLoader::startUpload()
{
    if (m_upload)
        detach(QStringLiteral("upload"), m_upload());
}

QCoro::Task<std::optional<AccessContext>> AccessLoader::loadAccessProfile()
{
    const Loaded loaded = co_await load();
    co_return loaded.access;
}

QCoro::Task<InviteSession::AccessLoad> AccessLoader::loadAccessForLink()
{
    const Loaded loaded = co_await load();
    InviteSession::AccessLoad result;
    // The two flags are independent: after a failed fetch, loaded is false while hasAccess can be
    // true from a profile published earlier.
    result.loaded = loaded.fetched;
    result.hasAccess = loaded.access.has_value();
    if (loaded.access) {
        result.placeId = loaded.access->placeId;
        result.userName = loaded.access->name;
    }
    co_return result;
}

QCoro::Task<AccessLoader::Loaded> AccessLoader::load()
{
    // The loader may be destroyed while the fetch is awaited, so self is tested after it before
    // any member is touched.
    QPointer<AccessLoader> self(this);
    const quint64 generation = m_generation;
    try {
        std::optional<QString> company;
        const bool tookPending = m_pendingCompany.has_value();
        // A pending company outranks the stored choice, which outranks the place published now;
        // with none of them the fetcher gets no company.
        if (tookPending)
            company = m_pendingCompany;
        else if (auto stored = storedCompanyChoice())
            company = stored;
        else if (m_access)
            company = m_access->placeId;

        const AccessContext access = co_await m_fetcher(m_userId, company);
        if (!self)
            co_return Loaded {};
        // If the load began at generation 4 and setUserId moved it to 5, the answer belongs to the
        // earlier user and is dropped.
        if (generation != m_generation)
            co_return Loaded { currentAccessCopy(), false }; // began before a clean-up or for another user

        setAccess(access);
        m_choiceConfirmed = false;
        // The answer may name another place than the one asked for. With A pending and B returned,
        // A stays pending for the next load and is not stored as the choice.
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

QCoro::Task<> AccessLoader::switchCompany(AccessPlace place)
{
    if (!m_access || m_access->isRefusal())
        co_return;
    // The choice is stored even when the place is already current; publishing, caching and the
    // sync switch happen only on a change.
    m_preferences.write(chosenCompanyKey(), place.id);
    if (place.id != m_access->placeId) {
        setAccess(m_access->withPlace(place));
        cacheAccessProfile(*m_access);
        startSyncSwitch(place.id);
    }
}

} // namespace vorda
