/*
 * Asks the store for an update on resume and carries a found one through to ready. The constructor
 * only wires the lifecycle; a check goes from the store's answer to a download where one is
 * allowed, and then to the views by way of the setters.
 */
#include "store_update_service.h"

#include "detach.h"
#include "vorda_log.h"

#include <QPointer>

namespace vorda {

StoreUpdateService::StoreUpdateService(std::shared_ptr<StoreUpdater> store, AppLifecycle *lifecycle, QObject *parent)
    : QObject(parent)
    , m_store(std::move(store))
{
    if (lifecycle) {
        connect(lifecycle, &AppLifecycle::resumed, this, [this] {
            detach(QStringLiteral("store update"), checkStoreUpdate());
        });
    }
}

QCoro::Task<> StoreUpdateService::checkStoreUpdate()
{
    // A resume during a check or its download starts no second one. Once ready is set nothing here
    // clears it, so the store is not asked again.
    if (m_running || m_ready)
        co_return;
    // Started on resumes and awaited by nobody: the service may be gone when the store
    // answers. The store stays for as long as it is asked.
    QPointer<StoreUpdateService> self(this);
    const std::shared_ptr<StoreUpdater> store = m_store;
    m_running = true;
    try {
        const StoreUpdater::Check check = co_await store->check();
        if (!self)
            co_return;
        if (check.downloaded) {
            setReady(true);
        } else if (check.updateAvailable && check.flexibleAllowed && !m_downloading) {
            setDownloading(true);
            const bool accepted = co_await store->startFlexibleUpdate();
            if (!self)
                co_return;
            setDownloading(false);
            // A refusal leaves ready unset, so the next resume asks again.
            if (accepted)
                setReady(true);
        }
    } catch (const std::exception &e) {
        vordaLog(QStringLiteral("store update"), QString::fromUtf8(e.what()));
        if (!self)
            co_return;
        // Emits nothing when the check itself threw, as no download had begun.
        setDownloading(false);
    }
    // Reached after success and failure alike; left set, it would block later checks.
    m_running = false;
}

void StoreUpdateService::setReady(bool ready)
{
    if (m_ready == ready)
        return;
    m_ready = ready;
    emit readyChanged();
}

void StoreUpdateService::setDownloading(bool downloading)
{
    if (m_downloading == downloading)
        return;
    m_downloading = downloading;
    emit downloadingChanged();
}

} // namespace vorda
