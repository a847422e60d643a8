#pragma once

#include "desktop/app_lifecycle.h"
#include "updates/store_updater.h"

#include <QObject>
#include <memory>

namespace vorda {

// The app store's in-app update, asked on every resume. A desktop build has no
// store, so it finds nothing there.
class StoreUpdateService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    Q_PROPERTY(bool downloading READ isDownloading NOTIFY downloadingChanged)

public:
    // lifecycle: whose resumes run checkStoreUpdate (none: the caller runs it).
    explicit StoreUpdateService(std::shared_ptr<StoreUpdater> store, AppLifecycle *lifecycle = nullptr, QObject *parent = nullptr);

    // The service's start does nothing else.
    QCoro::Task<> startStoreUpdates()
    {
        co_return;
    }
    QCoro::Task<> checkStoreUpdate();

    [[nodiscard]] bool isReady() const
    {
        return m_ready;
    }
    [[nodiscard]] bool isDownloading() const
    {
        return m_downloading;
    }
    [[nodiscard]] bool isRunning() const
    {
        return m_running;
    }

signals:
    void readyChanged();
    void downloadingChanged();

private:
    void setReady(bool ready);
    void setDownloading(bool downloading);

    std::shared_ptr<StoreUpdater> m_store;
    bool m_ready = false;
    bool m_downloading = false;
    bool m_running = false;
};

} // namespace vorda
