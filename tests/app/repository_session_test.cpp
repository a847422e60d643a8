/*
 * Fills the stores that a signed-in user leaves on the device, makes the server's logout call fail
 * and checks that signOut empties them nonetheless. RepositoryHarness supplies the backend,
 * preferences and secrets beneath the real session classes.
 */
#include "app/repository_session.h"
#include "app/session_service.h"
#include "records/imports/product_category.h"
#include "repository_harness.h"

#include <QTest>

using namespace vorda;
using namespace vorda::testing;

// The session over the real offline repository: what a sign-out leaves on the device.
class RepositorySessionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signOutWipesTheMirrorTheQueueAndTheCacheWhenTheServerCallFails()
    {
        RepositoryHarness h;
        QVERIFY(h.startBackend());
        RepositorySession repository(h.options());
        SessionService session(repository, h.preferences, backendAccessFetcher(repository), h.clock);
        awaitTask(session.startSession());
        h.signIn();
        QVERIFY(awaitTask(session.accessLoader().loadAccessProfile()));
        // Confirms that the cache was filled; otherwise the check after the sign-out would pass on
        // a key that had not been written.
        QVERIFY(h.preferences.read(accessCacheKey));

        VordaRepository &repo = h.repository();
        const RecordAdapter &categories = *repo.localDictionary().find<ProductCategory>();
        ProductCategory row;
        row.id = QStringLiteral("c1");
        row.name = QStringLiteral("left by the last user");
        awaitTask(repo.mirror().upsertRows(categories, { repo.localDictionary().find<ProductCategory>()->toLocalRow(row) }, repo.mirror().epoch()));
        // Puts the row into the queue table by SQL, so it is there without a write going through
        // the repository first.
        awaitTask(repo.writeQueue().database()->execute(
            QStringLiteral("INSERT INTO write_queue (request_method, url, body, created_at) VALUES ('POST', 'http://127.0.0.1:1/rest/v1/sites', '{}', 1)")));
        vorda::HttpRequest refused;
        refused.method = "POST";
        refused.url = QUrl(h.backend.baseUrl().toString() + QStringLiteral("/rest/v1/sites"));
        refused.body = R"({"id":"s1"})";
        repo.refusedWrites().recordRefusedWrite(refused, 409);

        // The 500 answers the logout request that signOut makes, so the wipe cannot depend on the
        // server agreeing.
        h.backend.failNext(QStringLiteral("/auth/v1/logout"), 500);
        awaitTask(session.signOut());

        QVERIFY(!session.isSignedIn());
        QVERIFY(!session.accessLoader().access());
        QVERIFY(!h.preferences.read(accessCacheKey));
        QVERIFY(h.secrets.entries().isEmpty());
        QVERIFY(awaitTask(repo.mirror().readRows(categories)).empty());
        QCOMPARE(awaitTask(repo.queuedRequests()).rows.size(), std::size_t(0));
        QCOMPARE(repo.refusedWrites().count(), 0);
    }
};

QTEST_GUILESS_MAIN(RepositorySessionTest)
#include "repository_session_test.moc"
