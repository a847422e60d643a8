/*
 * Reads the signed-in user's profile and publishes its picture path when that differs from the one
 * held. The constructor and the counter watch both start load() detached, so the result arrives
 * only through pathChanged.
 */
#include "profile_picture.h"

#include "app/session_service.h"
#include "detach.h"
#include "records/section/my_profile.h"
#include "service_registry.h"
#include "store/live_sync_service.h"
#include "store/vorda_repository.h"

#include <QPointer>

namespace vorda {

namespace {

const QString kArea = QStringLiteral("profile picture");

} // namespace

ProfilePicture::ProfilePicture(QObject *parent)
    : QObject(parent)
{
    ServiceRegistry &registry = ServiceRegistry::app();
    if (registry.isRegistered<LiveSyncService>()) {
        m_watch = watchCounters(registry.find<LiveSyncService>(), { QStringLiteral("my_profile") }, [this] {
            detach(kArea, load());
        });
    }
    detach(kArea, load());
}

// Defined here because the header only declares CounterWatch, and unique_ptr needs the full type
// to delete it.
ProfilePicture::~ProfilePicture() = default;

QCoro::Task<> ProfilePicture::load()
{
    ServiceRegistry &registry = ServiceRegistry::app();
    if (!registry.isRegistered<SessionService>() || !VordaRepository::isConfigured())
        co_return;
    const std::optional<QString> userId = registry.find<SessionService>().currentUserId();
    if (!userId)
        co_return;
    QPointer<ProfilePicture> self(this);
    const QString field = QStringLiteral("id");
    const SqlValue id = SqlValue::text(*userId);
    const std::vector<MyProfile> profiles = co_await VordaRepository::requireRepository().readWhere<MyProfile>(field, id);
    // The object may be destroyed during the read, so this check comes before any member is
    // touched.
    if (!self)
        co_return;
    // No profile and a profile without a picture both give an empty path, which clears an earlier
    // one.
    const QString path = profiles.empty() ? QString() : profiles.front().picturePath.value_or(QString());
    if (path == m_path)
        co_return;
    m_path = path;
    emit pathChanged();
}

} // namespace vorda
