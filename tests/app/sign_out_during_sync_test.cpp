#include "app/repository_session.h"
#include "app/session_service.h"
#include "repository_harness.h"
#include "service_registry.h"
#include "store/live_sync_service.h"
#include "store/refresh_and_reconcile.h"
#include "store/sync_status_service.h"

#include <QSignalSpy>
#include <QTest>

using namespace vorda;
using namespace vorda::testing;

namespace {

// Sync as the session drives it at a sign-out.
class StatusSync final : public SessionSync
{
public:
    explicit StatusSync(SyncStatusService &status)
        : m_status(status)
    {
    }
    QCoro::Task<> switchSyncCompany(std::optional<QString>) override
    {
        co_return;
    }
    QCoro::Task<> stopSyncing() override
    {
        return m_status.stopSyncing();
    }

private:
    SyncStatusService &m_status;
};

// A session over the real offline repository, configured against the test backend in a
// fresh folder.
struct Fixture : RepositoryHarness {
    std::unique_ptr<RepositorySession> repository;
    std::unique_ptr<SessionService> session;

    bool start() override
    {
        if (!folder.isValid() || !startBackend())
            return false;
        repository = std::make_unique<RepositorySession>(options());
        session = std::make_unique<SessionService>(*repository, preferences, backendAccessFetcher(*repository), clock);
        awaitTask(session->startSession());
        return true;
    }
    // Drops the process-wide services before the repository, the clock and the client go.
    ~Fixture() override
    {
        session.reset();
        ServiceRegistry::app().clearForTests();
        resetRefreshesForTests();
    }
    BackendClient &client() override
    {
        return session->backendClient();
    }
    [[nodiscard]] int pageRequests() const
    {
        int n = 0;
        for (const ReceivedRequest &r : backend.receivedRequests())
            n += r.method == "GET" && r.path.startsWith(QStringLiteral("/rest/v1/"));
        return n;
    }
};

} // namespace

// A sign-out while a sync run is under way, over the real offline repository and sync.
class SignOutDuringSyncTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSignOutDuringASyncRunLetsNoneOfItsRowsIntoTheNextUsersMirror()
    {
        Fixture f;
        // Every view full of rows of the demo section, more than the refreshes that may run at once.
        f.backend.generate(20000, 11);
        QVERIFY(f.start());
        f.backend.setLatency(20);
        SyncStatusOptions options;
        options.clock = &f.clock;
        options.preferences = &f.preferences;
        options.systemEvents = false;
        auto status = std::make_shared<SyncStatusService>(options);
        ServiceRegistry::app().registerService<SyncStatusService>(status);
        StatusSync sync(*status);
        f.session->setSync(&sync);
        LiveSyncService &live = status->liveSync();

        f.signIn(demo::inspectorEmail);
        status->setOnline(true);
        QTRY_VERIFY_WITH_TIMEOUT(f.pageRequests() >= 40, 20000);
        QVERIFY(status->isRunning());
        awaitTask(f.session->signOut());

        // Someone of no section signs in: nothing of the server is theirs to see.
        QSignalSpy synced(status.get(), &SyncStatusService::lastSyncedAtChanged);
        f.signIn(demo::refusedEmail);
        awaitTask(status->runSync());
        QCOMPARE(synced.size(), 1);
        QCOMPARE(status->state(), SyncState::idle);
        QVERIFY(status->message().isEmpty());
        QCOMPARE(live.counter(QStringLiteral("sites")), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!status->isRunning(), 20000);

        VordaRepository &repo = VordaRepository::requireRepository();
        for (const RecordAdapter *a : repo.localDictionary().adapters())
            QVERIFY2(awaitTask(repo.mirror().readRows(*a)).empty(), qPrintable(a->tableName()));
        QCOMPARE(synced.size(), 1);
        QCOMPARE(live.counter(QStringLiteral("sites")), 1);
        status->closeSyncStatus();
    }
};

QTEST_GUILESS_MAIN(SignOutDuringSyncTest)
#include "sign_out_during_sync_test.moc"
