/*
 * Checks how a refresh of one record type turns the server's pages into rows of the local mirror.
 * A typical test fills the test backend with serveSites, puts rows into the mirror alone with
 * storeLocalSite, runs refreshAndReconcile<Site>, and compares the result, the stored ids and the
 * requests the backend recorded. Other tests hand queuedRowIds a hand-built SQL result, or start
 * refreshes that overlap each other or a wipe of the mirror.
 */
#include "records/record_failure.h"
#include "records/section/site.h"
#include "store/refresh_and_reconcile.h"
#include "sync_fixture.h"
#include "vorda_log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace vorda;
using namespace vorda::testing;

namespace {

// Runs a refresh that the caller does not await. A QCoro task starts at the call and goes on after
// its handle is dropped, so an exception would reach nobody; it is kept in *error instead. *done
// is set on both paths and after *error, so a caller that has seen done may read the error. Both
// pointers must stay valid until then.
QCoro::Task<> refreshSites(bool *done, std::exception_ptr *error)
{
    try {
        auto step1 = refreshAndReconcile<Site>();
        co_await std::move(step1);
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
}

} // namespace

// Qt Test calls init and cleanup around each test function and, where a _data table exists, around
// each of its rows, so no row sees what another one stored.
class RefreshAndReconcileTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SyncFixture> f;

private slots:
    void init()
    {
        f = std::make_unique<SyncFixture>();
        QVERIFY(f->start());
    }
    void cleanup()
    {
        // The fixture's destructor resets the process-wide registry, repository and refresh state.
        // Without it the next test would start on this one's mirror.
        f.reset();
    }

    // Two things decide the outcome: whether the pages gave the whole table, and whether it had
    // rows at all. Local rows the server lacks are deleted only after a whole answer that is not
    // empty. With staleLocal set, z-gone is such a row, and it is counted in stored where it
    // survives.
    void pagingDecidesWhatIsStoredAndDeleted_data()
    {
        QTest::addColumn<int>("serverRows");
        QTest::addColumn<int>("maxRows"); // the server's cap per answer
        QTest::addColumn<bool>("repeatPage"); // the server ignores the keyset filter
        QTest::addColumn<bool>("staleLocal"); // a local row the server does not have
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("logLine"); // empty: none

        QTest::newRow("no rows over an empty table") << 0 << 1000 << false << false << 1 << 0 << true << QString();
        // The empty answer counts as whole, yet z-gone stays: an empty table is not taken as a
        // reason to clear the mirror.
        QTest::newRow("no rows over local rows") << 0 << 1000 << false << true << 1 << 1 << true
                                                 << QStringLiteral("[sync] refresh Site: empty answer over 1 local rows, not reconciled");
        // 120 rows are fewer than the 1000 asked for, but the server may have its own cap, so a
        // second page is requested. It is empty and ends the fetch.
        QTest::newRow("a partial page") << 120 << 1000 << false << true << 2 << 120 << true << QStringLiteral("[sync] refresh Site: 120 rows, dropped 1");
        QTest::newRow("a full page, then an empty one")
            << 1000 << 1000 << false << true << 2 << 1000 << true << QStringLiteral("[sync] refresh Site: 1000 rows, dropped 1");
        // The pages hold 500, 500 and 200 rows. The third is shorter than those before it, which
        // marks the end, so no fourth request is made.
        QTest::newRow("pages capped at 500 by the server")
            << 1200 << 500 << false << true << 3 << 1200 << true << QStringLiteral("[sync] refresh Site: 1200 rows, dropped 1");
        // Ten rows from the repeated page and z-gone make 11. A page that adds no id ends the
        // fetch as not whole, otherwise it would go round until the page limit.
        QTest::newRow("a repeated page") << 30 << 10 << true << true << 2 << 11 << false
                                         << QStringLiteral("[sync] refresh Site: 10 rows, not whole, not reconciled");
        // The fetch stops at 50 pages, which at 10 rows each gives 500 of the 505. Those are
        // stored and z-gone stays, hence 501.
        QTest::newRow("more than 50 pages") << 505 << 10 << false << true << 50 << 501 << false
                                            << QStringLiteral("[sync] refresh Site: 500 rows, not whole, not reconciled");
    }
    void pagingDecidesWhatIsStoredAndDeleted()
    {
        QFETCH(int, serverRows);
        QFETCH(int, maxRows);
        QFETCH(bool, repeatPage);
        QFETCH(bool, staleLocal);
        QFETCH(int, pages);
        QFETCH(int, stored);
        QFETCH(bool, whole);
        QFETCH(QString, logLine);

        f->serveSites(serverRows);
        f->backend.setMaxRows(maxRows);
        if (repeatPage) {
            // The first ten rows, answered twice: the second page adds no id.
            QJsonArray page;
            for (int i = 0; i < 10; ++i) {
                QJsonObject row = SyncFixture::siteRow(QStringLiteral("s%1").arg(i, 5, 10, QLatin1Char('0')));
                // The canned body is sent in place of a real query result, so it leaves out a
                // field that the refresh's select list does not name.
                row.remove(QStringLiteral("_section"));
                page.append(row);
            }
            // With status 200 this puts a fixed answer in front of the next two requests, whatever
            // id filter they carry.
            f->backend.failNext(QStringLiteral("/rest/v1/sites"), 200, 2, QJsonDocument(page).toJson(QJsonDocument::Compact));
        }
        if (staleLocal)
            SyncFixture::storeLocalSite(QStringLiteral("z-gone"));
        // From here the request log holds only what the refresh under test sends, which is what
        // pages is compared with.
        f->backend.clearReceivedRequests();

        LogCapture log;
        const RefreshResult result = awaitTask(refreshAndReconcile<Site>());
        QCOMPARE(result.whole, whole);
        QCOMPARE(f->pageRequests(QStringLiteral("sites")), pages);
        const QStringList local = SyncFixture::localSiteIds();
        QCOMPARE(local.size(), stored);
        // z-gone may be missing only if it was stored and the answer was both whole and not empty.
        // In the partial page row that gives true && !(true && true), so it must be gone.
        QCOMPARE(local.contains(QStringLiteral("z-gone")), staleLocal && !(whole && serverRows > 0));
        const QStringList refreshLines = log.lines().filter(QStringLiteral("[sync] refresh"));
        QCOMPARE(refreshLines, logLine.isEmpty() ? QStringList() : QStringList { logLine });
    }

