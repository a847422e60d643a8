#include "app/repository_session.h"
#include "records/imports/product_category.h"
#include "session_fixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vorda;
using namespace vorda::testing;

// The session over the real offline repository: what a sign-out leaves on the device.
class RepositorySessionTest : public QObject
{
    Q_OBJECT

    // Drops the process-wide repository before the clock and the client it uses go.
    struct RepositoryReset {
        ~RepositoryReset()
        {
            VordaRepository::resetForTests();
        }
    };

private Q_SLOTS:
    void signOutWipesTheMirrorTheQueueAndTheCacheWhenTheServerCallFails()
    {
        TestBackend backend;
        QVERIFY(backend.start());
        QTemporaryDir dir;
        NamHttpClient http;
        MemorySecretStore secrets;
        TestClock clock { QDateTime::currentMSecsSinceEpoch() };
        MemoryPreferenceStore preferences;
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
        const RepositoryReset reset;
        RepositorySession repository(options);
        SessionService session(repository, preferences, clock);
        awaitTask(session.startSession());
        awaitTask(session.backendClient().auth().signInWithPassword(QString::fromLatin1(demo::inspectorEmail), QString::fromLatin1(demo::password)));
        QVERIFY(awaitTask(session.loadAccessProfile()));
        QVERIFY(preferences.read(accessCacheKey));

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
        refused.url = QUrl(base + QStringLiteral("/rest/v1/sites"));
        refused.body = R"({"id":"s1"})";
        repo.refusedWrites().recordRefusedWrite(refused, 409);

        backend.failNext(QStringLiteral("/auth/v1/logout"), 500);
        awaitTask(session.signOut());

        QVERIFY(!session.isSignedIn());
        QVERIFY(!session.access());
        QVERIFY(!preferences.read(accessCacheKey));
        QVERIFY(secrets.entries().isEmpty());
        QVERIFY(awaitTask(repo.mirror().readRows(categories)).empty());
        QCOMPARE(awaitTask(repo.queuedRequests()).rows.size(), std::size_t(0));
        QCOMPARE(repo.refusedWrites().count(), 0);
    }
};

QTEST_GUILESS_MAIN(RepositorySessionTest)
#include "repository_session_test.moc"
