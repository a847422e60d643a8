/*
 * Drives the backend client against a local test backend and checks what goes out, what comes back
 * and which exception a failure turns into. Tests sign in through the fixture f, set up a failure,
 * delay or row cap on f->backend where they need one, then run a coroutine to its end with
 * awaitTask, which lets its errors surface as ordinary C++ exceptions. Refusal, ServerError and
 * TransportError are caught by type, so the split between them is part of what is tested. Several
 * tests end by reading the backend's received requests and therefore depend on the order of calls.
 */
#include "backend/backend_errors.h"
#include "backend/health_probe.h"
#include "backend_fixture.h"

#include <QTcpServer>
#include <QTcpSocket>

using namespace vorda;
using namespace vorda::testing;

namespace {

using D = SelectQuery::Direction;
using N = SelectQuery::Nulls;

// Keyset paging the way the refresh reads a view: ascending id, limit, then id > last.
QCoro::Task<QStringList> readAllPages(RestClient *rest, QString view, int limit, int *pages)
{
    // rest and pages are plain pointers used after each suspension, so the caller must keep both
    // alive until the task ends. limit must be at least 1: with 0 an empty page would not count as
    // short and ids.last() would run on an empty list.
    QStringList ids;
    QString after;
    for (;;) {
        // The query is built anew for each page because filters add up on a query; reusing it
        // would carry along the id bounds of earlier pages.
        SelectQuery q = rest->from(view).select(QStringList { "id", "role_id" }).neq("role_id", "admin").order("id", D::ascending, N::last).limit(limit);
        if (!after.isEmpty())
            q.gt("id", after);
        const QJsonArray page = co_await rest->select(q);
        ++*pages;
        for (const QJsonValue &row : page)
            ids.append(row.toObject().value("id").toString());
        // A page shorter than limit marks the end. This holds only while the server's own row cap
        // is not below limit, since a page cut by that cap would look like the last one.
        if (page.size() < limit)
            co_return ids;
        after = ids.last();
    }
}

} // namespace