    // With three rows and a cap of two, the first answer ends at s00001 and the second request
    // asks for ids greater than that. The limit stays at 1000 in both, and the single row of the
    // second page ends the fetch.
    void pagesAskForTheAdaptersColumnsByKeyset()
    {
        f->serveSites(3);
        f->backend.setMaxRows(2);
        f->backend.clearReceivedRequests();
        awaitTask(refreshAndReconcile<Site>());
        QList<QByteArray> queries;
        for (const ReceivedRequest &r : f->backend.receivedRequests()) {
            if (r.path == QStringLiteral("/rest/v1/sites"))
                queries.append(r.query);
        }
        const QByteArray select = "select=id,org_id,name,kind,province,town,address,latitude,longitude";
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(queries, (QList<QByteArray> { select + "&order=id.asc.nullslast&limit=1000", select + "&id=gt.s00001&order=id.asc.nullslast&limit=1000" }));
        // A whole-valued real arrives as 12 and converts.
        QCOMPARE(awaitTask(SyncFixture::repository().readAll<Site>()).front().latitude, std::optional<double>(12.0));
    }

    // Conversion covers every page before anything is stored. The 25 rows come as 10, 10 and 5,
    // and the bad s00022 sits in the last page, so the 20 good rows already fetched must not
    // appear and z-kept must not be deleted.
    void aRowThatDoesNotConvertStoresNothingOfTheType()
    {
        f->serveSites(25);
        QJsonObject bad = SyncFixture::siteRow(QStringLiteral("s00022"));
        // A number where the record expects text makes the conversion throw TypeFailure.
        bad.insert(QStringLiteral("name"), 7);
        f->backend.deleteRow(QStringLiteral("sites"), QStringLiteral("s00022"));
        f->backend.insertRow(QStringLiteral("sites"), bad);
        f->backend.setMaxRows(10);
        SyncFixture::storeLocalSite(QStringLiteral("z-kept"));
        QVERIFY_THROWS_EXCEPTION(TypeFailure, awaitTask(refreshAndReconcile<Site>()));
        QCOMPARE(SyncFixture::localSiteIds(), QStringList { QStringLiteral("z-kept") });
    }

