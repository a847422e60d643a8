/*
 * Tests the queue that keeps table writes in a local database until the server has answered for
 * good. A write goes from WriteQueueClient into the queue and from there through
 * AuthorizingHttpClient, which sets the current token, to a real HTTP client and the test backend.
 * Depending on the answer the row is deleted, kept for another try, or deleted and recorded as
 * refused. Stack builds this chain for each test and can close and reopen it over the same file,
 * and TestClock drives the timed passes. Faults are set on the backend before the request they
 * should hit.
 */
#include "await_task.h"
#include "clock.h"
#include "demo_users.h"
#include "http/nam_http_client.h"
#include "preference_store.h"
#include "store/authorizing_http_client.h"
#include "store/local_database_factory.h"
#include "store/refused_writes.h"
#include "store/write_queue.h"
#include "store/write_queue_client.h"
#include "test_backend.h"
#include "vorda_log.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace vorda;
using vorda::testing::awaitTask;
using vorda::testing::TestBackend;

namespace {

const QString kCategories = QStringLiteral("/rest/v1/product_categories");
const QString kSites = QStringLiteral("/rest/v1/sites");

// What the refusal hook reported in one call, kept so that tests can check how often it ran and
// with what.
struct Refusal {
    QByteArray method;
    QString address;
    int status;
};

// The queue over a real client against the test backend, as configure stacks it.
struct Stack {
    // Members are built from top to bottom and destroyed in reverse, and later ones refer to
    // earlier ones. The client thus goes before the queue, the queue before the database, and the
    // folder last, once the files in it are closed.
    QTemporaryDir dir;
    TestBackend backend;
    bool started = backend.start(); // before the clients below take its address
    TestClock clock;
    NamHttpClient nam;
    MemoryPreferenceStore prefs;
    RefusedWrites refused { prefs };
    // The client asks for it through the function below at the time it needs it, so a test signs
    // in or changes the token by assigning here, with no need to rebuild the chain.
    std::optional<QString> token;
    AuthorizingHttpClient authorizing { nam,
        [this] {
            return token;
        },
        refused, backend.baseUrl(), TestBackend::publicKey() };
    std::shared_ptr<Database> db;
    std::unique_ptr<WriteQueue> queue;
    std::unique_ptr<WriteQueueClient> client;
    QList<Refusal> refusals;

    Stack()
    {
        // The hook and the token function both hold this object's address, so a Stack has to stay
        // where it was built.
        authorizing.setRefusalHook([this](const QByteArray &m, const QString &a, int s) {
            refusals.append({ m, a, s });
        });
        open();
    }
    QString queuePath() const
    {
        return dir.filePath(QStringLiteral("vorda_devl_queue.sqlite"));
    }
    // The order matters: the table must exist before its rows can be unlocked, and rows locked by
    // an earlier process must be free before the new client puts writes behind them.
    void open()
    {
        db = awaitTask(LocalDatabaseFactory::create().openDatabase(queuePath()));
        queue = std::make_unique<WriteQueue>(db, authorizing, clock);
        awaitTask(queue->ensureTable());
        awaitTask(queue->unlockRowsLeftLocked());
        client = std::make_unique<WriteQueueClient>(*queue, authorizing, backend.baseUrl());
    }
    // The process ends and starts again: only the file stays.
    void restart()
    {
        // Released from the user to the used: the client works on the queue, and the queue holds
        // the database. The old connection has to be gone before open() takes the same file.
        client.reset();
        queue.reset();
        db.reset();
        open();
    }
    QString url(const QString &path) const
    {
        return backend.baseUrl().toString() + path;
    }
    HttpRequest request(const QByteArray &method, const QString &path, const QByteArray &body = {}) const
    {
        HttpRequest r;
        r.method = method;
        r.url = QUrl(url(path));
        r.body = body;
        r.setHeader("apikey", TestBackend::publicKey().toUtf8());
        // The token is read when the request is built. Without a session the public key takes its
        // place, so the header is there either way.
        r.setHeader("Authorization", "Bearer " + token.value_or(TestBackend::publicKey()).toUtf8());
        r.setHeader("Content-Type", "application/json");
        return r;
    }
    // Goes straight through the plain HTTP client, past the queue and the token stamping, and
    // without an Authorization header, as there is no session yet. An answer without a token gives
    // an empty string.
    QString signIn()
    {
        HttpRequest r = request("POST", QStringLiteral("/auth/v1/token?grant_type=password"),
            QJsonDocument(QJsonObject { { QStringLiteral("email"), QString::fromLatin1(vorda::testing::demo::inspectorEmail) },
                              { QStringLiteral("password"), QString::fromLatin1(vorda::testing::demo::password) } })
                .toJson());
        r.removeHeader("Authorization");
        const HttpResponse answer = awaitTask(nam.send(r));
        return QJsonDocument::fromJson(answer.body).object().value(QStringLiteral("access_token")).toString();
    }
    // Sends one new category through the queue client and waits for the answer the caller would
    // get. The position also makes the name: position 2 gives "Category 2".
    HttpResponse sendCategory(const QString &id, int position)
    {
        const QByteArray body = QJsonDocument(
            QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("name"), QStringLiteral("Category %1").arg(position) }, { QStringLiteral("depth"), 0 },
                { QStringLiteral("position"),
                    position } }).toJson(QJsonDocument::Compact);
        return awaitTask(client->send(request("POST", kCategories, body)));
    }
    SqlResult rows()
    {
        return awaitTask(queue->queuedRequests());
    }
    // The path is compared without the query, so a PATCH to "?id=eq.r" is found under the plain
    // table path, beside the POST requests to it.
    QList<testing::ReceivedRequest> received(const QString &path) const
    {
        QList<testing::ReceivedRequest> out;
        for (const auto &r : backend.receivedRequests()) {
            if (r.path == path)
                out.append(r);
        }
        return out;
    }
};