class RestClientTest : public BackendTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void pagedSelectWithFiltersAndOrder()
    {
        f->signIn();
        f->backend.setMaxRows(2); // a server that caps pages below what the client asks
        int pages = 0;
        // pages is written through a pointer from inside the coroutine; that works because
        // awaitTask returns only once the task is over.
        const QStringList ids = awaitTask(readAllPages(&f->client().rest(), "qel_people", 2, &pages));
        QStringList expected;
        for (int n : { 1, 3, 4, 6, 7, 8 })
            expected.append(QString("3e000000-0000-4000-8000-00000000000%1").arg(n));
        QCOMPARE(ids, expected);
        // Six rows at two a page fill three pages exactly, so a fourth, empty page is needed to
        // learn that there is nothing more.
        QCOMPARE(pages, 4);

        // Descending, offset and the Range header read the same rows from the other end.
        f->backend.setMaxRows(0);
        RestClient &rest = f->client().rest();
        // From the top the ids end in 8, 7, 6; offset 1 skips 8 and limit 2 leaves 7 and 6, which
        // are expected[4] and expected[3].
        const QJsonArray desc = awaitTask(rest.select(rest.from("qel_people").select("id").order("id", D::descending).offset(1).limit(2)));
        QCOMPARE(desc.at(0).toObject().value("id").toString(), expected.at(4));
        QCOMPARE(desc.at(1).toObject().value("id").toString(), expected.at(3));
        // Both ends of range are included, so 0 to 2 is three rows. fetch is used instead of
        // select because the response headers are needed too.
        const vorda::HttpResponse ranged = awaitTask(rest.fetch(rest.from("qel_people").select("id").order("id").range(0, 2)));
        QCOMPARE(QJsonDocument::fromJson(ranged.body).array().size(), 3);
        QVERIFY(ranged.header("Content-Range").value_or("").startsWith("0-2/"));
    }

    void filterValuesArriveAsWritten()
    {
        f->signIn();
        RestClient &rest = f->client().rest();
        // A value full of the query's own characters must match nothing, not break the query.
        QCOMPARE(awaitTask(rest.select(rest.from("qel_people").eq("name", "a&role_id=eq.admin#+%"))).size(), 0);
        const QJsonArray in = awaitTask(rest.select(rest.from("qel_people").select("name").in("role_id", { "admin", "senior_inspector" }).order("name")));
        QCOMPARE(in.size(), 2);
        QCOMPARE(in.at(0).toObject().value("name").toString(), QString("Lerato Dlamini"));
    }

    void singleObjectForm()
    {
        const AuthSession session = f->signIn();
        RestClient &rest = f->client().rest();
        const QJsonObject me = awaitTask(rest.selectSingle(rest.from("users").select("display_name").eq("id", session.user.id)));
        QCOMPARE(me.keys(), QStringList { "display_name" });
        QVERIFY(me.value("display_name").isString());

        // Zero rows in the single-object form: the server refuses with its code.
        try {
            // The exception leaves awaitTask, so QFAIL below is reached only if an empty result
            // was wrongly accepted.
            awaitTask(rest.selectSingle(rest.from("users").select("display_name").eq("id", "no-such-user")));
            QFAIL("zero rows must be refused");
        } catch (const Refusal &r) {
            QCOMPARE(r.status(), 406);
            QCOMPARE(r.code(), QString("PGRST116"));
        }
    }

    // Qt Test runs the test of the same name once per row added here, with the row's name in the
    // report.
    void remoteProcedureInSchema_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("rows");
        QTest::newRow("member of the section") << demo::inspectorEmail << 1;
        QTest::newRow("refused: not in a section") << demo::refusedEmail << 0;
    }
    void remoteProcedureInSchema()
    {
        QFETCH(QString, email);
        QFETCH(int, rows);
        f->signIn(qPrintable(email));
        // Being outside a section is not an error for this procedure: it answers with an empty
        // array, so both rows expect a normal return.
        const QJsonValue answer = awaitTask(f->client().rest().rpc("my_access", {}, RpcOptions { "qel" }));
        QVERIFY(answer.isArray());
        QCOMPARE(answer.toArray().size(), rows);
        if (rows)
            QCOMPARE(answer.toArray().at(0).toObject().value("section_id").toString(), QString(demo::sectionId));
        // Has to be read straight after the call, as last() means the newest request the backend
        // has seen.
        const ReceivedRequest call = f->backend.receivedRequests().last();
        QCOMPARE(call.path, QString("/rest/v1/rpc/my_access"));
        // The schema of a procedure call travels in content-profile, while a select names its
        // schema in Accept-Profile.
        QCOMPARE(call.headers.value("content-profile"), QByteArray("qel"));
        QCOMPARE(call.headers.value("apikey"), TestBackend::publicKey().toUtf8());
        // A call without arguments still sends an empty JSON object as its body, not an empty
        // body.
        QCOMPARE(call.body, QByteArray("{}"));
    }

    void refusalsCarryTheirCode_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("message");
        QTest::newRow("not allowed") << demo::inspectorEmail << "3e000000-0000-4000-8000-000000000004"
                                     << "not_allowed";
        QTest::newRow("not yourself") << demo::adminEmail << "3e000000-0000-4000-8000-000000000002"
                                      << "not_yourself";
    }
    void refusalsCarryTheirCode()
    {
        QFETCH(QString, email);
        QFETCH(QString, member);
        QFETCH(QString, message);
        f->signIn(qPrintable(email));
        try {
            awaitTask(f->client().rest().rpc("qel_end_member", { { "p_member", member } }));
            QFAIL("the procedure should have refused");
        } catch (const Refusal &r) {
            // Both rows share status 400 and P0001, PostgreSQL's code for an exception raised by a
            // procedure, so only the message tells one reason from the other.
            QCOMPARE(r.status(), 400);
            QCOMPARE(r.code(), QString("P0001"));
            QCOMPARE(r.message(), message);
        }
    }

    void errorAnswersOtherThanRefusals_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("retryable");
        // 401 is the one status here that must not be retried: repeating the same request would
        // get the same answer, whereas the others may pass with time.
        QTest::newRow("401") << 401 << false;
        QTest::newRow("408") << 408 << true;
        QTest::newRow("429") << 429 << true;
        QTest::newRow("500") << 500 << true;
        QTest::newRow("503") << 503 << true;
    }
    void errorAnswersOtherThanRefusals()
    {
        QFETCH(int, status);
        QFETCH(bool, retryable);
        f->signIn();
        // The body has the shape of a database error, code included, yet with these statuses it
        // must still come out as a ServerError.
        f->backend.failNext("/rest/v1/rpc/my_access", status, 1, R"({"code":"X1","message":"busy","details":null,"hint":null})");
        try {
            awaitTask(f->client().rest().rpc("my_access", {}, RpcOptions { "qel" }));
            QFAIL("the call should have failed");
        } catch (const Refusal &) {
            QFAIL("not a refusal");
        } catch (const ServerError &e) {
            QCOMPARE(e.status(), status);
            // std::current_exception() yields the caught error only inside the handler; after it
            // the pointer would be null.
            QCOMPARE(isRetryable(std::current_exception()), retryable);
        }
    }

    void stalledRequestTimesOut()
    {
        f->signIn();
        f->backend.setLatency(1500);
        try {
            // The answer is held back for 1500 while this call allows 200, so the client has to
            // give up long before the backend replies.
            awaitTask(f->client().rest().rpc("my_access", {}, RpcOptions { "qel", 200 }));
            QFAIL("the call should have timed out");
        } catch (const TransportError &e) {
            QCOMPARE(e.kind(), TransportError::Kind::timedOut);
        }
    }

    void everyStatusIsAnAnswer()
    {
        vorda::HttpRequest request;
        request.url = f->backend.baseUrl().resolved(QUrl("/rest/v1/qel_people"));
        // At this level an error status is a plain result: send returns the 401 and throws only
        // when there is no answer to return.
        const vorda::HttpResponse noKey = awaitTask(f->http.send(request)); // no apikey
        QCOMPARE(noKey.status, 401);
        request.url = QUrl("http://example.org/rest/v1/x");
        QVERIFY_THROWS_EXCEPTION(TransportError, awaitTask(f->http.send(request)));
    }

    void redirectToAnotherHostIsNotFollowed()
    {
        // One answer only: a redirect to the test backend under another origin (localhost
        // instead of 127.0.0.1). The backend must never see the request.
        QTcpServer redirector;
        // No port is given, so the system picks a free one; serverPort() below tells which.
        QVERIFY(redirector.listen(QHostAddress::LocalHost));
        const QByteArray target = QStringLiteral("http://localhost:%1/rest/v1/qel_people").arg(f->backend.port()).toLatin1();
        connect(&redirector, &QTcpServer::newConnection, &redirector, [&] {
            QTcpSocket *s = redirector.nextPendingConnection();
            // target is captured by value because the lambda runs later, from the event loop that
            // turns while awaitTask waits.
            connect(s, &QTcpSocket::readyRead, s, [s, target] {
                s->readAll();
                s->write("HTTP/1.1 302 Found\r\nLocation: " + target + "\r\nContent-Length: 0\r\n\r\n");
                s->flush();
            });
        });
        vorda::HttpRequest request;
        request.url = QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(redirector.serverPort()));
        // The key is on the request, so following the redirect would hand it to another origin.
        request.setHeader("apikey", TestBackend::publicKey().toUtf8());
        // Cleared first, so that the check for an empty list at the end speaks of this request
        // alone.
        f->backend.clearReceivedRequests();
        try {
            const vorda::HttpResponse answer = awaitTask(f->http.send(request));
            QCOMPARE(answer.status, 302); // told, not followed
        } catch (const TransportError &) {
            // refused: also not followed
        }
        QVERIFY(f->backend.receivedRequests().isEmpty());
    }

    void healthProbe()
    {
        // Declared before the probe that is built on it, hence destroyed after it.
        NamHttpClient own;
        HealthProbe probe(own, f->client().endpoint());
        QCOMPARE(probe.address().path(), QString("/auth/v1/health"));
        QVERIFY(awaitTask(probe.check()));
        f->backend.failNext("/auth/v1/health", 503);
        QVERIFY(awaitTask(probe.check())); // any answer means reachable
        f->backend.goDown();
        // With the backend down there is no answer at all, the one case in this test where check()
        // gives false.
        QVERIFY(!awaitTask(probe.check()));
        QVERIFY(f->backend.comeBack());
        QVERIFY(awaitTask(probe.check()));
        // HEAD asks for the status without a body, which is enough for a probe that ignores what
        // the answer says.
        QCOMPARE(f->backend.receivedRequests().last().method, QByteArray("HEAD"));
    }
};

QTEST_GUILESS_MAIN(RestClientTest)
#include "rest_client_test.moc"