    // A refresh must not undo work the server has not accepted. The mirror gets two queued rows,
    // one refused row and z-gone, which is neither and so is the one to be deleted.
    void unsentAndRefusedRowsSurvive()
    {
        VordaRepository &repo = SyncFixture::repository();
        const QString base = f->backend.baseUrl().toString();
        // A change the server could not take yet stays queued (503 is tried again later).
        SyncFixture::storeLocalSite(QStringLiteral("s00001"));
        SyncFixture::storeLocalSite(QStringLiteral("z-queued"));
        // One 503 for each of the two PATCH requests below.
        f->backend.failNext(QStringLiteral("/rest/v1/sites"), 503, 2);
        for (const QString &id : { QStringLiteral("s00001"), QStringLiteral("z-queued") }) {
            vorda::HttpRequest patch;
            patch.method = "PATCH";
            patch.url = QUrl(base + QStringLiteral("/rest/v1/sites?id=eq.") + id);
            patch.setHeader("apikey", TestBackend::publicKey().toUtf8());
            patch.body = R"({"name":"changed here"})";
            (void)awaitTask(repo.httpClient().send(patch));
        }
        // An insert the server refused.
        SyncFixture::storeLocalSite(QStringLiteral("z-refused"));
        vorda::HttpRequest post;
        post.method = "POST";
        post.url = QUrl(base + QStringLiteral("/rest/v1/sites"));
        post.setHeader("apikey", TestBackend::publicKey().toUtf8());
        // One refused request can name several rows: each id in the array gets its own entry,
        // which is why two are on record afterwards.
        post.body = R"([{"id":"z-refused"},{"id":"s00002"}])";
        f->backend.failNext(QStringLiteral("/rest/v1/sites"), 409);
        (void)awaitTask(repo.httpClient().send(post));
        QCOMPARE(repo.refusedWrites().refusedRows().value(QStringLiteral("sites")).size(), 2);
        SyncFixture::storeLocalSite(QStringLiteral("z-gone"));

        f->serveSites(3);
        const RefreshResult result = awaitTask(refreshAndReconcile<Site>());
        // s00001 and z-queued are both queued, but only z-queued is absent from the server's three
        // rows, hence 1.
        QCOMPARE(result.keptQueued, 1);
        const QStringList local = SyncFixture::localSiteIds();
        // The three server rows s00000 to s00002, plus z-queued and z-refused.
        QCOMPARE(local.size(), 5);
        for (const QString &id : { QStringLiteral("s00000"), QStringLiteral("s00002"), QStringLiteral("z-queued"), QStringLiteral("z-refused") })
            QVERIFY2(local.contains(id), qPrintable(id));
        QVERIFY(!local.contains(QStringLiteral("z-gone")));
        // The queued row keeps its local content.
        for (const Site &s : awaitTask(repo.readAll<Site>())) {
            if (s.id == QStringLiteral("s00001"))
                QCOMPARE(s.name, QStringLiteral("local"));
        }
        // The server returned s00002: its refused entry is gone, the other stays.
        QCOMPARE(repo.refusedWrites().refusedRows().value(QStringLiteral("sites")).keys(), QStringList { QStringLiteral("z-refused") });
    }