// The column is found by name, so the tests do not depend on the order of columns in the table.
qint64 column(const SqlResult &result, std::size_t row, const char *name)
{
    return result.rows.at(row).at(result.columnIndex(QString::fromLatin1(name))).asInteger();
}

} // namespace

class WriteQueueTest : public QObject
{
    Q_OBJECT

private slots:
    void queuedWritesSurviveARestartAndGoOutInOrderWithTheCurrentToken()
    {
        Stack s;
        s.token = s.signIn();
        QVERIFY(!s.token->isEmpty());
        // The fault lasts for three requests, one for each category. The writes concern different
        // rows, so none waits behind another and each is tried once.
        s.backend.failNext(kCategories, 503, 3);
        LogCapture log;
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(s.sendCategory(QStringLiteral("cat-%1").arg(i), i).status, 503);
        QVERIFY(log.contains(QStringLiteral("sync queue reattempt (503): POST %1").arg(s.url(kCategories))));
        SqlResult queued = s.rows();
        QCOMPARE(queued.rows.size(), std::size_t(3));
        QCOMPARE(column(queued, 0, "locked"), 0);
        QCOMPARE(column(queued, 0, "attempts"), 1);

        // The process dies while the first row is being sent.
        awaitTask(s.db->execute(QStringLiteral("UPDATE write_queue SET locked = 1 WHERE id = ?"), { SqlValue::integer(column(queued, 0, "id")) }));
        s.restart();
        queued = s.rows();
        QCOMPARE(queued.rows.size(), std::size_t(3));
        for (std::size_t i = 0; i < 3; ++i)
            QCOMPARE(column(queued, i, "locked"), 0);

        const QString fresh = s.signIn();
        // If both sign-ins gave the same token, the header check below could not tell a stored
        // token from a current one.
        QVERIFY(fresh != *s.token);
        s.token = fresh;
        s.backend.clearReceivedRequests();
        for (int i = 0; i < 3; ++i)
            QVERIFY(awaitTask(s.queue->processNext()));
        // False means that no row was left to send.
        QVERIFY(!awaitTask(s.queue->processNext()));

        const auto sent = s.received(kCategories);
        QCOMPARE(sent.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(QJsonDocument::fromJson(sent[i].body).object().value(QStringLiteral("id")).toString(), QStringLiteral("cat-%1").arg(i + 1));
            // The rows were queued under the old token. They go out with the new one because it is
            // set when a row is sent, not when it is stored.
            QCOMPARE(sent[i].headers.value("authorization"), "Bearer " + fresh.toUtf8());
            QCOMPARE(sent[i].headers.value("apikey"), TestBackend::publicKey().toUtf8());
        }
        QCOMPARE(s.rows().rows.size(), std::size_t(0));
        // At least three, since the backend may have categories of its own.
        QCOMPARE(s.backend.rows(QStringLiteral("product_categories")).size() >= 3, true);
    }

