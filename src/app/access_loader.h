#pragma once

#include "access_context.h"
#include "access_source.h"
#include "invite_session.h"
#include "preference_store.h"
#include "session_ports.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <functional>
#include <optional>

namespace vorda {

// Asks which place the user works in and what they may do there; the company is the one
// the load chose (the backend may decide otherwise). Fails as fetchAccessProfile fails.
using AccessFetcher = std::function<QCoro::Task<AccessContext>(std::optional<QString> userId, std::optional<QString> company)>;

// fetchAccessProfile over the backend client that the repository configured.
[[nodiscard]] AccessFetcher backendAccessFetcher(SessionRepository &repository);

// The signed-in user's access profile: fetched, published, cached under vorda.access and
// restored from there, and the company chosen for it (pending from a join link, confirmed
// by a load, remembered under vorda.chosen.<user id>, switched to).
//
// Every change of user and every clean-up makes the loads under way stale: they publish,
// cache and start nothing when they end.
class AccessLoader : public AccessSource
{
    Q_OBJECT

public:
    // Started, not awaited, whenever a granted profile is published.
    using UploadStarter = std::function<QCoro::Task<>()>;

    AccessLoader(PreferenceStore &preferences, AccessFetcher fetcher, QObject *parent = nullptr);

    // The sync service once it is registered; null while it is not.
    void setSync(SessionSync *sync)
    {
        m_sync = sync;
    }
    void setUploadStarter(UploadStarter upload)
    {
        m_upload = std::move(upload);
    }

    // The signed-in user's id (none when nobody is). Another id than before makes the
    // loads under way stale.
    void setUserId(const std::optional<QString> &userId);
    // Publishes the cached profile when it belongs to the user; none otherwise.
    void restoreCachedProfile();
    // The first step of a clean-up: nothing published, the loads under way stale.
    void forget();
    // The last step of a clean-up.
    void removeCachedProfile();

    [[nodiscard]] const std::optional<AccessContext> &access() const override
    {
        return m_access;
    }
    // Granted or refused.
    [[nodiscard]] bool isAccessKnown() const
    {
        return m_access.has_value();
    }
    [[nodiscard]] bool isAccessGranted() const
    {
        return m_access && m_access->isGranted();
    }
    [[nodiscard]] bool hasAnyPermission(const QStringList &keys) const;

    // Fetches and publishes the access profile; gives the access published now (possibly
    // none). Never fails: a failed fetch keeps what is published, and sync keeps running
    // for its place. A stale load publishes nothing.
    QCoro::Task<std::optional<AccessContext>> loadAccessProfile();
    // The same load for a join link, telling whether the fetch succeeded.
    QCoro::Task<InviteSession::AccessLoad> loadAccessForLink();
    // Writes vorda.access for the signed-in user, or removes it for a refusal or no user.
    void cacheAccessProfile(const AccessContext &access);

    // Brought by a join link; taken by the next load, kept until a load confirms it.
    [[nodiscard]] const std::optional<QString> &pendingCompany() const
    {
        return m_pendingCompany;
    }
    void setPendingCompany(const std::optional<QString> &company)
    {
        m_pendingCompany = company;
    }
    // Whether the last load confirmed the pending company.
    [[nodiscard]] bool choiceConfirmed() const
    {
        return m_choiceConfirmed;
    }
    // "vorda.chosen." and the signed-in user's id.
    [[nodiscard]] QString chosenCompanyKey() const;
    [[nodiscard]] std::optional<QString> storedCompanyChoice() const;

    // Moves a granted access to another of its places and remembers the choice; nothing
    // without a granted access.
    QCoro::Task<> switchCompany(AccessPlace place);

private:
    struct Loaded {
        std::optional<AccessContext> access;
        bool fetched = false; // the fetch succeeded and its answer was published
    };
    QCoro::Task<Loaded> load();
    void setAccess(std::optional<AccessContext> access);
    [[nodiscard]] std::optional<AccessContext> currentAccessCopy() const;
    void startSyncSwitch(const std::optional<QString> &company);
    void startUpload();

    PreferenceStore &m_preferences;
    AccessFetcher m_fetcher;
    SessionSync *m_sync = nullptr;
    UploadStarter m_upload;

    std::optional<QString> m_userId;
    std::optional<AccessContext> m_access;
    std::optional<QString> m_pendingCompany;
    bool m_choiceConfirmed = false;
    // Moves at every change of user and at every clean-up; a load that began under
    // another value is stale.
    quint64 m_generation = 0;
};

} // namespace vorda