    // Ids come from the id=eq. filter of the URL and from the objects in the body, and only for a
    // URL that addresses the table itself. An array element without an id adds nothing, and a body
    // that is no object or array gives no ids instead of an error.
    void queuedRowIdsReadsUrlsAndBodies_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("ids");
        const QString base = QStringLiteral("https://x.example.org/rest/v1/");
        QTest::newRow("a PATCH by id") << base + QStringLiteral("qel_inspections?id=eq.i-1") << QString() << QStringList { QStringLiteral("i-1") };
        QTest::newRow("a POST of an array") << base + QStringLiteral("qel_inspections") << QStringLiteral(R"([{"id":"a"},{"id":"b"},{"x":1}])")
                                            << QStringList { QStringLiteral("a"), QStringLiteral("b") };
        // The path ends in the table's name, but a call under rpc/ is not a write to that table.
        QTest::newRow("a remote procedure") << base + QStringLiteral("rpc/qel_inspections") << QStringLiteral(R"({"id":"a"})") << QStringList();
        QTest::newRow("another table") << base + QStringLiteral("sites?id=eq.i-1") << QStringLiteral(R"({"id":"a"})") << QStringList();
        QTest::newRow("a body that is not JSON") << base + QStringLiteral("qel_inspections") << QStringLiteral("id=a") << QStringList();
        QTest::newRow("a number") << base + QStringLiteral("qel_inspections") << QStringLiteral("12") << QStringList();
    }
    void queuedRowIdsReadsUrlsAndBodies()
    {
        QFETCH(QString, url);
        QFETCH(QString, body);
        QFETCH(QStringList, ids);
        SqlResult rows;
        rows.columns = QStringList { QStringLiteral("id"), QStringLiteral("url"), QStringLiteral("body") };
        // A null QString stands for a request without a body and becomes an SQL null, not an empty
        // text.
        rows.rows.push_back({ SqlValue::integer(1), SqlValue::text(url), body.isNull() ? SqlValue() : SqlValue::text(body) });
        QStringList got = queuedRowIds(rows, QStringLiteral("qel_inspections")).values();
        // Order is no part of the check; the expected ids are listed in ascending order.
        got.sort();
        QCOMPARE(got, ids);
    }

    // A queue table without the url and body columns must raise an error. An empty set would read
    // as nothing unsent, and the refresh would then delete or overwrite rows that still wait in
    // the queue.
    void aQueueOfAnotherShapeFailsTheRefresh()
    {
        SqlResult rows;
        rows.columns = QStringList { QStringLiteral("id"), QStringLiteral("address") };
        rows.rows.push_back({ SqlValue::integer(1), SqlValue::text(QStringLiteral("x")) });
        try {
            (void)queuedRowIds(rows, QStringLiteral("sites"));
            QFAIL("no error");
        } catch (const StateError &e) {
            QVERIFY(e.sentence().contains(QStringLiteral("(id, address). Until queuedRowIds is taught the new shape it cannot see what is unsent.")));
        }
    }

    // Fetched rows are compared with the mirror before they are written: after one rename among 40
    // rows, one is written and 39 are counted as unchanged.
    void anUnchangedAnswerWritesNothing()
    {
        f->serveSites(40);
        QCOMPARE(awaitTask(refreshAndReconcile<Site>()).written, 40);
        f->backend.updateRows(QStringLiteral("sites"), QStringLiteral("s00007"), QJsonObject { { QStringLiteral("name"), QStringLiteral("renamed") } });
        const RefreshResult again = awaitTask(refreshAndReconcile<Site>());
        QCOMPARE(again.written, 1);
        QCOMPARE(again.unchanged, 39);
    }

    void aWipeFailsEveryRefreshAskedForBeforeItAndKeepsTheirRowsOut()
    {
        f->serveSites(30);
        // The delay keeps the first refresh in its fetch long enough for the wipe to fall into it.
        f->backend.setLatency(50);
        bool fetching = false;
        bool waiting = false;
        std::exception_ptr fetchingError;
        std::exception_ptr waitingError;
        refreshSites(&fetching, &fetchingError);
        // Asked for before the wipe, its turn comes only after it.
        refreshSites(&waiting, &waitingError);
        // The wipe must come after the first page request, or no refresh would be under way when
        // it happens.
        QTRY_VERIFY(f->pageRequests(QStringLiteral("sites")) >= 1);
        awaitTask(VordaRepository::wipeLocalMirror());
        QTRY_VERIFY(fetching && waiting);
        for (const std::exception_ptr &error : { fetchingError, waitingError }) {
            QVERIFY_THROWS_EXCEPTION(MirrorWipedError, std::rethrow_exception(error));
        }
        QCOMPARE(SyncFixture::localSiteIds(), QStringList());
        // What is asked for after the wipe belongs to the new mirror.
        QCOMPARE(awaitTask(refreshAndReconcile<Site>()).written, 30);
    }

    // If the older answer were stored last, s00001 would come back and s00009 would be missing.
    void overlappingRefreshesOfOneTypeEndWithTheNewerAnswer()
    {
        f->serveSites(3);
        SyncFixture::storeLocalSite(QStringLiteral("s00001"));
        f->backend.clearReceivedRequests();
        bool firstDone = false;
        bool secondDone = false;
        // One slot serves both refreshes: only a failure writes to it, so it stays null only if
        // both went well.
        std::exception_ptr error;
        refreshSites(&firstDone, &error);
        // The first has its answer; the server changes; a second refresh comes meanwhile.
        QTRY_VERIFY(f->pageRequests(QStringLiteral("sites")) >= 1);
        f->backend.deleteRow(QStringLiteral("sites"), QStringLiteral("s00001"));
        f->backend.insertRow(QStringLiteral("sites"), SyncFixture::siteRow(QStringLiteral("s00009")));
        refreshSites(&secondDone, &error);
        QTRY_VERIFY(firstDone && secondDone);
        QVERIFY(!error);
        QCOMPARE(SyncFixture::localSiteIds(), (QStringList { QStringLiteral("s00000"), QStringLiteral("s00002"), QStringLiteral("s00009") }));
    }
};

// A QCoreApplication is enough here, as the tests need an event loop but no window. The moc file
// is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(RefreshAndReconcileTest)
#include "refresh_and_reconcile_test.moc"