    void thePeriodicPassSendsOneRowEvery5Seconds()
    {
        Stack s;
        s.token = s.signIn();
        s.backend.failNext(kCategories, 503, 2);
        s.sendCategory(QStringLiteral("a"), 1);
        s.sendCategory(QStringLiteral("b"), 2);
        s.backend.clearReceivedRequests();
        s.queue->start();
        s.clock.advance(4999);
        // Gives a request that was started too early the chance to go out, so that the zero below
        // means something.
        QCoreApplication::processEvents();
        QCOMPARE(s.received(kCategories).size(), 0);
        s.clock.advance(1);
        // The timer starts the pass, but the request and the deletion of its row need the event
        // loop, so both checks wait for their result.
        QTRY_COMPARE(s.received(kCategories).size(), 1);
        QTRY_COMPARE(s.rows().rows.size(), std::size_t(1));
        // The second row has to wait a full interval: one pass sends one row, even when more are
        // queued.
        s.clock.advance(5000);
        QTRY_COMPARE(s.received(kCategories).size(), 2);
        QTRY_COMPARE(s.rows().rows.size(), std::size_t(0));
        s.queue->stop();
        QVERIFY(!s.queue->isRunning());
    }

    void theAnswerDecidesWhatHappensToTheRow_data()
    {
        QTest::addColumn<int>("status"); // 0: no fault, the server's own answer
        QTest::addColumn<bool>("stays");
        QTest::addColumn<bool>("refused");
        QTest::newRow("created") << 0 << false << false;
        QTest::newRow("503 stays") << 503 << true << false;
        QTest::newRow("500 stays, not reported") << 500 << true << false;
        QTest::newRow("401 stays, not reported") << 401 << true << false;
        QTest::newRow("408 stays, not reported") << 408 << true << false;
        QTest::newRow("429 stays, not reported") << 429 << true << false;
        // Statuses a proxy in front of the backend gives, and ones nobody expects.
        QTest::newRow("501 stays") << 501 << true << false;
        QTest::newRow("505 stays") << 505 << true << false;
        QTest::newRow("507 stays") << 507 << true << false;
        QTest::newRow("520 stays") << 520 << true << false;
        QTest::newRow("599 stays") << 599 << true << false;
        QTest::newRow("302 stays") << 302 << true << false;
        // These two are final answers: trying again would bring the same one, so the row leaves
        // the queue and the write is recorded as refused.
        QTest::newRow("403 leaves, refused") << 403 << false << true;
        QTest::newRow("409 leaves, refused") << 409 << false << true;
    }
    void theAnswerDecidesWhatHappensToTheRow()
    {
        QFETCH(int, status);
        QFETCH(bool, stays);
        QFETCH(bool, refused);
        Stack s;
        s.token = s.signIn();
        if (status)
            s.backend.failNext(kCategories, status);
        LogCapture log;
        const HttpResponse answer = s.sendCategory(QStringLiteral("r1"), 1);
        QCOMPARE(answer.status, status ? status : 201);
        QCOMPARE(s.rows().rows.size(), std::size_t(stays ? 1 : 0));
        // Refusals are stored by table and then by row id, with the status as value. A missing
        // entry reads as 0, which is what the rows without a refusal expect.
        QCOMPARE(s.refused.refusedRows().value(QStringLiteral("product_categories")).value(QStringLiteral("r1")), refused ? status : 0);
        QCOMPARE(s.refusals.size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(s.refusals.front().method, QByteArray("POST"));
            QCOMPARE(s.refusals.front().address, s.url(kCategories));
            QCOMPARE(s.refusals.front().status, status);
        }
        if (!stays)
            return;
        // Nothing goes quietly: the try is told, and the next pass gets the write through.
        QVERIFY(log.contains(QStringLiteral("sync queue reattempt (%1): POST %2").arg(status).arg(s.url(kCategories))));
        // The fault was set for a single request, so this pass reaches the server's own answer.
        QVERIFY(awaitTask(s.queue->processNext()));
        QCOMPARE(s.rows().rows.size(), std::size_t(0));
        bool landed = false;
        for (const QJsonObject &row : s.backend.rows(QStringLiteral("product_categories")))
            landed = landed || row.value(QStringLiteral("id")).toString() == QStringLiteral("r1");
        QVERIFY(landed);
    }

