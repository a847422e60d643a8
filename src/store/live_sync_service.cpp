/*
 * Keeps one realtime channel joined and turns its changes into refreshes of the sync targets. A
 * change marks its target's name as pending; after a debounce pullChanged() runs the refreshes and
 * moves the counters, which CounterWatch objects follow. Connectivity, sign-in, wake and retry
 * events all lead to joinChannel(). Two numbers guard the waits: m_run changes with each stop and
 * so with each start, m_generation with each join as well, and a coroutine or signal that carries
 * an old number does nothing.
 */
#include "live_sync_service.h"

#include "backend/backend_client.h"
#include "connection_watcher.h"
#include "detach.h"
#include "enum_text.h"
#include "vorda_log.h"
#include "vorda_repository.h"

#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace vorda {

namespace {

const QString area = QStringLiteral("realtime");

// Not a coroutine of the target's own: a refresh that throws before it starts (no
// repository) fails this task instead of its caller.
QCoro::Task<> runTargetRefresh(std::function<QCoro::Task<>()> refresh)
{
    // The function is held by value in this frame, so a refresh written as a coroutine lambda can
    // read its captures until it ends.
    auto step1 = refresh();
    co_await std::move(step1);
}

QString describe(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

// The counters are read at construction, so movement before that moment does not call reload.
CounterWatch::CounterWatch(LiveSyncService &live, QStringList names, std::function<void()> reload, QObject *parent)
    : QObject(parent)
    , m_live(&live)
    , m_names(std::move(names))
    , m_reload(std::move(reload))
{
    for (const QString &name : std::as_const(m_names))
        m_snapshot.insert(name, live.counter(name));
    connect(&live, &LiveSyncService::countersChanged, this, &CounterWatch::onCountersChanged);
}

void CounterWatch::onCountersChanged()
{
    if (!m_live)
        return;
    // Gathers the moves of all watched names, so that several counters changed at once cause one
    // reload.
    bool moved = false;
    for (const QString &name : std::as_const(m_names)) {
        const qint64 now = m_live->counter(name);
        if (now != m_snapshot.value(name)) {
            m_snapshot.insert(name, now);
            moved = true;
        }
    }
    if (moved && m_reload)
        m_reload();
}

std::unique_ptr<CounterWatch> watchCounters(LiveSyncService &live, const QStringList &names, std::function<void()> onChange)
{
    return live.watchCounters(names, std::move(onChange));
}

LiveSyncService::LiveSyncService(Clock &clock, BackendClient *backend, QRandomGenerator *random, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_backend(backend)
    , m_random(random ? random : QRandomGenerator::system())
    , m_debounceTimer(clock)
    , m_reconnectTimer(clock)
    , m_wakeTimer(clock)
    , m_lastTickAtMs(clock.nowMs())
{
}

LiveSyncService::~LiveSyncService()
{
    m_started = false;
    disconnect(m_onlineConnection);
    disconnect(m_authConnection);
    if (m_channel && backend())
        backend()->realtime().removeChannel(m_channel);
}

// Looked up at each call unless a client was given, so a repository configured later is found;
// null until then, which callers must test.
BackendClient *LiveSyncService::backend() const
{
    if (m_backend)
        return m_backend;
    return VordaRepository::isConfigured() ? &VordaRepository::requireRepository().backend() : nullptr;
}

std::optional<QDateTime> LiveSyncService::lastChangeAt() const
{
    if (!m_lastChangeAtMs)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*m_lastChangeAtMs).toLocalTime();
}

QVariantMap LiveSyncService::countersMap() const
{
    QVariantMap map;
    for (auto it = m_counters.cbegin(); it != m_counters.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

QStringList LiveSyncService::pendingNames() const
{
    QStringList names(m_pending.begin(), m_pending.end());
    // A QSet has no stable order; sorting gives the same list for the same names.
    names.sort();
    return names;
}

void LiveSyncService::setState(LiveState state)
{
    if (m_state == state)
        return;
    // Set before the signal, so that a handler reads the new state.
    m_state = state;
    Q_EMIT stateChanged();
}

void LiveSyncService::setLastError(const QString &text)
{
    if (m_lastError == text)
        return;
    m_lastError = text;
    Q_EMIT lastErrorChanged();
}

// A name not seen before counts from 0, so its first bump gives 1. One signal covers the whole
// list.
void LiveSyncService::bumpCounters(const QStringList &names)
{
    if (names.isEmpty())
        return;
    for (const QString &name : names)
        m_counters[name] = m_counters.value(name, 0) + 1;
    Q_EMIT countersChanged();
}

std::unique_ptr<CounterWatch> LiveSyncService::watchCounters(const QStringList &names, std::function<void()> reload)
{
    return std::make_unique<CounterWatch>(*this, names, std::move(reload));
}

bool LiveSyncService::isLiveHealthy() const
{
    if (m_state != LiveState::live)
        return false;
    // Live with no change so far counts as healthy. A subscribe marks the joined targets, so the
    // quiet time starts there at the latest.
    return !m_lastChangeAtMs || m_clock.nowMs() - *m_lastChangeAtMs < healthyQuietMs;
}

QCoro::Task<> LiveSyncService::startLive(
    QString installId, ConnectionWatcher *onlineSource, bool isOnline, std::optional<QString> company, std::vector<SyncTarget> targets)
{
    (void)company; // the channel is the installation's, whatever the company
    QPointer<LiveSyncService> self(this);
    const QPointer<ConnectionWatcher> source(onlineSource);
    // A QCoro task runs from the call, not from the co_await: m_run is already raised when the
    // next line reads it. Read before the stop, it would make this start take itself for a
    // replaced one.
    auto step2 = stopLive();
    const quint64 run = m_run; // the stop began this start's run
    co_await std::move(step2);
    // Another start or stop came meanwhile: that one decides.
    if (!self || run != m_run)
        co_return;
    // Members are filled after the wait, so a start that was overtaken leaves the newer one's
    // values alone.
    m_targets = std::move(targets);
    m_installId = std::move(installId);
    m_started = true;
    m_attempts = 0;
    BackendClient *client = backend();
    m_userId.reset();
    // Known before the auth signal is connected, so a token refresh for the same user does not
    // drop the channel.
    if (client && client->auth().currentUser())
        m_userId = client->auth().currentUser()->id;
    m_online = isOnline;
    if (source)
        m_onlineConnection = connect(source.data(), &ConnectionWatcher::onlineChanged, this, &LiveSyncService::onOnlineChanged);
    if (client)
        m_authConnection = connect(&client->auth(), &AuthClient::authEvent, this, &LiveSyncService::onAuthEvent);
    startWakeTicker();
    auto step3 = joinChannel();
    co_await std::move(step3);
}

// Ends the run without waiting for refreshes already under way; they find the changed m_run when
// they resume. The counters, the last error and the time of the last change stay as they are.
QCoro::Task<> LiveSyncService::stopLive()
{
    m_started = false;
    // Whatever still waits for the run that ends here (a join, a pull) does nothing when
    // it resumes, even once the next run has started.
    ++m_run;
    ++m_generation;
    m_wakeTimer.stop();
    m_debounceTimer.stop();
    m_reconnectTimer.stop();
    disconnect(m_onlineConnection);
    disconnect(m_authConnection);
    m_userId.reset();
    m_forceSessionRefresh = false;
    removeChannel();
    m_pending.clear();
    setState(LiveState::offline);
    co_return;
}

// Tells whether there is a session to join with. A failed refresh is logged and answered false,
// not thrown; joinChannel() then looks at the session itself to choose between offline and a
// retry.
QCoro::Task<bool> LiveSyncService::ensureSession(bool force)
{
    BackendClient *client = backend();
    if (!client || !client->auth().currentSession())
        co_return false;
    if (!force && !client->auth().isExpired())
        co_return true;
    try {
        auto step4 = client->auth().refreshSession();
        const std::optional<AuthSession> session = co_await std::move(step4);
        co_return session.has_value();
    } catch (const std::exception &e) {
        vordaLog(area, QStringLiteral("session refresh: ") + describe(e));
        co_return false;
    }
}

// Replaces whatever channel there is by a new one. Without targets it does nothing; otherwise the
// state goes to joining and the server's answer arrives later in onChannelStatus().
QCoro::Task<> LiveSyncService::joinChannel()
{
    if (!m_started || m_targets.empty())
        co_return;
    if (!m_online) {
        setState(LiveState::offline);
        co_return;
    }
    const quint64 generation = ++m_generation;
    m_reconnectTimer.stop();
    setState(LiveState::joining);
    // Used up by this join, so that one auth-like error forces one refresh and not one at every
    // later join.
    const bool force = std::exchange(m_forceSessionRefresh, false);
    QPointer<LiveSyncService> self(this);
    auto step5 = ensureSession(force);
    const bool ok = co_await std::move(step5);
    // The newest join wins: if a wake starts join 6 while join 5 waits for its session, 5 stops
    // here and leaves the channel to 6.
    if (!self || !m_started || generation != m_generation)
        co_return;
    BackendClient *client = backend();
    if (!ok) {
        removeChannel();
        // With no session a retry could not succeed, so no timer is started and a later sign-in
        // event joins. With one, the failure may pass and is tried again.
        if (!client || !client->auth().currentSession()) {
            setState(LiveState::offline);
        } else {
            setState(LiveState::degraded);
            scheduleReconnect();
        }
        co_return;
    }
    // The old channel goes first, as the new one is made under the same name.
    removeChannel();
    RealtimeChannel *channel = client->realtime().channel(QStringLiteral("vorda:") + m_installId);
    // The listeners belong to this copy; onChannelStatus() and onChange() must use the targets the
    // channel was joined with.
    m_joinedTargets = m_targets;
    m_listenerTargets.clear();
    for (const SyncTarget &target : m_joinedTargets) {
        for (const SourceTable &source : sourcesOf(target)) {
            // Deletions leave the mirror through the reconcile of a refresh.
            m_listenerTargets.insert(channel->onPostgresChanges(QStringLiteral("INSERT"), source.schema, source.table), target.name);
            m_listenerTargets.insert(channel->onPostgresChanges(QStringLiteral("UPDATE"), source.schema, source.table), target.name);
        }
    }
    // The captured generation lets late signals of a replaced channel be told apart and dropped.
    connect(channel, &RealtimeChannel::statusChanged, this, [this, generation](RealtimeStatus status, const QString &error) {
        onChannelStatus(generation, status, error);
    });
    connect(channel, &RealtimeChannel::changeReceived, this, [this, generation](const RealtimeChange &change) {
        onChange(generation, change);
    });
    m_channel = channel;
    // Comes last: the listeners and both connections must stand before the first status or change
    // can arrive.
    channel->subscribe();
}

void LiveSyncService::onChannelStatus(quint64 generation, RealtimeStatus status, const QString &error)
{
    if (!m_started || generation != m_generation)
        return;
    switch (status) {
    case RealtimeStatus::subscribed:
        // The next loss starts again from the shortest delay.
        m_attempts = 0;
        setState(LiveState::live);
        setLastError(QString());
        // Whatever changed while the channel was down is pulled now.
        for (const SyncTarget &target : m_joinedTargets)
            markChanged(target.name);
        break;
    case RealtimeStatus::closed:
        // Offline is a decided state with no retry, for instance after the connection went away
        // while the channel object stayed; a close that follows must not start one.
        if (m_state != LiveState::offline) {
            setState(LiveState::degraded);
            scheduleReconnect();
        }
        break;
    case RealtimeStatus::channelError:
    case RealtimeStatus::timedOut: {
        static const QRegularExpression authLike(QStringLiteral("jwt|token|unauthor|forbidden|expired"), QRegularExpression::CaseInsensitiveOption);
        const QString text = error.isEmpty() ? (status == RealtimeStatus::timedOut ? QStringLiteral("timedOut") : QStringLiteral("channelError")) : error;
        setLastError(text);
        // The server can refuse a token that isExpired() still accepts; "JWT expired" makes the
        // next join refresh it regardless.
        if (authLike.match(text).hasMatch())
            m_forceSessionRefresh = true;
        setState(LiveState::degraded);
        scheduleReconnect();
        break;
    }
    }
}

void LiveSyncService::onChange(quint64 generation, const RealtimeChange &change)
{
    if (!m_started || generation != m_generation)
        return;
    bool matched = false;
    for (int listener : change.listeners) {
        // A listener number that was not registered gives an empty name and is passed over.
        const QString name = m_listenerTargets.value(listener);
        if (!name.isEmpty()) {
            markChanged(name);
            matched = true;
        }
    }
    if (matched || change.type == QLatin1String("DELETE"))
        return;
    // A server that names no listener: the change's table decides.
    const SourceTable table { change.schema, change.table };
    for (const SyncTarget &target : m_joinedTargets) {
        if (sourcesOf(target).contains(table))
            markChanged(target.name);
    }
}

qint64 LiveSyncService::reconnectDelayMs()
{
    // Doubles up to 60 s, then adds up to half as much at random, so that clients do not all
    // return together. Attempt 1 gives 2 to 3 s, attempt 3 gives 8 to 12 s, attempt 6 gives 60 to
    // 90 s.
    const qint64 base = std::min<qint64>(qint64(1) << m_attempts, 60);
    const qint64 jitter = m_random->bounded(int(std::max<qint64>(1, base / 2)) + 1);
    return (base + jitter) * 1000;
}

void LiveSyncService::scheduleReconnect()
{
    if (!m_started)
        return;
    // Keeps a single retry pending, however many errors come in a row.
    m_reconnectTimer.stop();
    // Raised before the delay is computed, so the first retry counts as attempt 1. The cap also
    // bounds the shift in reconnectDelayMs().
    m_attempts = std::min(m_attempts + 1, maxAttempts);
    m_lastReconnectDelayMs = reconnectDelayMs();
    m_reconnectTimer.start(m_lastReconnectDelayMs, [this]() {
        detach(area, joinChannel());
    });
}

void LiveSyncService::markChanged(const QString &name)
{
    m_lastChangeAtMs = m_clock.nowMs();
    // A set, so ten changes of one target before the pull cost one refresh.
    m_pending.insert(name);
    m_debounceTimer.start(debounceMs, [this]() {
        detach(area, pullChanged());
    });
}

QCoro::Task<> LiveSyncService::pullChanged()
{
    // One pull at a time in a run: the running one takes the names marked meanwhile. The
    // pull of a run that stopped holds no slot of the next run's.
    if (!m_started || m_pullingRun == m_run)
        co_return;
    const quint64 run = m_run;
    m_pullingRun = run;
    // Counts over all runs: it can exceed 1 while a stopped run's refresh is still waiting and the
    // next run already pulls.
    ++m_pullsUnderWay;
    QPointer<LiveSyncService> self(this);
    // Gives the slot back on every way out, early returns included.
    struct PullGuard {
        QPointer<LiveSyncService> owner;
        quint64 run;
        ~PullGuard()
        {
            if (!owner)
                return;
            --owner->m_pullsUnderWay;
            // A late pull of run 3 must not free the slot that run 4 holds by now.
            if (owner->m_pullingRun == run)
                owner->m_pullingRun.reset();
        }
    } guard { self, run };
    // A pull whose run was replaced moves no counter and takes no name of the new run.
    const auto current = [&self, run] {
        return self && self->m_started && self->m_run == run;
    };
    // Kept apart from m_pending until the end; put back at once, a failing name would keep the
    // loop turning without a pause.
    QSet<QString> failed;
    while (current() && !m_pending.isEmpty()) {
        // Emptied before the refreshes start: a name marked during its own refresh lands in the
        // new set and gets another round, so no change slips between.
        const QSet<QString> taken = std::exchange(m_pending, {});
        // Copies, in table order (so that a pull runs the same way every time): the next
        // run replaces the list while a refresh waits.
        std::vector<SyncTarget> order;
        for (const SyncTarget &target : m_targets) {
            if (taken.contains(target.name))
                order.push_back(target);
        }
        for (const SyncTarget &target : order) {
            if (!current())
                break;
            try {
                auto step6 = runTargetRefresh(target.refresh);
                co_await std::move(step6);
                // The service may be gone or restarted after the wait, so no member is touched
                // before this test.
                if (!current())
                    co_return;
                // Moved after the refresh has succeeded, so that watchers reload the new rows.
                bumpCounters({ target.name });
                Q_EMIT pulled(target.name);
            } catch (const std::exception &e) {
                if (!current())
                    co_return;
                // It waits for the next mark; no timer is started for it.
                failed.insert(target.name);
                vordaLog(area, QStringLiteral("pulling %1: %2").arg(target.name, describe(e)));
            }
        }
    }
    if (current())
        m_pending.unite(failed);
}

void LiveSyncService::startWakeTicker()
{
    m_wakeTimer.stop();
    // Starts from now, so the time spent stopped is not taken for a sleep.
    m_lastTickAtMs = m_clock.nowMs();
    scheduleWakeTick();
}

void LiveSyncService::scheduleWakeTick()
{
    m_wakeTimer.start(wakeTickMs, [this]() {
        onWakeTick();
        if (m_started)
            scheduleWakeTick();
    });
}

// Timers stand still while the machine sleeps, so a tick that comes much too late shows a wake.
// The channel may be dead by then without having said so, hence the join even in the live state.
void LiveSyncService::onWakeTick()
{
    const qint64 now = m_clock.nowMs();
    const qint64 gap = now - m_lastTickAtMs;
    m_lastTickAtMs = now;
    if (gap > wakeGapMs) {
        vordaLog(area, QStringLiteral("%1s gap, treating it as a wake").arg(gap / 1000));
        m_attempts = 0;
        detach(area, joinChannel());
    }
}

void LiveSyncService::onAuthEvent(const AuthEvent &event)
{
    if (!m_started)
        return;
    switch (event.kind) {
    case AuthEventKind::signedOut:
        // m_userId stays; the offline state alone makes the next sign-in join, even for the same
        // user.
        removeChannel();
        setState(LiveState::offline);
        break;
    case AuthEventKind::signedIn:
    case AuthEventKind::tokenRefreshed: {
        const std::optional<QString> user = event.session ? std::optional<QString>(event.session->user.id) : std::nullopt;
        bool userChanged = false;
        // An event without a session counts as a change too when a user was known.
        if (user != m_userId) {
            m_userId = user;
            removeChannel();
            userChanged = true;
        }
        // A channel removed for another user must be joined again, or changes are missed
        // while the state still reads live.
        if (m_state != LiveState::live || userChanged)
            detach(area, joinChannel());
        break;
    }
    default:
        break;
    }
}

void LiveSyncService::onOnlineChanged(bool online)
{
    if (!m_started)
        return;
    m_online = online;
    if (online) {
        m_attempts = 0;
        detach(area, joinChannel());
    } else {
        m_reconnectTimer.stop();
        // The channel object is kept; the join on coming back online replaces it.
        setState(LiveState::offline);
    }
}

void LiveSyncService::removeChannel()
{
    RealtimeChannel *channel = m_channel;
    // Cleared before the removal, so that a call coming back in meanwhile finds nothing to remove.
    m_channel = nullptr;
    if (!channel)
        return;
    try {
        if (BackendClient *client = backend())
            client->realtime().removeChannel(channel);
    } catch (const std::exception &e) {
        // Logged and not thrown, so that a stop or a new join goes on after a failed removal.
        vordaLog(area, QStringLiteral("removing the channel: ") + describe(e));
    }
}

} // namespace vorda
