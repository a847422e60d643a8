#pragma once

#include "clock.h"
#include "http/http_client.h"
#include "sync_target.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QRandomGenerator>
#include <functional>
#include <memory>
#include <optional>

namespace vorda {

class ConnectionWatcher;
class LiveSyncService;
class PreferenceStore;

namespace sync {
Q_NAMESPACE
enum class SyncState { offline, idle, syncing, error };
Q_ENUM_NS(SyncState)
} // namespace sync
using sync::SyncState;

struct SyncStatusOptions {
    // Null: the system clock.
    Clock *clock = nullptr;
    // Required when syncing starts: the install id lives here.
    PreferenceStore *preferences = nullptr;
    // The connection probe's client; null: one of its own.
    HttpClient *probeHttp = nullptr;
    // Follow the system's connectivity events and the application's lifecycle.
    bool systemEvents = true;
    // The upload of waiting files that a run starts without waiting; none: nothing.
    std::function<QCoro::Task<>()> uploadWaitingFiles;
    // For the live channel's reconnect jitter; null: the system's generator.
    QRandomGenerator *random = nullptr;
    // What a run refreshes and live sync follows; empty: every sync target.
    std::vector<SyncTarget> targets;
};

// Decides when the mirror is brought up to date and tells the screens how the store
// stands: it follows the backend's reachability and the application's lifecycle, runs
// sync runs (every sync target at once), schedules the next one, starts and stops live
// sync, and turns refused writes into a message. One per process, on the UI thread.
class SyncStatusService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(vorda::SyncState state READ state NOTIFY stateChanged)
    Q_PROPERTY(int pendingWrites READ pendingWrites NOTIFY pendingWritesChanged)
    Q_PROPERTY(QDateTime lastSyncedAt READ lastSyncedAt NOTIFY lastSyncedAtChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(int refusalsSeen READ refusalsSeen NOTIFY refusalsSeenChanged)
    Q_PROPERTY(int refusedRowsOnRecord READ refusedRowsOnRecord NOTIFY refusedRowsOnRecordChanged)

public:
    static constexpr qint64 quietRunWaitMs = 15 * 60 * 1000;
    static constexpr qint64 runWaitMs = 60 * 1000;
    static constexpr qint64 offlineConfirmMs = 1000;

    explicit SyncStatusService(SyncStatusOptions options = {}, QObject *parent = nullptr);
    ~SyncStatusService() override;

    // Makes the service and starts it; the start-up registers it.
    static QCoro::Task<std::shared_ptr<SyncStatusService>> create(SyncStatusOptions options = {});

    QCoro::Task<> startSyncStatus();
    void closeSyncStatus();

    // Syncing for a company: the live channel, a run at once and the next-run timer. A stop
    // or another start while live sync joins leaves the run and the timer to that one.
    QCoro::Task<> startSyncing(QString installId, std::optional<QString> company);
    QCoro::Task<> startLiveSync(std::optional<QString> company);
    // Ends the timer, live sync and the run under way: that run publishes nothing more (no
    // "last synced", no counter, no message) and the next run may start at once; a state of
    // syncing becomes idle. The queue and the counters stay.
    QCoro::Task<> stopSyncing();

    QCoro::Task<> runSync();
    void scheduleNextSync();
    void setOnline(bool online);
    QCoro::Task<> recheckConnection();
    QCoro::Task<> applyConnection(bool online);
    QCoro::Task<> confirmOffline();
    QCoro::Task<> publishPendingWrites();

    // The screens' online test: anything but offline.
    [[nodiscard]] bool isOnline() const
    {
        return m_state != SyncState::offline;
    }

    void onWriteRefused(const QByteArray &method, const QString &address, int status);
    void onRefusedRowsChanged(const QString &table);

    [[nodiscard]] SyncState state() const
    {
        return m_state;
    }
    [[nodiscard]] int pendingWrites() const
    {
        return m_pendingWrites;
    }
    [[nodiscard]] QDateTime lastSyncedAt() const
    {
        return m_lastSyncedAt;
    }
    [[nodiscard]] const QString &message() const
    {
        return m_message;
    }
    [[nodiscard]] int refusalsSeen() const
    {
        return m_refusalsSeen;
    }
    [[nodiscard]] int refusedRowsOnRecord() const
    {
        return m_refusedRowsOnRecord;
    }
    // Whether the work of a run is still under way, that of a run stopSyncing ended included.
    [[nodiscard]] bool isRunning() const
    {
        return m_runsUnderWay > 0;
    }
    [[nodiscard]] const std::optional<QString> &syncContext() const
    {
        return m_syncContext;
    }
    [[nodiscard]] ConnectionWatcher *watcher() const
    {
        return m_watcher.get();
    }
    // The wait until the next run, while one is scheduled.
    [[nodiscard]] std::optional<qint64> nextRunDelayMs() const
    {
        return m_nextRunTimer.isActive() ? m_nextRunDelayMs : std::optional<qint64>();
    }
    [[nodiscard]] Clock &clock() const
    {
        return m_clock;
    }

    [[nodiscard]] PreferenceStore *preferences() const
    {
        return m_options.preferences;
    }

    [[nodiscard]] const std::vector<SyncTarget> &targets() const
    {
        return m_options.targets.empty() ? syncTargets() : m_options.targets;
    }

    // The registered live sync service, made and registered when there is none.
    LiveSyncService &liveSync();

public Q_SLOTS:
    // Resumed or inactive: checks every 5 s, else every 120 s; resumed also re-checks.
    void applyLifecycle(Qt::ApplicationState state);

Q_SIGNALS:
    void stateChanged();
    void pendingWritesChanged();
    void lastSyncedAtChanged();
    void messageChanged();
    void refusalsSeenChanged();
    void refusedRowsOnRecordChanged();
    // After every run that got as far as refreshing (the tests wait for it); a run that
    // stopSyncing ended gives false once its work is over.
    void runEnded(bool ok);

private:
    void setState(SyncState state);
    void setMessage(const QString &message);
    void setPendingWrites(int count);
    void setRefusedRowsOnRecord(int count);
    QCoro::Task<> timerRun();
    void removeHooks();
    // Lets the run under way go on to its end without a say in the status.
    void endRunUnderWay();

    SyncStatusOptions m_options;
    Clock &m_clock;
    SyncState m_state = SyncState::offline;
    int m_pendingWrites = 0;
    QDateTime m_lastSyncedAt;
    QString m_message;
    int m_refusalsSeen = 0;
    int m_refusedRowsOnRecord = 0;
    std::unique_ptr<ConnectionWatcher> m_watcher;
    QMetaObject::Connection m_watcherConnection;
    QMetaObject::Connection m_lifecycleConnection;
    bool m_confirmingOffline = false;
    bool m_queuePaused = false;
    ClockTimer m_nextRunTimer;
    qint64 m_nextRunDelayMs = 0;
    std::optional<QString> m_syncContext;
    bool m_running = false; // the current run holds the slot
    quint64 m_runId = 0; // the current run's number; raised when it is ended early
    quint64 m_syncingId = 0; // raised by every start and stop of syncing
    int m_runsUnderWay = 0;
    bool m_hooksInstalled = false;
};

// The session's company switch: (re)starts syncing for the company and gives the company
// synced now, for the session's slot. Nothing for none or the company synced already;
// nothing, and syncedCompany given back, while no SyncStatusService is registered.
QCoro::Task<std::optional<QString>> switchSyncCompany(std::optional<QString> syncedCompany, std::optional<QString> company);

} // namespace vorda