    void writesOfOneRowKeepTheirOrderWhileOtherRowsPassAFailingOne()
    {
        Stack s;
        s.token = s.signIn();
        QCOMPARE(s.sendCategory(QStringLiteral("r"), 0).status, 201);
        const QString row = kCategories + QStringLiteral("?id=eq.r");
        const auto rename = [&s, &row](const char *name) {
            const QByteArray body = QJsonDocument(QJsonObject { { QStringLiteral("name"), QString::fromLatin1(name) } }).toJson(QJsonDocument::Compact);
            return awaitTask(s.client->send(s.request("PATCH", row, body))).status;
        };
        // A row of another table that the server turns down for good, queued first.
        s.backend.failNext(kSites, 503, 1000);
        // This row is the oldest in the queue and fails throughout the test, so it would block the
        // others if the queue held strictly to its order.
        QCOMPARE(awaitTask(s.client->send(s.request("PATCH", kSites + QStringLiteral("?id=eq.site-1"), R"({"name":"x"})"))).status, 503);
        s.backend.failNext(kCategories, 503);
        QCOMPARE(rename("first"), 503);
        s.backend.clearReceivedRequests();
        // The newer write of the same row waits behind the older one; another row goes at once.
        QCOMPARE(rename("second"), WriteQueue::notSentStatus);
        QCOMPARE(s.sendCategory(QStringLiteral("other"), 1).status, 201);
        QCOMPARE(s.received(kCategories).size(), 1);
        // The write to the site, "first" and "second". The category "other" has already been sent
        // and its row deleted.
        QCOMPARE(s.rows().rows.size(), std::size_t(3));

        // The queue's timer is not running here, so the passes are called by hand and the clock is
        // moved one interval for each. The two renames take two of the four passes, which leaves
        // the others for the site's row.
        for (int pass = 0; pass < 4; ++pass) {
            s.clock.advance(WriteQueue::intervalMs);
            QVERIFY(awaitTask(s.queue->processNext()));
        }
        QStringList names;
        for (const auto &r : s.received(kCategories)) {
            if (r.method == "PATCH")
                names.append(QJsonDocument::fromJson(r.body).object().value(QStringLiteral("name")).toString());
        }
        QCOMPARE(names, (QStringList { QStringLiteral("first"), QStringLiteral("second") }));
        QString stored;
        for (const QJsonObject &r : s.backend.rows(QStringLiteral("product_categories"))) {
            if (r.value(QStringLiteral("id")).toString() == QStringLiteral("r"))
                stored = r.value(QStringLiteral("name")).toString();
        }
        // Had the renames gone out the other way round, the server would now hold "first".
        QCOMPARE(stored, QStringLiteral("second"));
        // Only the write the server keeps turning down is left.
        const SqlResult left = s.rows();
        QCOMPARE(left.rows.size(), std::size_t(1));
        QVERIFY(left.rows.front().at(left.columnIndex(QStringLiteral("url"))).asText().contains(kSites));
    }

    void aWriteBehindOneOnItsWayGoesRightAfterItsAnswer()
    {
        Stack s;
        s.token = s.signIn();
        QCOMPARE(s.sendCategory(QStringLiteral("r"), 0).status, 201);
        // The delay keeps the first write on its way while the second one is handed over.
        s.backend.setLatency(100);
        s.backend.clearReceivedRequests();
        const QString row = kCategories + QStringLiteral("?id=eq.r");
        auto first = s.client->send(s.request("PATCH", row, R"({"name":"first"})"));
        auto second = s.client->send(s.request("PATCH", row, R"({"name":"second"})"));
        // The older write does not fail here, so the second is sent as soon as that answer is in
        // and its caller gets the server's 204, not the status for a write that was put off.
        QCOMPARE(awaitTask(std::move(second)).status, 204);
        QCOMPARE(awaitTask(std::move(first)).status, 204);
        const auto sent = s.received(kCategories);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(QJsonDocument::fromJson(sent[0].body).object().value(QStringLiteral("name")).toString(), QStringLiteral("first"));
        QCOMPARE(QJsonDocument::fromJson(sent[1].body).object().value(QStringLiteral("name")).toString(), QStringLiteral("second"));
        QCOMPARE(s.rows().rows.size(), std::size_t(0));
    }

