#include "app/repository_session.h"
#include "detach.h"
#include "records/imports/product_category.h"
#include "service_registry.h"
#include "session_fixture.h"
#include "store/live_sync_service.h"
#include "store/refresh_and_reconcile.h"
#include "store/sync_status_service.h"

#include <QSignalSpy>
#include <QTemporaryDir>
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
struct RealRepository {
    TestBackend backend;
    QTemporaryDir dir;
    NamHttpClient http;
    MemorySecretStore secrets;
    TestClock clock { QDateTime::currentMSecsSinceEpoch() };
    MemoryPreferenceStore preferences;
    std::unique_ptr<RepositorySession> repository;
    std::unique_ptr<SessionService> session;

    bool start()
    {
        if (!backend.start())
            return false;
        RepositoryOptions options;
        const QString base = backend.baseUrl().toString();
        options.environment = [base] {
            return RepositoryEnvironment { QStringLiteral("devl"), base, TestBackend::publicKey() };
        };
        options.supportFolder = dir.path();
        options.preferences = &preferences;
        options.innerClient = &http;
        options.secrets = &secrets;
        options.clock = &clock;
        repository = std::make_unique<RepositorySession>(options);
        session = std::make_unique<SessionService>(*repository, preferences, clock);
        awaitTask(session->startSession());
        return true;
    }
    // Drops the process-wide repository before the clock and the client it uses go.
    ~RealRepository()
    {
        session.reset();
        ServiceRegistry::app().clearForTests();
        VordaRepository::resetForTests();
        resetRefreshesForTests();
    }
    void signIn(const char *email)
    {
        awaitTask(session->backendClient().auth().signInWithPassword(QString::fromLatin1(email), QString::fromLatin1(demo::password)));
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

// The session over the real offline repository: what a sign-out leaves on the device.
class RepositorySessionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signOutWipesTheMirrorTheQueueAndTheCacheWhenTheServerCallFails()
    {
        RealRepository f;
        QVERIFY(f.start());
        f.signIn(demo::inspectorEmail);
        QVERIFY(awaitTask(f.session->loadAccessProfile()));
        QVERIFY(f.preferences.read(accessCacheKey));

        VordaRepository &repo = VordaRepository::requireRepository();
        const RecordAdapter &categories = *repo.localDictionary().find<ProductCategory>();
        ProductCategory row;
        row.id = QStringLiteral("c1");
        row.name = QStringLiteral("left by the last user");
        awaitTask(repo.mirror().upsertRows(categories, { repo.localDictionary().find<ProductCategory>()->toLocalRow(row) }, repo.mirror().epoch()));
        awaitTask(repo.writeQueue().database()->execute(
            QStringLiteral("INSERT INTO write_queue (request_method, url, body, created_at) VALUES ('POST', 'http://127.0.0.1:1/rest/v1/sites', '{}', 1)")));
        vorda::HttpRequest refused;
        refused.method = "POST";
        refused.url = QUrl(f.backend.baseUrl().toString() + QStringLiteral("/rest/v1/sites"));
        refused.body = R"({"id":"s1"})";
        repo.refusedWrites().recordRefusedWrite(refused, 409);

        f.backend.failNext(QStringLiteral("/auth/v1/logout"), 500);
        awaitTask(f.session->signOut());

        QVERIFY(!f.session->isSignedIn());
        QVERIFY(!f.session->access());
        QVERIFY(!f.preferences.read(accessCacheKey));
        QVERIFY(f.secrets.entries().isEmpty());
        QVERIFY(awaitTask(repo.mirror().readRows(categories)).empty());
        QCOMPARE(awaitTask(repo.queuedRequests()).rows.size(), std::size_t(0));
        QCOMPARE(repo.refusedWrites().count(), 0);
    }

    void aSignOutDuringASyncRunLetsNoneOfItsRowsIntoTheNextUsersMirror()
    {
        RealRepository f;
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

QTEST_GUILESS_MAIN(RepositorySessionTest)
#include "repository_session_test.moc"
