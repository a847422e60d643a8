/*
 * Checks how a REST write is read for its table and row ids, how refused writes are kept as JSON
 * maps in the preferences, and how the install id is made and stored. Requests are built by hand
 * and passed straight to the code under test along with a status. Tests that need preferences make
 * their own MemoryPreferenceStore, so no state passes from one to the next. Results are checked
 * both in memory and as the exact text saved under the key, and LogCapture shows which failures
 * are logged instead of thrown.
 */
#include "preference_store.h"
#include "store/install_id.h"
#include "store/refused_writes.h"
#include "store/rest_write.h"
#include "vorda_log.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

using namespace vorda;

namespace {

HttpRequest request(const QByteArray &method, const QString &url, const QByteArray &body = {})
{
    HttpRequest r;
    r.method = method;
    r.url = QUrl(url);
    r.body = body;
    return r;
}

// A key that was never written gives a null QString. QCOMPARE takes null and empty strings as
// equal, so comparing with QString() means "nothing saved", but would also pass for a saved empty
// text.
QString stored(const MemoryPreferenceStore &prefs, const char *key)
{
    const auto it = prefs.values().find(QString::fromLatin1(key));
    return it == prefs.values().end() ? QString() : it->second;
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data. QFETCH finds a
// column by name and type, so a renamed or retyped column must change in both places.
class RefusedWritesTest : public QObject
{
    Q_OBJECT

private slots:
    void restTableOf_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("table");
        QTest::newRow("table") << QStringLiteral("http://h/rest/v1/qel_inspections?id=eq.1") << QStringLiteral("qel_inspections");
        // The rest/v1 pair may follow a path of the base address: /api/rest/v1/sites still gives
        // sites.
        QTest::newRow("base with its own path") << QStringLiteral("http://h/api/rest/v1/sites") << QStringLiteral("sites");
        // The segment after v1 is rpc here, which must not be taken for a table of that name.
        QTest::newRow("remote procedure") << QStringLiteral("http://h/rest/v1/rpc/qel_scan") << QString();
        QTest::newRow("no third segment") << QStringLiteral("http://h/rest/v1") << QString();
        QTest::newRow("not v1") << QStringLiteral("http://h/rest/v2/sites") << QString();
        QTest::newRow("storage") << QStringLiteral("http://h/storage/v1/object/b/p") << QString();
    }
    void restTableOf()
    {
        QFETCH(QString, url);
        QFETCH(QString, table);
        // value_or folds "no table" into an empty string, which is what the empty cells of the
        // table column expect.
        QCOMPARE(RestWrite::tableOf(QUrl(url)).value_or(QString()), table);
    }

    void bodyRowIds_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("object") << QByteArray(R"({"id":"a","n":1})") << QStringList { QStringLiteral("a") };
        QTest::newRow("list of two") << QByteArray(R"([{"id":"a"},{"id":"b"}])") << QStringList { QStringLiteral("a"), QStringLiteral("b") };
        // The id 7 is skipped, not turned into the text "7", and the entries after it still count.
        QTest::newRow("id not a text") << QByteArray(R"([{"id":7},{"id":"b"}])") << QStringList { QStringLiteral("b") };
        QTest::newRow("not JSON") << QByteArray("id=a") << QStringList {};
        QTest::newRow("empty") << QByteArray() << QStringList {};
        QTest::newRow("a number") << QByteArray("12") << QStringList {};
    }
    void bodyRowIds()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        QCOMPARE(RestWrite::bodyRowIds(body), ids);
    }

    // What the write queue keeps in order: the rows named, or none when a write may touch
    // rows the request does not name.
    void touchedRowIds_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("ids"); // "-": cannot be told
        const QString t = QStringLiteral("http://h/rest/v1/sites");
        QTest::newRow("PATCH by id") << QByteArray("PATCH") << t + QStringLiteral("?id=eq.a") << QByteArray(R"({"name":"x"})") << QStringLiteral("a");
        // A second condition can only narrow the match, so no row other than a can be touched.
        QTest::newRow("PATCH by id and more") << QByteArray("PATCH") << t + QStringLiteral("?id=eq.a&kind=eq.m") << QByteArray("{}") << QStringLiteral("a");
        // The filter picks the rows of a PATCH, not the body: kind=eq.m may match many rows, so
        // the id in the body proves nothing.
        QTest::newRow("PATCH by another column") << QByteArray("PATCH") << t + QStringLiteral("?kind=eq.m") << QByteArray(R"({"id":"a"})")
                                                 << QStringLiteral("-");
        QTest::newRow("PATCH by several ids") << QByteArray("PATCH") << t + QStringLiteral("?id=in.(a,b)") << QByteArray("{}") << QStringLiteral("-");
        QTest::newRow("DELETE by id") << QByteArray("DELETE") << t + QStringLiteral("?id=eq.a") << QByteArray() << QStringLiteral("a");
        QTest::newRow("DELETE everything") << QByteArray("DELETE") << t << QByteArray() << QStringLiteral("-");
        QTest::newRow("POST of two") << QByteArray("POST") << t << QByteArray(R"([{"id":"a"},{"id":"b"}])") << QStringLiteral("a,b");
        // One entry without an id makes the whole answer unknown, whereas bodyRowIds just skips an
        // entry whose id is not a text. A partial list would hide a row that the write touches.
        QTest::newRow("POST, one without id") << QByteArray("POST") << t << QByteArray(R"([{"id":"a"},{"name":"b"}])") << QStringLiteral("-");
        // An empty list of rows counts as unknown too, not as a known list of none.
        QTest::newRow("POST of nothing") << QByteArray("POST") << t << QByteArray("[]") << QStringLiteral("-");
        QTest::newRow("PUT by id") << QByteArray("PUT") << t + QStringLiteral("?id=eq.a") << QByteArray(R"({"id":"a"})") << QStringLiteral("a");
    }
    void touchedRowIds()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, url);
        QFETCH(QByteArray, body);
        QFETCH(QString, ids);
        const std::optional<QStringList> touched = RestWrite::touchedRowIds(method, QUrl(url), body);
        // An empty list would join to "", which differs from "-", so a known but empty answer
        // cannot pass for an unknown one. The join also fixes the order of the ids.
        QCOMPARE(touched ? touched->join(QLatin1Char(',')) : QStringLiteral("-"), ids);
    }

    void recordRefusedWrite_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("changes");
        const QString none = QStringLiteral("{}");
        // A refused PATCH goes into the changes map under the id from the filter; its body names
        // no id.
        QTest::newRow("PATCH eq id") << QByteArray("PATCH") << QStringLiteral("http://h/rest/v1/qel_inspections?id=eq.i-1") << QByteArray(R"({"note":"x"})")
                                     << none << QStringLiteral(R"({"qel_inspections":{"i-1":409}})");
        // A refused POST goes into the rows map, with one entry for each id in the body.
        QTest::newRow("POST of two rows") << QByteArray("POST") << QStringLiteral("http://h/rest/v1/sites") << QByteArray(R"([{"id":"a"},{"id":"b"}])")
                                          << QStringLiteral(R"({"sites":{"a":409,"b":409}})") << none;
        QTest::newRow("PATCH without eq") << QByteArray("PATCH") << QStringLiteral("http://h/rest/v1/sites?id=gt.a") << QByteArray("{}") << none << none;
        // An eq with nothing after it must not leave an entry under an empty id.
        QTest::newRow("PATCH with empty eq") << QByteArray("PATCH") << QStringLiteral("http://h/rest/v1/sites?id=eq.") << QByteArray("{}") << none << none;
        // A refused DELETE leaves no record, although touchedRowIds can name its row.
        QTest::newRow("DELETE") << QByteArray("DELETE") << QStringLiteral("http://h/rest/v1/sites?id=eq.a") << QByteArray() << none << none;
        QTest::newRow("remote procedure") << QByteArray("POST") << QStringLiteral("http://h/rest/v1/rpc/qel_scan") << QByteArray(R"({"id":"a"})") << none
                                          << none;
    }
    void recordRefusedWrite()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, url);
        QFETCH(QByteArray, body);
        QFETCH(QString, rows);
        QFETCH(QString, changes);
        MemoryPreferenceStore prefs;
        RefusedWrites refused(prefs);
        QStringList told;
        refused.setChangedHook([&told](const QString &table) {
            told.append(table);
        });
        refused.recordRefusedWrite(request(method, url, body), 409);
        // A record saves both maps, so the untouched one is expected as the text {}. When nothing
        // is recorded, neither key is written and both read back as empty.
        const bool recorded = rows != QStringLiteral("{}") || changes != QStringLiteral("{}");
        // The hook runs once per recorded request, not once per row: the POST of a and b still
        // tells one table.
        QCOMPARE(told.size(), recorded ? 1 : 0);
        QCOMPARE(stored(prefs, RefusedWrites::rowsKey), recorded ? rows : QString());
        QCOMPARE(stored(prefs, RefusedWrites::changesKey), recorded ? changes : QString());
        // The bools count as 0 or 1. The POST of two rows gives 2 * 1 + 0 = 2, the recorded PATCH
        // gives 0 + 1 = 1, and a request that is not recorded gives 0. So count() spans both maps.
        QCOMPARE(refused.count(), int(RestWrite::bodyRowIds(body).size() * (method == "POST" && recorded) + (method == "PATCH" && recorded)));
    }

    void loadRefusedWrites_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("changes");
        QTest::addColumn<int>("loadedRows");
        QTest::addColumn<int>("loadedChanges");
        QTest::addColumn<QString>("logged");
        QTest::newRow("both") << QStringLiteral(R"({"sites":{"a":409},"empty":{}})") << QStringLiteral(R"({"t":{"b":403}})") << 1 << 1 << QString();
        // The rows are read first and a failure there ends the load: the changes are well formed,
        // yet none are loaded.
        QTest::newRow("status not whole") << QStringLiteral(R"({"sites":{"a":409.5}})") << QStringLiteral(R"({"t":{"b":403}})") << 0 << 0
                                          << QStringLiteral("reading refused rows: vorda.refused: the status of a in sites is not a whole number");
        // The other way round, rows already read stay loaded when the changes turn out broken.
        QTest::newRow("changes broken") << QStringLiteral(R"({"sites":{"a":409}})") << QStringLiteral("[1]") << 1 << 0
                                        << QStringLiteral("reading refused rows: vorda.refusedChanges is not a JSON object");
        // The null rows text leaves that key unwritten. Only the changes are reported, so a
        // missing key is no error.
        QTest::newRow("status a text") << QString() << QStringLiteral(R"({"t":{"b":"403"}})") << 0 << 0
                                       << QStringLiteral("reading refused rows: vorda.refusedChanges: the status of b in t is not a whole number");
    }
    void loadRefusedWrites()
    {
        QFETCH(QString, rows);
        QFETCH(QString, changes);
        QFETCH(int, loadedRows);
        QFETCH(int, loadedChanges);
        QFETCH(QString, logged);
        MemoryPreferenceStore prefs;
        if (!rows.isNull())
            prefs.write(QString::fromLatin1(RefusedWrites::rowsKey), rows);
        prefs.write(QString::fromLatin1(RefusedWrites::changesKey), changes);
        RefusedWrites refused(prefs);
        LogCapture log;
        refused.loadRefusedWrites();
        // value() gives an empty map for a table that is not there, so 0 covers both a missing
        // table and an empty one.
        QCOMPARE(refused.refusedRows().value(QStringLiteral("sites")).size(), loadedRows);
        QCOMPARE(refused.refusedChanges().value(QStringLiteral("t")).size(), loadedChanges);
        QCOMPARE(log.lines(), logged.isEmpty() ? QStringList {} : QStringList { logged });
        if (logged.isEmpty())
            QVERIFY(refused.refusedRows().contains(QStringLiteral("empty"))); // an emptied table stays as {}
    }

    void pruneKeepsChangesAndSavesOnlyOnChange()
    {
        MemoryPreferenceStore prefs;
        RefusedWrites refused(prefs);
        refused.recordRefusedWrite(request("POST", QStringLiteral("http://h/rest/v1/sites"), R"([{"id":"a"},{"id":"b"}])"), 409);
        // Row a now stands in both maps, 409 among the rows and 403 among the changes, so the
        // pruning below can show that it clears only the first.
        refused.recordRefusedWrite(request("PATCH", QStringLiteral("http://h/rest/v1/sites?id=eq.a"), "{}"), 403);
        prefs.setFailing(true); // a save would log; pruning ids not on record must not save
        LogCapture log;
        refused.pruneRefusedRows(QStringLiteral("sites"), { QStringLiteral("zzz") });
        QVERIFY(log.lines().isEmpty());
        // Saving must work again here, because the result of the next prune is read back from the
        // store.
        prefs.setFailing(false);
        refused.pruneRefusedRows(QStringLiteral("sites"), { QStringLiteral("a"), QStringLiteral("b") });
        QCOMPARE(stored(prefs, RefusedWrites::rowsKey), QStringLiteral(R"({"sites":{}})"));
        QCOMPARE(stored(prefs, RefusedWrites::changesKey), QStringLiteral(R"({"sites":{"a":403}})"));
    }

    // The record is kept in memory even if the store refuses it, and the error is logged without
    // reaching the caller.
    void aFailedSaveIsLoggedAndKeepsTheMaps()
    {
        MemoryPreferenceStore prefs;
        prefs.setFailing(true);
        RefusedWrites refused(prefs);
        LogCapture log;
        refused.recordRefusedWrite(request("POST", QStringLiteral("http://h/rest/v1/sites"), R"({"id":"a"})"), 409);
        QCOMPARE(refused.count(), 1);
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().front().startsWith(QStringLiteral("keeping refused rows: ")));
    }

    void installIdIsMadeOnceAndKept()
    {
        MemoryPreferenceStore prefs;
        const QString first = InstallId::installId(prefs);
        // The third group must start with 4, the version, and the fourth with 8, 9, a or b, the
        // variant of a random UUID.
        static const QRegularExpression form(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        QVERIFY2(form.match(first).hasMatch(), qPrintable(first));
        QCOMPARE(stored(prefs, InstallId::key), first);
        QCOMPARE(InstallId::installId(prefs), first);
        QVERIFY(InstallId::newInstallId() != first);
        // Whatever stands under the key is used as it is.
        prefs.write(QString::fromLatin1(InstallId::key), QStringLiteral("not an id"));
        QCOMPARE(InstallId::installId(prefs), QStringLiteral("not an id"));
    }

    void installIdSetsTheVersionAndVariantBits()
    {
        // All ones show that bits are cleared: byte 6 goes from ff to 4f and byte 8 from ff to bf.
        // All zeros show that bits are set: 00 becomes 40 and 80. Either input alone would miss
        // half of the masking.
        QCOMPARE(InstallId::format(QByteArray(16, '\xff')), QStringLiteral("ffffffff-ffff-4fff-bfff-ffffffffffff"));
        QCOMPARE(InstallId::format(QByteArray(16, '\0')), QStringLiteral("00000000-0000-4000-8000-000000000000"));
    }

    // Unlike a refused write, this error reaches the caller, who would otherwise hold an id that
    // was never stored and would differ at the next call.
    void aFailedInstallIdWriteFails()
    {
        MemoryPreferenceStore prefs;
        prefs.setFailing(true);
        QVERIFY_THROWS_EXCEPTION(PreferenceError, InstallId::installId(prefs));
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(RefusedWritesTest)
#include "refused_writes_test.moc"