    void aRefusalThatArrivesAfterAWipeIsNotRecorded()
    {
        Stack s;
        s.token = s.signIn();
        s.backend.failNext(kCategories, 409);
        const QByteArray body = R"({"id":"late","name":"x","depth":0,"position":1})";
        // Sent past the queue, straight through the client that records refusals. The task starts
        // at the call, so the request is under way before the records are cleared.
        auto sending = s.authorizing.send(s.request("POST", kCategories, body)); // on its way
        s.refused.clear(); // the sign-out wipe
        // The caller still gets the true answer. What must not happen is that a write from before
        // the clearing is recorded, or reported through the hook, after it.
        QCOMPARE(awaitTask(std::move(sending)).status, 409);
        QCOMPARE(s.refused.count(), 0);
        QCOMPARE(s.refusals.size(), 0);
    }

    // Just writes to tables are queued. Procedures, storage, sign-in, functions and reads go
    // straight out, since their callers need the real answer. Where the backend lies below a
    // sub-path, that part is taken off before the service is recognised, with or without a slash
    // at its end: below "/vorda", "/vorda/auth/v1/token" is still a sign-in.
    void requestsOutsideTheQueueNeverEnterIt_data()
    {
        QTest::addColumn<QString>("base"); // the backend's own path
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("queued");
        QTest::newRow("remote procedure") << QString() << QByteArray("POST") << QStringLiteral("/rest/v1/rpc/my_access") << false;
        QTest::newRow("storage upload") << QString() << QByteArray("POST") << QStringLiteral("/storage/v1/object/people-pictures/a.png") << false;
        QTest::newRow("sign-in") << QString() << QByteArray("POST") << QStringLiteral("/auth/v1/token") << false;
        QTest::newRow("function") << QString() << QByteArray("POST") << QStringLiteral("/functions/v1/hello") << false;
        QTest::newRow("read") << QString() << QByteArray("GET") << kCategories << false;
        // A backend behind a sub-path: its services lie below that path.
        QTest::newRow("sign-in below a sub-path") << QStringLiteral("/vorda") << QByteArray("POST") << QStringLiteral("/vorda/auth/v1/token") << false;
        QTest::newRow("remote procedure below a sub-path")
            << QStringLiteral("/vorda/") << QByteArray("POST") << QStringLiteral("/vorda/rest/v1/rpc/my_access") << false;
        QTest::newRow("table write below a sub-path") << QStringLiteral("/vorda") << QByteArray("POST") << QStringLiteral("/vorda") + kCategories << true;
    }
    void requestsOutsideTheQueueNeverEnterIt()
    {
        QFETCH(QString, base);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(bool, queued);
        Stack s;
        s.token = s.signIn();
        // The stack's own client knows the plain address, so a second one is made over the same
        // queue with the base under test.
        WriteQueueClient client(*s.queue, s.authorizing, QUrl(s.url(base)));
        s.backend.clearReceivedRequests();
        s.backend.failNext(path, 503); // a queued request would stay
        const HttpResponse answer = awaitTask(client.send(s.request(method, path, "{}")));
        QCOMPARE(answer.status, 503);
        // Each request reaches the server once, whether it is queued or not. The queue must not
        // send a second copy.
        QCOMPARE(s.received(path).size(), 1);
        QCOMPARE(s.rows().rows.size(), std::size_t(queued ? 1 : 0));
    }

