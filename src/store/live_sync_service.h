#pragma once

#include "backend/auth_session.h"
#include "backend/realtime_channel.h"
#include "clock.h"
#include "sync_target.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace vorda {

class BackendClient;
class ConnectionWatcher;
class LiveSyncService;

namespace live {
Q_NAMESPACE
enum class LiveState { offline, joining, live, degraded };
Q_ENUM_NS(LiveState)
} // namespace live
using live::LiveState;

// A watch of some change counters: calls reload once whenever at least one of them moved
// since the last look. Stops when its owner destroys it.
class CounterWatch : public QObject
{
    Q_OBJECT

public:
    CounterWatch(LiveSyncService &live, QStringList names, std::function<void()> reload, QObject *parent = nullptr);

private:
    void onCountersChanged();

    QPointer<LiveSyncService> m_live;
    QStringList m_names;
    QHash<QString, qint64> m_snapshot;
    std::function<void()> m_reload;
};

// Keeps one channel of the realtime feed ("vorda:<install id>") open while syncing is
// started, turns inserts and updates of the targets' source tables into debounced pulls
// of those targets (one at a time), and publishes the change counters that pages watch.
// Everything runs on the user-interface thread.
class LiveSyncService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(vorda::LiveState state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)
    Q_PROPERTY(QVariantMap counters READ countersMap NOTIFY countersChanged)

public:
    static constexpr qint64 debounceMs = 400;
    static constexpr qint64 wakeTickMs = 10000;
    static constexpr qint64 wakeGapMs = 20000;
    static constexpr qint64 healthyQuietMs = 300000;
    static constexpr int maxAttempts = 6;

    // backend null: the configured repository's client, looked up when live starts.
    // random null: the system's generator (tests seed their own).
    explicit LiveSyncService(Clock &clock, BackendClient *backend = nullptr, QRandomGenerator *random = nullptr, QObject *parent = nullptr);
    ~LiveSyncService() override;

    // A start ends the run before it. onlineSource is followed while it lives.
    QCoro::Task<> startLive(QString installId, ConnectionWatcher *onlineSource, bool isOnline, std::optional<QString> company, std::vector<SyncTarget> targets);
    // Ends the run: a join or a pull still waiting for it does nothing when it resumes.
    QCoro::Task<> stopLive();

    [[nodiscard]] LiveState state() const
    {
        return m_state;
    }
    [[nodiscard]] const QString &lastError() const
    {
        return m_lastError;
    }
    [[nodiscard]] std::optional<QDateTime> lastChangeAt() const;
    [[nodiscard]] const QHash<QString, qint64> &counters() const
    {
        return m_counters;
    }
    [[nodiscard]] qint64 counter(const QString &name) const
    {
        return m_counters.value(name, 0);
    }
    [[nodiscard]] QVariantMap countersMap() const;
    [[nodiscard]] int attempts() const
    {
        return m_attempts;
    }
    [[nodiscard]] bool isStarted() const
    {
        return m_started;
    }
    [[nodiscard]] QStringList pendingNames() const;
    // The wait of the reconnect scheduled last.
    [[nodiscard]] qint64 lastReconnectDelayMs() const
    {
        return m_lastReconnectDelayMs;
    }
    // Whether a pull is still under way, that of a run that stopped included.
    [[nodiscard]] bool isPulling() const
    {
        return m_pullsUnderWay > 0;
    }
    [[nodiscard]] bool isReconnectScheduled() const
    {
        return m_reconnectTimer.isActive();
    }

    // Raises each name's counter by one and publishes once for all of them.
    void bumpCounters(const QStringList &names);
    // A watch of the named counters; the caller owns it.
    [[nodiscard]] std::unique_ptr<CounterWatch> watchCounters(const QStringList &names, std::function<void()> reload);
    // live, and no change yet or the last less than 300 s ago.
    [[nodiscard]] bool isLiveHealthy() const;

    QCoro::Task<> joinChannel();
    void markChanged(const QString &name);
    QCoro::Task<> pullChanged();
    void onWakeTick();
    void onOnlineChanged(bool online);
    void onAuthEvent(const vorda::AuthEvent &event);
    // The wait of the next reconnect, from attempts (already raised): base plus jitter.
    [[nodiscard]] qint64 reconnectDelayMs();

Q_SIGNALS:
    void stateChanged();
    void lastErrorChanged();
    void countersChanged();
    // After every pull of one target (tests and the benchmark measure with it).
    void pulled(const QString &name);

private:
    void setState(LiveState state);
    void setLastError(const QString &text);
    [[nodiscard]] BackendClient *backend() const;
    QCoro::Task<bool> ensureSession(bool force);
    void scheduleReconnect();
    void startWakeTicker();
    void scheduleWakeTick();
    void removeChannel();
    void onChannelStatus(quint64 generation, RealtimeStatus status, const QString &error);
    void onChange(quint64 generation, const RealtimeChange &change);

    Clock &m_clock;
    BackendClient *m_backend;
    QRandomGenerator *m_random;

    LiveState m_state = LiveState::offline;
    std::optional<qint64> m_lastChangeAtMs;
    QString m_lastError;
    QHash<QString, qint64> m_counters;
    std::vector<SyncTarget> m_targets;
    std::vector<SyncTarget> m_joinedTargets; // the list taken at the last join
    QHash<int, QString> m_listenerTargets; // listener index of the channel -> target name
    QString m_installId;
    bool m_started = false;
    QPointer<RealtimeChannel> m_channel;
    QSet<QString> m_pending;
    ClockTimer m_debounceTimer;
    ClockTimer m_reconnectTimer;
    ClockTimer m_wakeTimer;
    int m_attempts = 0;
    bool m_online = true;
    QMetaObject::Connection m_onlineConnection;
    QMetaObject::Connection m_authConnection;
    std::optional<QString> m_userId;
    qint64 m_lastTickAtMs = 0;
    quint64 m_generation = 0; // the current join's number; raised by every join and stop
    quint64 m_run = 0; // the current run's number; raised by every stop
    bool m_forceSessionRefresh = false;
    std::optional<quint64> m_pullingRun; // the run whose pull holds the slot
    int m_pullsUnderWay = 0;
    qint64 m_lastReconnectDelayMs = 0;
};

// The pages' form: a watch of the named counters of the given service.
[[nodiscard]] std::unique_ptr<CounterWatch> watchCounters(LiveSyncService &live, const QStringList &names, std::function<void()> onChange);

} // namespace vorda
