#include "sync_status_service.h"

#include "backend/backend_client.h"
#include "connection_watcher.h"
#include "detach.h"
#include "install_id.h"
#include "live_sync_service.h"
#include "refresh_and_reconcile.h"
#include "service_registry.h"
#include "sync_target.h"
#include "vorda_log.h"
#include "vorda_repository.h"

#include <QCoreApplication>
#include <QPointer>

namespace vorda {

namespace {

const QString connectionArea = QStringLiteral("connection check");

// The first failure of a run, in the order the refreshes ended.
struct RunFailure {
    std::exception_ptr error;
};

QCoro::Task<> refreshTarget(const SyncTarget *target, std::shared_ptr<RunFailure> failure)
{
    try {
        auto step1 = target->refresh();
        co_await std::move(step1);
    } catch (...) {
        if (!failure->error)
            failure->error = std::current_exception();
    }
}

QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Leaves a run that stopSyncing ended.
struct RunEndedEarly {
};

// Resets a flag on every way out of a coroutine.
struct FlagGuard {
    QPointer<QObject> owner;
    bool *flag;
    ~FlagGuard()
    {
        if (owner)
            *flag = false;
    }
};

bool hasSession(VordaRepository &repo)
{
    const AuthClient &auth = repo.backend().auth();
    return auth.currentSession().has_value() && !auth.needsSecondFactor();
}

} // namespace

SyncStatusService::SyncStatusService(SyncStatusOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_clock(m_options.clock ? *m_options.clock : Clock::system())
    , m_nextRunTimer(m_clock)
{
}

SyncStatusService::~SyncStatusService()
{
    removeHooks();
}

QCoro::Task<std::shared_ptr<SyncStatusService>> SyncStatusService::create(SyncStatusOptions options)
{
    auto service = std::make_shared<SyncStatusService>(std::move(options));
    auto step2 = service->startSyncStatus();
    co_await std::move(step2);
    co_return service;
}

LiveSyncService &SyncStatusService::liveSync()
{
    ServiceRegistry &registry = ServiceRegistry::app();
    if (!registry.isRegistered<LiveSyncService>())
        registry.registerService<LiveSyncService>(std::make_shared<LiveSyncService>(m_clock, nullptr, m_options.random));
    return registry.find<LiveSyncService>();
}

void SyncStatusService::setState(SyncState state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

void SyncStatusService::setMessage(const QString &message)
{
    if (m_message == message)
        return;
    m_message = message;
    Q_EMIT messageChanged();
}

void SyncStatusService::setPendingWrites(int count)
{
    if (m_pendingWrites == count)
        return;
    m_pendingWrites = count;
    Q_EMIT pendingWritesChanged();
}

void SyncStatusService::setRefusedRowsOnRecord(int count)
{
    if (m_refusedRowsOnRecord == count)
        return;
    m_refusedRowsOnRecord = count;
    Q_EMIT refusedRowsOnRecordChanged();
}

QCoro::Task<> SyncStatusService::startSyncStatus()
{
    if (!VordaRepository::isConfigured()) {
        setState(SyncState::idle);
        co_return;
    }
    liveSync();
    VordaRepository &repo = VordaRepository::requireRepository();
    repo.authorizingClient().setRefusalHook([this](const QByteArray &method, const QString &address, int status) {
        onWriteRefused(method, address, status);
    });
    repo.refusedWrites().setChangedHook([this](const QString &table) {
        onRefusedRowsChanged(table);
    });
    m_hooksInstalled = true;
    // The maps were loaded by configure: what they hold counts from the start.
    setRefusedRowsOnRecord(repo.refusedWrites().count());

    const RepositoryEnvironment &env = repo.environment();
    m_watcher
        = std::make_unique<ConnectionWatcher>(BackendEndpoint(QUrl(env.backendBase), env.publicKey), m_clock, m_options.probeHttp, m_options.systemEvents);
    m_watcherConnection = connect(m_watcher.get(), &ConnectionWatcher::onlineChanged, this, [this](bool online) {
        detach(connectionArea, applyConnection(online));
    });
    QCoreApplication *app = QCoreApplication::instance();
    if (m_options.systemEvents && app && app->inherits("QGuiApplication")) {
        // The store does not link the GUI module; the signal's type lives in QtCore.
        m_lifecycleConnection = connect(app, SIGNAL(applicationStateChanged(Qt::ApplicationState)), this, SLOT(applyLifecycle(Qt::ApplicationState)));
    }
    detach(connectionArea, recheckConnection());
}

void SyncStatusService::removeHooks()
{
    if (!m_hooksInstalled || !VordaRepository::isConfigured())
        return;
    VordaRepository &repo = VordaRepository::requireRepository();
    repo.authorizingClient().setRefusalHook({});
    repo.refusedWrites().setChangedHook({});
    m_hooksInstalled = false;
}

void SyncStatusService::closeSyncStatus()
{
    m_nextRunTimer.stop();
    disconnect(m_lifecycleConnection);
    disconnect(m_watcherConnection);
    if (m_watcher) {
        m_watcher->closeWatcher();
        // A check may still be on its way: the watcher goes once control is back.
        m_watcher.release()->deleteLater();
    }
    removeHooks();
}

QCoro::Task<> SyncStatusService::startSyncing(QString installId, std::optional<QString> company)
{
    m_syncContext = std::move(installId);
    const quint64 syncing = ++m_syncingId;
    QPointer<SyncStatusService> self(this);
    auto step3 = startLiveSync(company);
    co_await std::move(step3);
    // Gone, or stopped or started again while live sync joined: that one decides.
    if (!self || m_syncingId != syncing)
        co_return;
    detach(QStringLiteral("sync failed"), runSync());
    scheduleNextSync();
}

QCoro::Task<> SyncStatusService::startLiveSync(std::optional<QString> company)
{
    if (!m_syncContext || !VordaRepository::isConfigured())
        co_return;
    auto step4 = liveSync().startLive(*m_syncContext, m_watcher.get(), isOnline(), company, targets());
    co_await std::move(step4);
}

void SyncStatusService::endRunUnderWay()
{
    if (!m_running)
        return;
    ++m_runId;
    m_running = false;
    if (m_state == SyncState::syncing)
        setState(SyncState::idle);
}

QCoro::Task<> SyncStatusService::stopSyncing()
{
    m_nextRunTimer.stop();
    // Before the sign-out's wipe: what the run still brings in belongs to the user leaving.
    endRunUnderWay();
    ++m_syncingId;
    m_syncContext.reset();
    if (ServiceRegistry::app().isRegistered<LiveSyncService>()) {
        auto step5 = ServiceRegistry::app().find<LiveSyncService>().stopLive();
        co_await std::move(step5);
    }
}

QCoro::Task<> SyncStatusService::publishPendingWrites()
{
    if (!VordaRepository::isConfigured())
        co_return;
    QPointer<SyncStatusService> self(this);
    auto step6 = pendingWriteCount(VordaRepository::requireRepository());
    const int count = co_await std::move(step6);
    if (self)
        setPendingWrites(count);
}

QCoro::Task<> SyncStatusService::runSync()
{
    if (!VordaRepository::isConfigured() || m_running || m_state == SyncState::offline)
        co_return;
    VordaRepository &repo = VordaRepository::requireRepository();
    if (!hasSession(repo)) {
        setState(SyncState::idle);
        co_return;
    }
    m_running = true;
    const quint64 run = ++m_runId;
    ++m_runsUnderWay;
    QPointer<SyncStatusService> self(this);
    // The slot goes on every way out, unless stopSyncing handed it on already.
    struct RunGuard {
        QPointer<SyncStatusService> owner;
        quint64 run;
        ~RunGuard()
        {
            if (!owner)
                return;
            --owner->m_runsUnderWay;
            if (owner->m_runId == run)
                owner->m_running = false;
        }
    } guard { self, run };
    // Once stopSyncing ended the run, it has no say in the status any more: it goes on
    // only to await the work it started.
    const auto ended = [&self, run] {
        return !self || self->m_runId != run;
    };
    const auto leaveWhenEnded = [&ended] {
        if (ended())
            throw RunEndedEarly();
    };
    setState(SyncState::syncing);
    if (m_options.uploadWaitingFiles)
        detach(QStringLiteral("VordaFiles"), m_options.uploadWaitingFiles());
    bool ok = false;
    try {
        repo.startWriteQueue();
        auto step7 = publishPendingWrites();
        co_await std::move(step7);
        leaveWhenEnded();
        const std::vector<SyncTarget> &targets = this->targets();
        auto failure = std::make_shared<RunFailure>();
        std::vector<QCoro::Task<>> refreshes;
        refreshes.reserve(targets.size());
        for (const SyncTarget &target : targets)
            refreshes.push_back(refreshTarget(&target, failure));
        for (QCoro::Task<> &refresh : refreshes)
            co_await std::move(refresh);
        leaveWhenEnded();
        if (failure->error)
            std::rethrow_exception(failure->error);
        if (ServiceRegistry::app().isRegistered<LiveSyncService>()) {
            QStringList names;
            for (const SyncTarget &target : targets)
                names.append(target.name);
            ServiceRegistry::app().find<LiveSyncService>().bumpCounters(names);
        }
        auto step8 = publishPendingWrites();
        co_await std::move(step8);
        leaveWhenEnded();
        m_lastSyncedAt = m_clock.now().toLocalTime();
        Q_EMIT lastSyncedAtChanged();
        setMessage(QString());
        setState(SyncState::idle);
        ok = true;
    } catch (...) {
        if (ended()) {
            if (self)
                Q_EMIT runEnded(false);
            co_return;
        }
        const QString text = errorText(std::current_exception());
        setMessage(text);
        if (m_state != SyncState::offline)
            setState(SyncState::error);
        vordaLog(QStringLiteral("sync failed"), text);
        detach(connectionArea, recheckConnection());
    }
    Q_EMIT runEnded(ok);
}

void SyncStatusService::scheduleNextSync()
{
    m_nextRunTimer.stop();
    if (!m_syncContext)
        return;
    const bool quiet = ServiceRegistry::app().isRegistered<LiveSyncService>() && ServiceRegistry::app().find<LiveSyncService>().isLiveHealthy();
    m_nextRunDelayMs = quiet ? quietRunWaitMs : runWaitMs;
    m_nextRunTimer.start(m_nextRunDelayMs, [this]() {
        detach(QStringLiteral("sync failed"), timerRun());
    });
}

QCoro::Task<> SyncStatusService::timerRun()
{
    QPointer<SyncStatusService> self(this);
    auto step9 = runSync();
    co_await std::move(step9);
    if (self)
        scheduleNextSync();
}

void SyncStatusService::setOnline(bool online)
{
    const bool configured = VordaRepository::isConfigured();
    if (online) {
        if (m_queuePaused) {
            m_queuePaused = false;
            if (configured)
                VordaRepository::requireRepository().startWriteQueue();
        }
        if (m_state == SyncState::offline) {
            setState(SyncState::idle);
            detach(QStringLiteral("sync failed"), runSync());
        }
        return;
    }
    setState(SyncState::offline);
    if (!m_queuePaused) {
        m_queuePaused = true;
        if (configured)
            VordaRepository::requireRepository().stopWriteQueue();
    }
}

QCoro::Task<> SyncStatusService::recheckConnection()
{
    if (!m_watcher)
        co_return;
    QPointer<SyncStatusService> self(this);
    auto step10 = m_watcher->checkConnection();
    const bool online = co_await std::move(step10);
    if (self) {
        auto step11 = applyConnection(online);
        co_await std::move(step11);
    }
}

QCoro::Task<> SyncStatusService::applyConnection(bool online)
{
    if (online) {
        setOnline(true);
        co_return;
    }
    auto step12 = confirmOffline();
    co_await std::move(step12);
}

QCoro::Task<> SyncStatusService::confirmOffline()
{
    if (m_confirmingOffline)
        co_return;
    m_confirmingOffline = true;
    FlagGuard confirming { this, &m_confirmingOffline };
    QPointer<SyncStatusService> self(this);
    auto step13 = m_clock.sleep(offlineConfirmMs);
    co_await std::move(step13);
    if (!self || !m_watcher)
        co_return;
    auto step14 = m_watcher->checkConnection();
    const bool online = co_await std::move(step14);
    if (!self || online || !m_watcher)
        co_return;
    setOnline(false);
}

void SyncStatusService::applyLifecycle(Qt::ApplicationState state)
{
    const bool foreground = state == Qt::ApplicationActive || state == Qt::ApplicationInactive;
    if (m_watcher)
        m_watcher->setCheckInterval(foreground ? ConnectionWatcher::foregroundIntervalMs : ConnectionWatcher::backgroundIntervalMs);
    if (state == Qt::ApplicationActive)
        detach(connectionArea, recheckConnection());
}

void SyncStatusService::onWriteRefused(const QByteArray &method, const QString &address, int status)
{
    ++m_refusalsSeen;
    Q_EMIT refusalsSeenChanged();
    const QString marker = QStringLiteral("/rest/v1/");
    QString path = address;
    const qsizetype at = path.lastIndexOf(marker);
    if (at >= 0)
        path = path.mid(at + marker.size());
    // The query part is left off: the message names the call, not its arguments.
    const qsizetype query = path.indexOf(QLatin1Char('?'));
    if (query >= 0)
        path.truncate(query);
    setMessage(QStringLiteral("%1 %2 refused (%3)").arg(QString::fromLatin1(method), path).arg(status));
    if (m_state != SyncState::offline)
        setState(SyncState::error);
}

void SyncStatusService::onRefusedRowsChanged(const QString &table)
{
    if (VordaRepository::isConfigured())
        setRefusedRowsOnRecord(VordaRepository::requireRepository().refusedWrites().count());
    if (ServiceRegistry::app().isRegistered<LiveSyncService>())
        ServiceRegistry::app().find<LiveSyncService>().bumpCounters({ table });
}

QCoro::Task<std::optional<QString>> switchSyncCompany(std::optional<QString> syncedCompany, std::optional<QString> company)
{
    if (!company || company == syncedCompany)
        co_return syncedCompany;
    ServiceRegistry &registry = ServiceRegistry::app();
    if (!registry.isRegistered<SyncStatusService>())
        co_return syncedCompany;
    QPointer<SyncStatusService> service(&registry.find<SyncStatusService>());
    if (syncedCompany) {
        auto step15 = service->stopSyncing();
        co_await std::move(step15);
        // The service went meanwhile: nothing syncs.
        if (!service)
            co_return std::nullopt;
    }
    if (!service->preferences())
        throw StateError(QStringLiteral("syncing needs the preference store of the install id"));
    auto step16 = service->startSyncing(InstallId::installId(*service->preferences()), company);
    co_await std::move(step16);
    co_return company;
}

} // namespace vorda