    void withoutAConnectionTheRowStaysAndTheCallerGets501()
    {
        Stack s;
        s.token = s.signIn();
        s.backend.goDown();
        LogCapture log;
        // The backend is down, so this 501 is made on the device. It also differs in the log,
        // which has an "error" line here and a "reattempt" line when a server has answered.
        QCOMPARE(s.sendCategory(QStringLiteral("offline"), 1).status, 501);
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().front().startsWith(QStringLiteral("sync queue error: POST %1 -> ").arg(s.url(kCategories))), qPrintable(log.lines().front()));
        QCOMPARE(s.rows().rows.size(), std::size_t(1));
        QVERIFY(s.backend.comeBack());
        QVERIFY(awaitTask(s.queue->processNext()));
        QCOMPARE(s.rows().rows.size(), std::size_t(0));
    }

    void theQueueFileHoldsNoTokenNorKey()
    {
        Stack s;
        s.token = s.signIn();
        s.backend.failNext(kCategories, 503);
        s.sendCategory(QStringLiteral("secret"), 1);
        const SqlResult queued = s.rows();
        QCOMPARE(queued.rows.size(), std::size_t(1));
        const QString headers = queued.rows.front().at(queued.columnIndex(QStringLiteral("headers"))).asText();
        // The header names are stored without their values. The names are needed later, because a
        // token is set only on a request that already has an Authorization header.
        QVERIFY(headers.contains(QStringLiteral("\"Authorization\"")));
        QVERIFY(headers.contains(QStringLiteral("\"apikey\"")));
        s.restart(); // the database written out and closed: the bytes on disk are all there is
        QByteArray onDisk;
        // In WAL mode new pages are first written to the "-wal" file, so the main file alone might
        // miss them. Where there is no such file, it adds nothing.
        for (const QString &suffix : { QString(), QStringLiteral("-wal") }) {
            QFile f(s.queuePath() + suffix);
            if (f.open(QIODevice::ReadOnly))
                onDisk += f.readAll();
        }
        // Without this check the ones below would also pass on an empty or unread file.
        QVERIFY(onDisk.contains("secret")); // the write itself is there
        QVERIFY(!onDisk.contains(s.token->toUtf8()));
        // The first 40 characters are searched for as well, to catch a token that was cut short or
        // split.
        QVERIFY(!onDisk.contains(s.token->toUtf8().left(40)));
        QVERIFY(!onDisk.contains(TestBackend::publicKey().toUtf8()));
    }

    // A request without the header stays without it, and a stale token is replaced by the
    // session's. With no session the header goes out as it came. A request to another origin keeps
    // its own header too, so the session's token is not handed to a different host.
    void theTokenIsStampedOnlyOnARequestThatAsksForOne_data()
    {
        QTest::addColumn<QByteArray>("sentHeader"); // empty: no Authorization header
        QTest::addColumn<bool>("session");
        QTest::addColumn<QByteArray>("expected"); // "token": the session's token
        QTest::addColumn<bool>("otherHost"); // the request goes to another origin than the backend's
        QTest::newRow("no header, session") << QByteArray() << true << QByteArray() << false;
        QTest::newRow("old token, session") << QByteArray("Bearer old") << true << QByteArray("token") << false;
        QTest::newRow("public key, no session") << QByteArray("Bearer public") << false << QByteArray("Bearer public") << false;
        QTest::newRow("old token, another origin") << QByteArray("Bearer old") << true << QByteArray("Bearer old") << true;
    }
    void theTokenIsStampedOnlyOnARequestThatAsksForOne()
    {
        QFETCH(QByteArray, sentHeader);
        QFETCH(bool, session);
        QFETCH(QByteArray, expected);
        QFETCH(bool, otherHost);
        Stack s;
        const QString token = s.signIn();
        s.token = session ? std::optional<QString>(token) : std::nullopt;
        s.backend.clearReceivedRequests();
        HttpRequest r = s.request("GET", kCategories);
        // The request still arrives at the test backend, where its headers can be read, but its
        // host is no longer the one the client was given.
        if (otherHost)
            r.url.setHost(QStringLiteral("localhost")); // the same server under another name
        r.removeHeader("Authorization");
        if (!sentHeader.isEmpty())
            r.setHeader("Authorization", sentHeader);
        awaitTask(s.authorizing.send(r));
        const auto sent = s.received(kCategories);
        QCOMPARE(sent.size(), 1);
        // The real token is known only after the sign-in, so the table holds the word "token" in
        // its place and it is swapped in here.
        QCOMPARE(sent.front().headers.value("authorization"), expected == "token" ? "Bearer " + token.toUtf8() : expected);
        QCOMPARE(sent.front().headers.value("apikey"), TestBackend::publicKey().toUtf8());
    }
};

QTEST_GUILESS_MAIN(WriteQueueTest)
#include "write_queue_test.moc"
