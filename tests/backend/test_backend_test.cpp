/*
 * Exercises the in-process test backend over real HTTP and WebSocket connections, and its
 * companion program as a separate process. A new backend with the demo data is started on a free
 * port for each test function and each data row, so what one test changes or breaks does not reach
 * the next. Requests run through one blocking helper that spins the event loop until the reply is
 * finished and returns a plain copy of it; the sign-in, read and procedure helpers build on that
 * one. Tests change state either by request or directly on the backend object, then check the
 * result from the client's side. Expected values such as codes, ids and row counts are tied to the
 * demo data set.
 */
#include "demo_users.h"
#include "json_text.h"
#include "test_backend.h"
#include "totp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>
#include <csignal>

using namespace vorda::testing;

namespace {

// What is left of a reply once the QNetworkReply is released. Holding copies lets tests chain on
// temporaries, as in signIn(...).json()["code"].
struct Answer {
    // Stays 0 when no HTTP status arrived, for example after a dropped or refused connection;
    // error tells those cases apart.
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
    // An empty or unparseable body gives an empty object, not a failure. Looking up a key in it
    // yields an undefined value that reads as "" or 0, so a comparison with an expected code fails
    // cleanly instead of crashing.
    [[nodiscard]] QJsonValue json() const
    {
        const QJsonDocument d = QJsonDocument::fromJson(body);
        return d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object());
    }
};

} // namespace

// Qt Test runs init() and cleanup() around each slot, and around each row where a matching _data
// slot exists. The eleven filter rows therefore run against eleven separate backends.
class TestBackendTest : public QObject
{
    Q_OBJECT

private:
    // Valid between init() and cleanup() only. Deleted by hand there, although it also has this
    // object as parent.
    TestBackend *m_backend = nullptr;
    // Outlives the backends, and with it its pool of kept-alive connections; cleanup() has to
    // empty that pool.
    QNetworkAccessManager m_nam;

    // Sends one request and blocks until it ends. The wait runs the event loop, which the backend
    // object needs as well because it lives in this thread; a plain blocking wait would stall both
    // sides. A network failure is returned in the Answer rather than failing the test here, since
    // some tests expect one.
    Answer send(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body = {},
        const QList<std::pair<QByteArray, QByteArray>> &headers = {}, bool withKey = true)
    {
        QNetworkRequest request(QUrl(m_backend->baseUrl().toString() + pathAndQuery));
        // With withKey false a caller can leave the key out or pass a wrong one through headers.
        if (withKey) {
            request.setRawHeader("apikey", TestBackend::publicKey().toUtf8());
        }
        // JSON is just the default for requests with a body. The caller's headers are set
        // afterwards, so a Content-Type among them replaces this one, as the storage uploads rely
        // on.
        if (!body.isEmpty()) {
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        }
        for (const auto &[k, v] : headers) {
            request.setRawHeader(k, v);
        }
        // Shorter than the 6000 ms wait below, so a stalled request is aborted and finishes with
        // an error before the spy gives up. Reading the reply then sees a finished state.
        request.setTransferTimeout(5000);
        QNetworkReply *reply = m_nam.sendCustomRequest(request, method, body);
        QSignalSpy done(reply, &QNetworkReply::finished);
        // The spy counts signals from its creation on. A reply that had finished before then would
        // make the wait run to its full timeout.
        if (!reply->isFinished()) {
            done.wait(6000);
        }
        Answer a;
        a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.error = reply->error();
        // Header names are case-insensitive, so they are stored in lower case and tests look them
        // up that way, as in "content-range". If a name came twice, the later value would replace
        // the earlier one.
        for (const auto &[k, v] : reply->rawHeaderPairs()) {
            a.headers.insert(k.toLower(), v);
        }
        a.body = method == "HEAD" ? QByteArray() : reply->readAll();
        reply->deleteLater();
        return a;
    }

    // Uses the password grant. The version header selects the error form in which "code" is a
    // string such as "invalid_credentials"; without it "code" is the numeric status, as
    // everyRequestNeedsTheKey() checks.
    Answer signIn(const QString &email, const QString &password = QString::fromLatin1(demo::password))
    {
        return send("POST", "/auth/v1/token?grant_type=password", QJsonDocument(QJsonObject { { "email", email }, { "password", password } }).toJson(),
            { { "X-Supabase-Api-Version", "2024-01-01" } });
    }

    // Signs in anew on each call, so two calls for one user give two sign-ins. A refused sign-in
    // yields an empty token, which get() then treats as an anonymous read.
    QByteArray tokenOf(const QString &email)
    {
        return signIn(email).json()["access_token"].toString().toUtf8();
    }

    // An empty token sends no Authorization header at all: the request then carries the public key
    // but no user.
    Answer get(const QString &pathAndQuery, const QByteArray &token, const QList<std::pair<QByteArray, QByteArray>> &headers = {})
    {
        auto h = headers;
        if (!token.isEmpty()) {
            h.append({ "Authorization", "Bearer " + token });
        }
        return send("GET", pathAndQuery, {}, h);
    }

    // Calls a database procedure with its arguments as a JSON object. The profile names the schema
    // to look in and travels as Content-Profile because this is a POST; without one the backend's
    // default schema applies. Unlike get(), the bearer header is sent even when the token is
    // empty.
    Answer rpc(const QString &name, const QJsonObject &args, const QByteArray &token, const QByteArray &profile = {})
    {
        QList<std::pair<QByteArray, QByteArray>> h { { "Authorization", "Bearer " + token } };
        if (!profile.isEmpty()) {
            h.append({ "Content-Profile", profile });
        }
        return send("POST", "/rest/v1/rpc/" + name, QJsonDocument(args).toJson(QJsonDocument::Compact), h);
    }

private Q_SLOTS:
    // Port 0 lets the system choose, so parallel test runs do not collide. Starting also loads the
    // demo data, because nothing was loaded before.
    void init()
    {
        m_backend = new TestBackend(this);
        QVERIFY(m_backend->start(0));
    }

    // Deleting at once, rather than leaving it to the parent, closes the server before the next
    // one starts. The connection cache is emptied because the pooled sockets belong to the server
    // that has just gone, and a later backend could be given the same port.
    void cleanup()
    {
        delete m_backend;
        m_backend = nullptr;
        m_nam.clearConnectionCache();
    }

    // Each time is divided into 30-second steps, so 59 falls in step 1. The second vector starts
    // with a zero, which is why codes are strings: as a number, 081804 would lose a digit.
    void totpFollowsTheStandard()
    {
        // The RFC 6238 SHA-1 vectors, cut to six digits.
        const QByteArray secret = "12345678901234567890";
        QCOMPARE(totp::code(secret, 59), QStringLiteral("287082"));
        QCOMPARE(totp::code(secret, 1111111109), QStringLiteral("081804"));
        QCOMPARE(totp::code(secret, 2000000000), QStringLiteral("279037"));
        // A round trip: it shows that the two functions undo each other, without fixing the
        // encoded text itself.
        QCOMPARE(totp::fromBase32(totp::base32(secret)), secret);
    }

    // The code column matters for the refused rows only; the 200 rows leave it empty and the test
    // does not read it for them.
    void passwordGrant_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::newRow("inspector") << demo::inspectorEmail << demo::password << 200 << "";
        QTest::newRow("address in another case") << "Inspector@Example.org" << demo::password << 200 << "";
        QTest::newRow("wrong password") << demo::adminEmail << "wrong" << 400 << "invalid_credentials";
        // Same status and code as a wrong password, so the answer does not tell whether the
        // address exists.
        QTest::newRow("unknown user") << "nobody@example.org" << demo::password << 400 << "invalid_credentials";
        // The password is right here. The refusal comes from the unconfirmed address and has its
        // own code.
        QTest::newRow("unconfirmed") << demo::unconfirmedEmail << demo::password << 400 << "email_not_confirmed";
    }

    void passwordGrant()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(QString, code);
        const Answer a = signIn(email, password);
        QCOMPARE(a.status, status);
        if (status == 200) {
            const QJsonObject o = a.json().toObject();
            QCOMPARE(o["token_type"].toString(), QStringLiteral("bearer"));
            QVERIFY(!o["refresh_token"].toString().isEmpty());
            const QList<QByteArray> parts = o["access_token"].toString().toUtf8().split('.');
            QCOMPARE(parts.size(), 3);
            // The middle part of the token holds the claims in base64url, where '-' and '_'
            // replace '+' and '/'. This decodes them without checking the signature in the third
            // part.
            const QJsonObject claims = QJsonDocument::fromJson(QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding)).object();
            QCOMPARE(claims["sub"].toString(), o["user"]["id"].toString());
            // The password alone gives assurance level aal1; totpSecondStep() shows the rise to
            // aal2 after the second factor.
            QCOMPARE(claims["aal"].toString(), QStringLiteral("aal1"));
            QCOMPARE(claims["role"].toString(), QStringLiteral("authenticated"));
            // Compared with the machine's own clock, which is right here because this test sets no
            // clock offset.
            QVERIFY(claims["exp"].toInteger() > QDateTime::currentSecsSinceEpoch());
            QVERIFY(!claims["session_id"].toString().isEmpty());
        } else {
            QCOMPARE(a.json()["code"].toString(), code);
        }
    }

    void everyRequestNeedsTheKey()
    {
        QCOMPARE(send("GET", "/auth/v1/health", {}, {}, false).status, 401);
        // withKey is false so that the wrong key in the list is the one sent, not a replacement
        // for the right one.
        QCOMPARE(send("GET", "/rest/v1/qel_people", {}, { { "apikey", "wrong" } }, false).status, 401);
        QCOMPARE(send("HEAD", "/auth/v1/health").status, 200);
        // The old error form without the dated API version.
        const Answer old = send("POST", "/auth/v1/token?grant_type=password", R"({"email":"x@example.org","password":"y"})");
        // In this form the name of the error sits in "error_code" and "code" is the number 400.
        // Clients that read "code" as a string depend on the version header.
        QCOMPARE(old.json()["error_code"].toString(), QStringLiteral("invalid_credentials"));
        QCOMPARE(old.json()["code"].toInt(), 400);
    }

    // Follows one session through its life: sign-in, one refresh, reuse of the spent token, then
    // sign-out. The steps build on each other, so their order matters.
    void refreshTokensRotate()
    {
        const QString first = signIn(demo::inspectorEmail).json()["refresh_token"].toString();
        const auto refresh = [&](const QString &token) {
            return send("POST", "/auth/v1/token?grant_type=refresh_token", QJsonDocument(QJsonObject { { "refresh_token", token } }).toJson(),
                { { "X-Supabase-Api-Version", "2024-01-01" } });
        };
        const Answer second = refresh(first);
        QCOMPARE(second.status, 200);
        QVERIFY(second.json()["refresh_token"].toString() != first);
        // The first token was spent by the refresh above. It is refused with a code of its own,
        // different from that of a token that was never issued, so a client can tell a replay from
        // an unknown token.
        const Answer reused = refresh(first);
        QCOMPARE(reused.status, 400);
        QCOMPARE(reused.json()["code"].toString(), QStringLiteral("refresh_token_already_used"));
        QCOMPARE(refresh("never-issued").json()["code"].toString(), QStringLiteral("refresh_token_not_found"));

        // After a sign-out the session's tokens are gone and the user endpoint refuses the session.
        const QByteArray access = second.json()["access_token"].toString().toUtf8();
        QCOMPARE(send("POST", "/auth/v1/logout?scope=local", "{}", { { "Authorization", "Bearer " + access } }).status, 204);
        // The second refresh token was never used, yet it now reads as not found rather than as
        // already used: signing out removed it.
        QCOMPARE(refresh(second.json()["refresh_token"].toString()).json()["code"].toString(), QStringLiteral("refresh_token_not_found"));
        // The access token is refused although it was issued moments ago, because the session it
        // names is gone. Its own expiry does not decide this.
        QCOMPARE(get("/auth/v1/user", access).status, 403);
    }

    // Runs the second factor through a wrong code, an expired challenge and a success, all with
    // the same aal1 token.
    void totpSecondStep()
    {
        const QByteArray token = tokenOf(demo::mfaEmail);
        const QJsonObject user = get("/auth/v1/user", token).json().toObject();
        const QJsonObject factor = user["factors"].toArray().first().toObject();
        QCOMPARE(factor["factor_type"].toString(), QStringLiteral("totp"));
        QCOMPARE(factor["status"].toString(), QStringLiteral("verified"));
        const QString factorPath = "/auth/v1/factors/" + factor["id"].toString();
        const QList<std::pair<QByteArray, QByteArray>> auth { { "Authorization", "Bearer " + token }, { "X-Supabase-Api-Version", "2024-01-01" } };

        // Opens a new challenge on each call. Verifying needs a challenge id as well as a code, so
        // each attempt below names its own.
        const auto challengeId = [&] {
            return send("POST", factorPath + "/challenge", "{}", auth).json()["id"].toString();
        };
        const auto verify = [&](const QString &challenge, const QString &code) {
            return send("POST", factorPath + "/verify", QJsonDocument(QJsonObject { { "challenge_id", challenge }, { "code", code } }).toJson(), auth);
        };
        const QString good = m_backend->totpCode(demo::mfaEmail);
        QCOMPARE(good.size(), 6);
        // The wrong code must differ from the right one, which may itself be 000000; then 111111
        // is used.
        const QString bad = good == "000000" ? "111111" : "000000";
        const Answer wrong = verify(challengeId(), bad);
        QCOMPARE(wrong.status, 422);
        QCOMPARE(wrong.json()["code"].toString(), QStringLiteral("mfa_verification_failed"));

        // A challenge past its lifetime is refused even with the right code.
        const QString stale = challengeId();
        // Ten minutes on, the challenge opened a line earlier is too old. totpCode() includes the
        // same offset, so the code is right for the moved clock and the challenge's age is what
        // gets it refused.
        m_backend->setClockOffset(600);
        const Answer expired = verify(stale, m_backend->totpCode(demo::mfaEmail));
        QCOMPARE(expired.json()["code"].toString(), QStringLiteral("mfa_challenge_expired"));
        // Back to real time before the next challenge is opened, so the challenge and its code are
        // made on the same clock.
        m_backend->setClockOffset(0);

        const Answer ok = verify(challengeId(), m_backend->totpCode(demo::mfaEmail));
        QCOMPARE(ok.status, 200);
        // Verifying returns new tokens. The level is read from the new access token; the one used
        // for the requests still says aal1.
        const QByteArray payload = ok.json()["access_token"].toString().toUtf8().split('.').at(1);
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromBase64(payload, QByteArray::Base64UrlEncoding)).object()["aal"].toString(), QStringLiteral("aal2"));
        // A session made in-process works like one from the grant.
        const QByteArray direct = m_backend->signIn(demo::inspectorEmail)["access_token"].toString().toUtf8();
        QCOMPARE(get("/auth/v1/user", direct).json()["email"].toString(), QStringLiteral("inspector@example.org"));
        // This user has no second factor, and the list is then empty.
        QCOMPARE(get("/auth/v1/user", direct).json()["factors"].toArray().size(), 0);
    }

    // Each query is appended to "select=code&", and the codes must come back in exactly this
    // order. The expectations rest on six demo inspections, INS-0001 to INS-0006, whose "no"
    // column runs in step with the code.
    void filtersAndOrder_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("eq") << "state=eq.open&order=code.asc" << QStringList { "INS-0001", "INS-0002" };
        QTest::newRow("neq desc") << "state=neq.open&order=no.desc" << QStringList { "INS-0006", "INS-0005", "INS-0004", "INS-0003" };
        // Two conditions on one column are both applied: 1 fails gt.1, 4 fails lte.3, and 2 and 3
        // remain.
        QTest::newRow("gt lte") << "no=gt.1&no=lte.3&order=no.asc" << QStringList { "INS-0002", "INS-0003" };
        QTest::newRow("in") << "code=in.(INS-0001,INS-0004)&order=code.desc" << QStringList { "INS-0004", "INS-0001" };
        QTest::newRow("is null, nulls first") << "signed_at=is.null&order=code.asc" << QStringList { "INS-0001", "INS-0002" };
        // No order is given here, so the row also depends on the order in which the backend
        // returns rows by default.
        QTest::newRow("not is null") << "verdict=not.is.null&mode=eq.spot" << QStringList { "INS-0004", "INS-0006" };
        QTest::newRow("bool") << "stops_receipts=is.true" << QStringList { "INS-0004" };
        // INS-0005, INS-0004, INS-0003 run against code.asc, so the verdict decides their places
        // and the code merely breaks ties. The limit of 4 cuts off INS-0001 and INS-0002, which
        // sort behind the rest.
        QTest::newRow("nulls last desc") << "order=verdict.desc.nullslast,code.asc&limit=4" << QStringList { "INS-0005", "INS-0004", "INS-0003", "INS-0006" };
        // The offset skips 1 to 3 and the limit then takes 4 and 5.
        QTest::newRow("limit offset") << "order=no.asc&limit=2&offset=3" << QStringList { "INS-0004", "INS-0005" };
        QTest::newRow("plus reads as a blank") << "started_by_name=eq.Thandi+Mokoena&order=no.asc" << QStringList { "INS-0001", "INS-0003", "INS-0006" };
        // %2B is a real plus sign, so the filter looks for "INS+0001", which no row has. The
        // answer is an empty list with status 200, not an error.
        QTest::newRow("encoded plus") << "code=eq.INS%2B0001" << QStringList {};
    }

    void filtersAndOrder()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, codes);
        const Answer a = get("/rest/v1/qel_inspections?select=code&" + query, tokenOf(demo::inspectorEmail));
        QCOMPARE(a.status, 200);
        QStringList got;
        for (const QJsonValue &v : a.json().toArray()) {
            got.append(v["code"].toString());
            // Checks that select leaves nothing but the named column in each row, hidden keys
            // included.
            QCOMPARE(v.toObject().keys(), QStringList { "code" });
        }
        QCOMPARE(got, codes);
    }

    // Covers the ways a client can page: by Range header, by limit under the server's cap, by key,
    // and by an offset past the end. The cap and the ignored filter stay set once made, so the
    // uncapped reads come first.
    void pagingWithRange()
    {
        const QByteArray token = tokenOf(demo::inspectorEmail);
        // Range positions count from 0 and include both ends: 2-5 is four rows. The count
        // preference puts the total, 18, behind the slash.
        const Answer page = get("/rest/v1/qel_inspection_lots?select=id&order=id.asc", token, { { "Range", "2-5" }, { "Prefer", "count=exact" } });
        QCOMPARE(page.status, 206);
        QCOMPARE(page.headers.value("content-range"), QByteArray("2-5/18"));
        QCOMPARE(page.json().toArray().size(), 4);
        const Answer all = get("/rest/v1/qel_inspection_lots?select=id&order=id.asc", token);
        QCOMPARE(all.status, 200);
        // Without the count preference the total is "*", though all 18 rows were sent. A client
        // cannot take the total from such an answer.
        QCOMPARE(all.headers.value("content-range"), QByteArray("0-17/*"));
        // Row 2 of the full list is the first of the page, which fixes both the zero-based start
        // and a stable order between requests.
        QCOMPARE(all.json()[2]["id"], page.json()[0]["id"]);
        // The server's row cap shortens a page, as the hosted one does.
        m_backend->setMaxRows(5);
        // Asks for 1000 and gets 5 with no error. A client that takes a short page for the last
        // one would stop too early.
        QCOMPARE(get("/rest/v1/qel_inspection_lots?select=id&limit=1000", token).json().toArray().size(), 5);
        // Keyset paging, and the fault that makes the server forget the key.
        const QString firstPage = "/rest/v1/qel_inspection_lots?select=id&order=id.asc&limit=5";
        // The cap is still 5, so this limit of 5 is met exactly. The last id of the page becomes
        // the lower bound of the next.
        const QJsonArray one = get(firstPage, token).json().toArray();
        const QString after = firstPage + "&id=gt." + one.last()["id"].toString();
        QVERIFY(get(after, token).json()[0] != one[0]);
        m_backend->ignoreFilter("qel_inspection_lots", "id");
        // With the id filter dropped, the request for page two returns page one again. A client
        // that pages by key must notice that the key did not advance, or it would loop.
        QCOMPARE(get(after, token).json().toArray(), one);
        // Offset 40 lies beyond the 18 rows. With an exact count requested this is a range error,
        // not an empty page.
        const Answer beyond = get("/rest/v1/qel_inspection_lots?select=id&offset=40", token, { { "Prefer", "count=exact" } });
        QCOMPARE(beyond.status, 416);
        QCOMPARE(beyond.json()["code"].toString(), QStringLiteral("PGRST103"));
    }

    // Changes are made on the backend object between reads of the same URL, so an order or a piece
    // of JSON kept from an earlier read would show up as a stale answer.
    void readsFollowChanges()
    {
        // Reads keep the rows' order and written JSON between requests; every change must show.
        const QByteArray token = tokenOf(demo::inspectorEmail);
        const QString query = "/rest/v1/sites?select=id,name&order=id.asc";
        const QJsonArray before = get(query, token).json().toArray();
        // before[1] is used further down as the row that moves up once the first is deleted.
        QVERIFY(before.size() >= 2);
        const QString first = before[0]["id"].toString();
        // The return value is the number of rows changed. The quotation marks in the name make the
        // rewritten JSON text need escaping.
        QCOMPARE(m_backend->updateRows("sites", first, { { "name", "Renamed \"yard\"" } }), 1);
        QCOMPARE(get(query, token).json()[0]["name"].toString(), QStringLiteral("Renamed \"yard\""));
        QCOMPARE(m_backend->deleteRow("sites", first), 1);
        // Reads from the deleted id upwards: the deleted row must be missing, so the former second
        // row leads.
        QCOMPARE(get(query + "&id=gte." + first, token).json()[0]["id"], before[1]["id"]);
        // Copying a stored row brings along any hidden keys it has, so the copy is as visible to
        // the reader as the original. Just the id differs, chosen to sort before the others.
        QJsonObject early = m_backend->rows("sites").first();
        early.insert("id", "0-first");
        m_backend->insertRow("sites", early);
        const QJsonArray after = get(query, token).json().toArray();
        // One row was deleted and one inserted, so the count is as it was at the start.
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after[0]["id"].toString(), QStringLiteral("0-first"));
        // Starting behind the new first row leads to the former second one, so key lookups see the
        // insertion as well as plain reads do.
        QCOMPARE(get(query + "&id=gt.0-first&limit=1", token).json()[0]["id"], before[1]["id"]);
    }

    // Picks the values where two JSON writers are likely to differ: escapes, characters outside
    // ASCII, broken surrogate pairs and the forms of numbers.
    void jsonTextMatchesQt_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("escapes") << QJsonValue(QStringLiteral("a\"b\\c/\b\f\n\r\t\x01\x1f"));
        QTest::newRow("two- and three-byte") << QJsonValue(QStringLiteral("Gr\u00fc\u00dfe \u20ac"));
        QTest::newRow("pair") << QJsonValue(QString::fromUcs4(U"\U0001F4A5 x"));
        // Half of a surrogate pair has no UTF-8 form. The writer must put in the same replacement
        // as Qt and still keep the text that follows.
        QTest::newRow("lone high, then text") << QJsonValue(QString(QChar(0xd83d)) + "x");
        QTest::newRow("lone low") << QJsonValue(QString(QChar(0xdca5)) + "x");
        // Here no character follows the first half, so a writer that looks ahead for the second
        // must stop at the end of the string.
        QTest::newRow("high at the end") << QJsonValue("x" + QString(QChar(0xd83d)));
        QTest::newRow("integer") << QJsonValue(qint64(1000000000000000));
        QTest::newRow("negative integer") << QJsonValue(qint64(-42));
        // A whole number held as a real is expected to look like an integer; generatedData()
        // checks the same in an answer.
        QTest::newRow("whole real") << QJsonValue(12.0);
        QTest::newRow("large real") << QJsonValue(1e15);
        // The sum is not exactly 0.3 in binary, so it takes 17 significant digits to write it such
        // that it reads back unchanged.
        QTest::newRow("fraction") << QJsonValue(0.1 + 0.2);
        QTest::newRow("tiny") << QJsonValue(1.5e-7);
        QTest::newRow("bool") << QJsonValue(false);
        QTest::newRow("null") << QJsonValue(QJsonValue::Null);
        QTest::newRow("array") << QJsonValue(QJsonArray { "a", 1, 2.5, true, QJsonValue::Null, QJsonArray {} });
        // QJsonObject keeps its keys sorted, so "a\n" is written before "z". The line break shows
        // that keys need escaping too.
        QTest::newRow("object") << QJsonValue(QJsonObject { { "z", 1 }, { "a\n", QJsonObject { { "k", "v" } } } });
    }

    void jsonTextMatchesQt()
    {
        QFETCH(QJsonValue, value);
        // A QJsonDocument holds an array or an object at its top, so the value is wrapped in an
        // array and the two brackets are cut off again: "[false]" becomes "false".
        const QByteArray qt = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
        QCOMPARE(toJson(value), qt.mid(1, qt.size() - 2));
    }

    // Goes through the ways a read can be refused. The expired token comes last because it changes
    // the token lifetime for every later sign-in on this backend.
    void singleObjectAndErrors()
    {
        const QByteArray token = tokenOf(demo::inspectorEmail);
        // This media type asks for one bare object instead of an array. The request then succeeds
        // only if exactly one row matches.
        const QList<std::pair<QByteArray, QByteArray>> single { { "Accept", "application/vnd.pgrst.object+json" } };
        const Answer one = get("/rest/v1/users?select=display_name&id=eq.00000000-0000-4000-8000-000000000001", token, single);
        QCOMPARE(one.status, 200);
        QCOMPARE(one.json().toObject(), (QJsonObject { { "display_name", "Thandi Mokoena" } }));
        // This user can sign in but sees no row in the view. Zero rows break the one-row rule just
        // as several do.
        const Answer none = get("/rest/v1/users?select=display_name", tokenOf(demo::noUsersRowEmail), single);
        QCOMPARE(none.status, 406);
        QCOMPARE(none.json()["code"].toString(), QStringLiteral("PGRST116"));
        // The same refusal from the other side: seven rows match, and the details say how many.
        QCOMPARE(get("/rest/v1/qel_people", token, single).json()["details"].toString(), QStringLiteral("The result contains 7 rows"));

        const Answer column = get("/rest/v1/qel_people?select=id,shoe_size", token);
        QCOMPARE(column.status, 400);
        QCOMPARE(column.json()["code"].toString(), QStringLiteral("42703"));
        QCOMPARE(get("/rest/v1/no_such_view", token).json()["code"].toString(), QStringLiteral("PGRST205"));
        // The filter names an operator but has no dot and no value, so it cannot be parsed. That
        // is a different code from an unknown column or view.
        QCOMPARE(get("/rest/v1/qel_people?role_id=like", token).json()["code"].toString(), QStringLiteral("PGRST100"));
        // A lifetime of -10 makes a token that had expired ten seconds before it was issued. The
        // lambda sets it before signing in; the token taken earlier keeps the expiry it was given.
        const Answer expired = get("/rest/v1/qel_people", [&] {
            m_backend->setAccessTokenLifetime(-10);
            return tokenOf(demo::inspectorEmail);
        }());
        QCOMPARE(expired.status, 401);
        QCOMPARE(expired.json()["message"].toString(), QStringLiteral("JWT expired"));
    }

    // The same URLs give different rows depending on who asks. A user without access gets an empty
    // list, not a refusal, as row-level rules do in a database.
    void rowsFollowTheToken()
    {
        QCOMPARE(get("/rest/v1/qel_people?select=id", {}).json().toArray().size(), 0);
        QCOMPARE(get("/rest/v1/qel_people?select=id", tokenOf(demo::refusedEmail)).json().toArray().size(), 0);
        // The "me" column is worked out for the reader and can be filtered on, so one of the
        // people matches.
        const QJsonArray mine = get("/rest/v1/qel_people?select=name,me&me=is.true", tokenOf(demo::adminEmail)).json().toArray();
        QCOMPARE(mine.size(), 1);
        QCOMPARE(mine[0]["name"].toString(), QStringLiteral("Pieter van Wyk"));
        QCOMPARE(get("/rest/v1/my_profile?select=email", tokenOf(demo::adminEmail)).json().toArray().size(), 1);
        QCOMPARE(get("/rest/v1/memberships?select=id", tokenOf(demo::refusedEmail)).json().toArray().size(), 0);
        QCOMPARE(get("/rest/v1/memberships?select=id", tokenOf(demo::inspectorEmail)).json().toArray().size(), 7);
    }

    // The schema is chosen by header: Content-Profile for the procedure calls, Accept-Profile for
    // the read at the end.
    void schemaProfiles()
    {
        const QByteArray token = tokenOf(demo::inspectorEmail);
        const Answer access = rpc("my_access", {}, token, "qel");
        QCOMPARE(access.status, 200);
        QCOMPARE(access.json()[0]["role_name"].toString(), QStringLiteral("Inspector"));
        QVERIFY(access.json()[0]["permissions"].toArray().contains(QJsonValue("qel.inspect")));
        // Without a profile the procedure is looked for in the default schema and not found there.
        // The next call names a schema that is not offered at all, which has a code of its own.
        QCOMPARE(rpc("my_access", {}, token).json()["code"].toString(), QStringLiteral("PGRST202"));
        QCOMPARE(rpc("my_access", {}, token, "secret").json()["code"].toString(), QStringLiteral("PGRST106"));
        QCOMPARE(rpc("my_access", {}, tokenOf(demo::refusedEmail), "qel").json().toArray().size(), 0);
        QCOMPARE(get("/rest/v1/qel_people?select=id", token, { { "Accept-Profile", "public" } }).json().toArray().size(), 7);
    }

    // Creates, changes and deletes one site, "s-new". Each step needs the row the step before left
    // behind.
    void tableWrites()
    {
        const QByteArray token = tokenOf(demo::adminEmail);
        // The Prefer header makes a write answer with the rows it touched. The PATCH further down
        // leaves it out and gets 204 with no body.
        const QList<std::pair<QByteArray, QByteArray>> h { { "Authorization", "Bearer " + token }, { "Prefer", "return=representation" } };
        const Answer created = send("POST", "/rest/v1/sites", R"({"id":"s-new","org_id":"o","name":"Yard","kind":"depot","province":"GP","latitude":-26})", h);
        QCOMPARE(created.status, 201);
        QCOMPARE(created.json()[0]["name"].toString(), QStringLiteral("Yard"));
        // The id exists already, so this is a conflict and not a second row.
        QCOMPARE(send("POST", "/rest/v1/sites", R"({"id":"s-new","org_id":"o","name":"Yard","kind":"depot","province":"GP"})", h).status, 409);
        const Answer patched = send("PATCH", "/rest/v1/sites?id=eq.s-new&select=id,town", R"({"town":"Brakpan"})", h);
        QCOMPARE(patched.status, 200);
        // select applies to the rows a write returns too, so nothing but id and town comes back.
        QCOMPARE(patched.json()[0].toObject(), (QJsonObject { { "id", "s-new" }, { "town", "Brakpan" } }));
        QCOMPARE(send("PATCH", "/rest/v1/sites?id=eq.s-new", R"({"town":"Benoni"})", { { "Authorization", "Bearer " + token } }).status, 204);
        QCOMPARE(send("DELETE", "/rest/v1/sites?id=eq.s-new", {}, h).json().toArray().size(), 1);
        // The key is sent but no user token. Anonymous reads got an empty list in
        // rowsFollowTheToken(); an anonymous write is refused outright.
        QCOMPARE(send("POST", "/rest/v1/sites", R"({"id":"x"})", {}).status, 401);
    }

    // Takes one inspection from the draw through scanning to the signature, then checks the
    // refusals at the start of others. Once signed it accepts no more changes, so everything that
    // needs it open comes first.
    void inspectionProcedures()
    {
        const QByteArray token = tokenOf(demo::inspectorEmail);
        // Magazine MAG-101 holds five lots: a spot check draws one of them.
        const Answer start
            = rpc("qel_start_inspection", { { "p", QJsonObject { { "magazine_id", "4a000000-0000-4000-8000-000000000001" }, { "mode", "spot" } } } }, token);
        QCOMPARE(start.status, 200);
        const QString id = start.json()["inspection"].toString();
        const QJsonArray lots = get("/rest/v1/qel_inspection_lots?select=lot_id,sampled&order=lot_id.asc&inspection_id=eq." + id, token).json().toArray();
        QCOMPARE(lots.size(), 5);
        // All five lots are listed, and the spot check marks one of them as sampled.
        QCOMPARE(std::count_if(lots.begin(), lots.end(),
                     [](const QJsonValue &l) {
                         return l["sampled"].toBool();
                     }),
            1);
        QCOMPARE(get("/rest/v1/qel_inspections?select=mine,state&id=eq." + id, token).json()[0]["mine"].toBool(), true);

        // Hands one box label to the open inspection and returns the backend's verdict on it.
        const auto scan = [&](const QString &code) {
            return rpc("qel_scan", { { "p_inspection", id }, { "p_code", code } }, token).json().toObject();
        };
        // The drawn lot (the first) expects three boxes; the register knows four labels for it.
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(scan(QStringLiteral("VRD-001-0%1").arg(i))["result"].toString(), QStringLiteral("found"));
        }
        // The label belongs to the lot, but three boxes were expected and three have been found,
        // so the fourth is one too many.
        QCOMPARE(scan("VRD-001-04")["result"].toString(), QStringLiteral("extra"));
        QCOMPARE(scan("VRD-006-01")["result"].toString(), QStringLiteral("elsewhere"));
        QCOMPARE(scan("garbage")["result"].toString(), QStringLiteral("unknown"));
        // A repeated scan returns the earlier result with "again" set, and must not be counted a
        // second time.
        const QJsonObject again = scan("VRD-001-01");
        QCOMPARE(again["again"].toBool(), true);
        QCOMPARE(again["result"].toString(), QStringLiteral("found"));
        const QJsonObject counts
            = get("/rest/v1/qel_inspections?select=boxes_found,boxes_extra,boxes_elsewhere,boxes_unknown&id=eq." + id, token).json()[0].toObject();
        // Seven scans were made but the counts add up to six: the repeated label left boxes_found
        // at 3.
        QCOMPARE(counts, (QJsonObject { { "boxes_found", 3 }, { "boxes_extra", 1 }, { "boxes_elsewhere", 1 }, { "boxes_unknown", 1 } }));

        QCOMPARE(rpc("qel_answer_site", { { "p_inspection", id }, { "p", QJsonObject { { "key", "locked" }, { "ok", true } } } }, token).status, 204);
        // May be called several times: a refused signature leaves the inspection open, so each
        // attempt below starts from the same state until one succeeds.
        const auto sign = [&](const QJsonObject &p) {
            return rpc("qel_sign_inspection", { { "p_inspection", id }, { "p", p } }, token);
        };
        QCOMPARE(sign({ { "verdict", QJsonValue::Null } }).json()["message"].toString(), QStringLiteral("verdict_needed"));
        // A verdict of not_in_order must be explained, and empty remarks count as none. P0001 is
        // the code PostgreSQL gives to an error raised inside a procedure, so the message is what
        // tells such errors apart.
        const Answer noRemarks = sign({ { "verdict", "not_in_order" }, { "remarks", "" }, { "stops_receipts", true } });
        QCOMPARE(noRemarks.status, 400);
        QCOMPARE(noRemarks.json()["code"].toString(), QStringLiteral("P0001"));
        QCOMPARE(noRemarks.json()["message"].toString(), QStringLiteral("remarks_needed"));
        QCOMPARE(sign({ { "verdict", "not_in_order" }, { "remarks", "Door open" }, { "stops_receipts", true } }).status, 204);
        // A second signature is refused even with a valid verdict; the scan after it meets the
        // same lock.
        QCOMPARE(sign({ { "verdict", "in_order" } }).json()["message"].toString(), QStringLiteral("signed"));
        QCOMPARE(rpc("qel_scan", { { "p_inspection", id }, { "p_code", "x" } }, token).json()["message"].toString(), QStringLiteral("signed"));
        // Signing with stops_receipts has an effect outside the inspection: the licence of the
        // magazine now shows as stopped.
        QCOMPARE(get("/rest/v1/qel_licences?select=stopped&magazine_id=eq.4a000000-0000-4000-8000-000000000001", token).json()[0]["stopped"].toBool(), true);
        QCOMPARE(get("/rest/v1/magazine_inspections?select=verdict&id=eq." + id, token).json()[0]["verdict"].toString(), QStringLiteral("not_in_order"));

        // An import application needs the answer on space.
        const Answer fromApp = rpc("qel_start_inspection", { { "p", QJsonObject { { "application_id", "3b000000-0000-4000-8000-000000000001" } } } }, token);
        const QString importId = fromApp.json()["inspection"].toString();
        // The verdict alone was enough for the kind of input that failed above on remarks only;
        // here the same procedure asks for one more answer because the inspection came from an
        // application.
        QCOMPARE(rpc("qel_sign_inspection", { { "p_inspection", importId }, { "p", QJsonObject { { "verdict", "in_order" } } } }, token)
                     .json()["message"]
                     .toString(),
            QStringLiteral("space_needed"));
        QCOMPARE(rpc("qel_start_inspection", { { "p", QJsonObject { { "magazine_id", "nope" }, { "mode", "every" } } } }, token).json()["message"].toString(),
            QStringLiteral("not_found"));
        // The answer is not_allowed rather than not_found for the made-up magazine, so the
        // caller's rights are checked before the magazine is looked up.
        QCOMPARE(rpc("qel_start_inspection", { { "p", QJsonObject { { "magazine_id", "x" } } } }, tokenOf(demo::refusedEmail)).json()["message"].toString(),
            QStringLiteral("not_allowed"));
    }

    // Each row should fail for one named reason. Where the arguments break two rules at once, the
    // row also fixes which check comes first.
    void sectionProcedures_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QJsonObject>("args");
        QTest::addColumn<QString>("code");
        const QJsonObject invite { { "email", "New.Inspector@example.org" }, { "given_name_one", "A" }, { "given_name_two", "" }, { "last_name", "B" },
            { "rank", "Constable" }, { "force_number", "F9999" }, { "role_id", "inspector" } };
        // A fresh address gets this past the check for an open invitation, so the force number is
        // what fails.
        QJsonObject taken = invite;
        taken["email"] = "fresh@example.org";
        taken["force_number"] = "F1001";
        // Keeps the taken force number and also empties the role. The expected role_needed shows
        // that the role is checked before the number.
        QJsonObject noRole = taken;
        noRole["role_id"] = "";
        QTest::newRow("invite by an inspector") << demo::inspectorEmail << "qel_invite" << QJsonObject { { "p", invite } } << "not_allowed";
        // Each row has a new backend, so the earlier invitation is one from the demo data, not
        // from the row above.
        QTest::newRow("invite twice") << demo::adminEmail << "qel_invite" << QJsonObject { { "p", invite } } << "already_invited";
        QTest::newRow("force number taken") << demo::adminEmail << "qel_invite" << QJsonObject { { "p", taken } } << "force_number_taken";
        QTest::newRow("no role") << demo::adminEmail << "qel_invite" << QJsonObject { { "p", noRole } } << "role_needed";
        // The id is the admin's own membership.
        QTest::newRow("end yourself") << demo::adminEmail << "qel_end_member" << QJsonObject { { "p_member", "3e000000-0000-4000-8000-000000000002" } }
                                      << "not_yourself";
        QTest::newRow("cancel a gone invitation") << demo::adminEmail << "qel_cancel_invitation" << QJsonObject { { "p_id", "gone" } } << "not_open";
        QTest::newRow("save section, not admin") << demo::mfaEmail << "qel_save_section" << QJsonObject { { "p", QJsonObject { { "name", "X" } } } }
                                                 << "not_allowed";
    }

    void sectionProcedures()
    {
        QFETCH(QString, email);
        QFETCH(QString, name);
        QFETCH(QJsonObject, args);
        QFETCH(QString, code);
        const Answer a = rpc(name, args, tokenOf(email));
        QCOMPARE(a.status, 400);
        // The reason is in the message; "code" holds the database's error code, as
        // inspectionProcedures() shows.
        QCOMPARE(a.json()["message"].toString(), code);
    }

    // Hands the admin role from one member to another and checks each step with the tokens of
    // both.
    void sectionChangesShowInTheViews()
    {
        const QByteArray admin = tokenOf(demo::adminEmail);
        const QJsonObject invite { { "email", "someone@example.org" }, { "given_name_one", "C" }, { "given_name_two", "" }, { "last_name", "D" },
            { "rank", "Constable" }, { "force_number", "F7777" }, { "role_id", "inspector" } };
        const Answer invited = rpc("qel_invite", { { "p", invite } }, admin);
        QVERIFY(!invited.json()["token"].toString().isEmpty());
        QCOMPARE(get("/rest/v1/qel_invitations_open?select=id&email=eq.someone@example.org", admin).json().toArray().size(), 1);
        // The last admin keeps the role; with a second admin the first may go.
        const QString senior = "3e000000-0000-4000-8000-000000000003";
        // The second admin must be in place before the first one is demoted, so these two calls
        // cannot change places.
        QCOMPARE(rpc("qel_change_role", { { "p_member", senior }, { "p_role", "admin" } }, admin).status, 204);
        QCOMPARE(
            rpc("qel_change_role", { { "p_member", "3e000000-0000-4000-8000-000000000002" }, { "p_role", "inspector" } }, tokenOf(demo::mfaEmail)).status, 204);
        // The token is the one issued while this user was still admin. Its refusal shows that the
        // role is looked up on each call and not read from the token.
        QCOMPARE(rpc("qel_end_member", { { "p_member", senior } }, admin).json()["message"].toString(), QStringLiteral("not_allowed"));
        QCOMPARE(
            rpc("qel_save_section", { { "p", QJsonObject { { "name", "Renamed" }, { "provinces", QJsonArray { "GP" } } } } }, tokenOf(demo::mfaEmail)).status,
            204);
        QCOMPARE(get("/rest/v1/qel_my_section?select=name,may_change", tokenOf(demo::mfaEmail)).json()[0].toObject(),
            (QJsonObject { { "name", "Renamed" }, { "may_change", true } }));
    }

    // Speaks the channel protocol by hand: join, heartbeat, one change, leave. Messages are taken
    // in the order they arrive, so each check also shows that nothing unexpected came in between.
    void realtimeChangeReachesAListener()
    {
        const QByteArray token = tokenOf(demo::inspectorEmail);
        QWebSocket ws;
        // Connected before the socket is opened so that no early message is missed.
        QSignalSpy messages(&ws, &QWebSocket::textMessageReceived);
        QSignalSpy connected(&ws, &QWebSocket::connected);
        ws.open(m_backend->realtimeUrl());
        QVERIFY(connected.wait(3000));
        const auto push = [&](const QJsonObject &m) {
            ws.sendTextMessage(QString::fromUtf8(QJsonDocument(m).toJson(QJsonDocument::Compact)));
        };
        // Takes the oldest message, waiting up to 3 seconds if there is none. On a timeout it
        // returns an empty object, so the comparison that follows fails instead of the access.
        const auto next = [&]() -> QJsonValue {
            if (messages.isEmpty() && !messages.wait(3000)) {
                return QJsonObject {};
            }
            return QJsonDocument::fromJson(messages.takeFirst().first().toString().toUtf8()).object();
        };
        // The order counts: the reply lists one id per listener, and ids[1] below stands for the
        // UPDATE one.
        const QJsonArray listeners { QJsonObject { { "event", "INSERT" }, { "schema", "qel" }, { "table", "inspections" } },
            QJsonObject { { "event", "UPDATE" }, { "schema", "qel" }, { "table", "inspections" } } };
        push({ { "topic", "realtime:vorda:test" }, { "event", "phx_join" }, { "ref", "1" }, { "join_ref", "1" },
            { "payload", QJsonObject { { "config", QJsonObject { { "postgres_changes", listeners } } }, { "access_token", QString::fromUtf8(token) } } } });
        const QJsonValue reply = next();
        QCOMPARE(reply["event"].toString(), QStringLiteral("phx_reply"));
        QCOMPARE(reply["payload"]["status"].toString(), QStringLiteral("ok"));
        const QJsonArray ids = reply["payload"]["response"]["postgres_changes"].toArray();
        QCOMPARE(ids.size(), 2);
        QCOMPARE(next()["event"].toString(), QStringLiteral("system"));

        push({ { "topic", "phoenix" }, { "event", "heartbeat" }, { "ref", "2" }, { "payload", QJsonObject {} } });
        const QJsonValue beat = next();
        // The ref of the request comes back in the reply, which is how a client matches the two.
        QCOMPARE(beat["ref"].toString(), QStringLiteral("2"));
        QCOMPARE(beat["payload"]["status"].toString(), QStringLiteral("ok"));

        // The change is made to the view qel_inspections, while the listeners named the table
        // inspections in schema qel. The backend maps one to the other.
        QCOMPARE(m_backend->updateRows("qel_inspections", "2b000000-0000-4000-8000-000000000001", { { "site_signs", false } }), 1);
        const QJsonValue change = next();
        QCOMPARE(change["event"].toString(), QStringLiteral("postgres_changes"));
        const QJsonObject data = change["payload"]["data"].toObject();
        QCOMPARE(data["schema"].toString(), QStringLiteral("qel"));
        QCOMPARE(data["table"].toString(), QStringLiteral("inspections"));
        QCOMPARE(data["type"].toString(), QStringLiteral("UPDATE"));
        // The default of true makes a missing field fail the check; with the usual default of
        // false it would pass unnoticed.
        QCOMPARE(data["record"]["site_signs"].toBool(true), false);
        QVERIFY(!data["record"].toObject().contains("_section"));
        QVERIFY(!data["commit_timestamp"].toString().isEmpty());
        // The change names the listeners it is for: the UPDATE one, not the INSERT one on the same
        // table.
        QCOMPARE(change["payload"]["ids"].toArray(), QJsonArray { ids[1]["id"] });

        // A change to another table reaches nobody; a leave closes the channel.
        m_backend->updateRows("qel_people", "3e000000-0000-4000-8000-000000000001", { { "rank", "Captain" } });
        push({ { "topic", "realtime:vorda:test" }, { "event", "phx_leave" }, { "ref", "3" }, { "payload", QJsonObject {} } });
        // The first message after the change to the people is the reply to the leave, so that
        // change sent nothing here.
        QCOMPARE(next()["payload"]["status"].toString(), QStringLiteral("ok"));
        QCOMPARE(next()["event"].toString(), QStringLiteral("phx_close"));
        QCOMPARE(m_backend->joinedChannelCount(), 0);
    }

    // Tries the join faults on one socket, one after another, and ends by refusing the connection
    // itself.
    void realtimeJoinFaults()
    {
        QWebSocket ws;
        QSignalSpy messages(&ws, &QWebSocket::textMessageReceived);
        QSignalSpy connected(&ws, &QWebSocket::connected);
        ws.open(m_backend->realtimeUrl());
        QVERIFY(connected.wait(3000));
        const QString join = R"({"topic":"realtime:x","event":"phx_join","ref":"1","join_ref":"1","payload":{"config":{"postgres_changes":[]}}})";
        m_backend->setJoinFault(JoinFault::Refuse, "Too many channels");
        ws.sendTextMessage(join);
        QVERIFY(messages.wait(3000));
        const QJsonValue refused = QJsonDocument::fromJson(messages.takeFirst().first().toString().toUtf8()).object();
        QCOMPARE(refused["payload"]["status"].toString(), QStringLiteral("error"));
        QCOMPARE(refused["payload"]["response"]["reason"].toString(), QStringLiteral("Too many channels"));
        // A listener on a table the database does not have: the join is ok, the subscription fails.
        m_backend->setJoinFault(JoinFault::None);
        ws.sendTextMessage(
            R"({"topic":"realtime:y","event":"phx_join","ref":"2","payload":{"config":{"postgres_changes":[{"event":"*","schema":"public","table":"nope"}]}}})");
        // The reply and the failure may arrive together or apart, so this waits until both are
        // there or 3 seconds pass without a message.
        while (messages.size() < 2 && messages.wait(3000)) { }
        QCOMPARE(messages.size(), 2);
        const QJsonValue ok = QJsonDocument::fromJson(messages.takeFirst().first().toString().toUtf8()).object();
        QCOMPARE(ok["payload"]["status"].toString(), QStringLiteral("ok"));
        const QJsonValue failed = QJsonDocument::fromJson(messages.takeFirst().first().toString().toUtf8()).object();
        QCOMPARE(failed["event"].toString(), QStringLiteral("system"));
        QCOMPARE(failed["payload"]["status"].toString(), QStringLiteral("error"));
        // Neither the refused join nor the one whose subscription failed counts as a joined
        // channel.
        QCOMPARE(m_backend->joinedChannelCount(), 0);

        m_backend->setJoinFault(JoinFault::Ignore);
        ws.sendTextMessage(join);
        // Silence is the expected result, so this waits the full 300 ms. The join gets neither a
        // reply nor an error, which a client has to handle with its own timeout.
        QVERIFY(!messages.wait(300));
        // Created before the sockets are dropped, or the signal could be missed.
        QSignalSpy gone(&ws, &QWebSocket::disconnected);
        m_backend->dropRealtimeSockets();
        QVERIFY(gone.wait(3000));

        // A status fault on the websocket path refuses the upgrade itself.
        m_backend->failNext("/realtime/v1/websocket", 503);
        QWebSocket refusedSocket;
        QSignalSpy refusedGone(&refusedSocket, &QWebSocket::disconnected);
        refusedSocket.open(m_backend->realtimeUrl());
        // The socket was never connected, but a failed handshake ends in the same disconnected
        // signal.
        QVERIFY(refusedGone.wait(3000));
        QCOMPARE(refusedSocket.state(), QAbstractSocket::UnconnectedState);

        QWebSocket stranger;
        QSignalSpy strangerGone(&stranger, &QWebSocket::disconnected);
        // The key is part of the query of the realtime URL, so swapping the text there is enough
        // to present a wrong one.
        stranger.open(QUrl(m_backend->realtimeUrl().toString().replace(TestBackend::publicKey(), "wrong")));
        QVERIFY(strangerGone.wait(3000));
    }

    // Uploads, replaces, reads and deletes one object, then repeats the upload as form data.
    void storageObjects()
    {
        const QByteArray token = tokenOf(demo::adminEmail);
        const QString path = "/storage/v1/object/people-pictures/u1/me.png";
        // The Content-Type here replaces the JSON default of send(). It is stored with the object
        // and comes back on download, and the 3600 comes back as "max-age=3600".
        const QList<std::pair<QByteArray, QByteArray>> h { { "Authorization", "Bearer " + token }, { "Content-Type", "image/png" },
            { "cache-control", "3600" } };
        const Answer up = send("POST", path, "PNGDATA", h);
        QCOMPARE(up.status, 200);
        QCOMPARE(up.json()["Key"].toString(), QStringLiteral("people-pictures/u1/me.png"));
        const Answer again = send("POST", path, "PNG2", h);
        // The HTTP status is 400 while the real reason, 409, is a string in the body. The missing
        // object further down follows the same pattern with 404.
        QCOMPARE(again.status, 400);
        QCOMPARE(again.json()["statusCode"].toString(), QStringLiteral("409"));
        QCOMPARE(again.json()["error"].toString(), QStringLiteral("Duplicate"));
        auto upsert = h;
        // With this header an existing object is overwritten instead of refused, and the download
        // returns the new bytes.
        upsert.append(std::pair<QByteArray, QByteArray>("x-upsert", "true"));
        QCOMPARE(send("POST", path, "PNG2", upsert).status, 200);
        const Answer down = get("/storage/v1/object/authenticated/people-pictures/u1/me.png", token);
        QCOMPARE(down.body, QByteArray("PNG2"));
        QCOMPARE(down.headers.value("content-type"), QByteArray("image/png"));
        QCOMPARE(down.headers.value("cache-control"), QByteArray("max-age=3600"));
        QCOMPARE(send("DELETE", path, {}, h).status, 200);
        const Answer missing = get("/storage/v1/object/authenticated/people-pictures/u1/me.png", token);
        QCOMPARE(missing.status, 400);
        QCOMPARE(missing.json()["statusCode"].toString(), QStringLiteral("404"));
        QCOMPARE(get("/storage/v1/object/authenticated/other-bucket/a.png", token).json()["error"].toString(), QStringLiteral("Bucket not found"));
        // A double slash leaves an empty segment in the path, which is refused.
        QCOMPARE(get("/storage/v1/object/authenticated/people-pictures/a//b.png", token).status, 400);
        QCOMPARE(get("/storage/v1/object/authenticated/people-pictures/u1/me.png", {}).json()["statusCode"].toString(), QStringLiteral("403"));
        // The form-data upload that browser clients send.
        const QByteArray form
            = "--XyZ\r\nContent-Disposition: form-data; name=\"cacheControl\"\r\n\r\n60\r\n"
              "--XyZ\r\nContent-Disposition: form-data; name=\"\"; filename=\"a.webp\"\r\nContent-Type: image/webp\r\n\r\nWEBP\r\n--XyZ--\r\n";
        // The type and the cache time come from inside the form, not from the request's headers:
        // the file part says image/webp and the cacheControl field says 60.
        QCOMPARE(send("POST", "/storage/v1/object/people-pictures/u1/a.webp", form,
                     { { "Authorization", "Bearer " + token }, { "Content-Type", "multipart/form-data; boundary=XyZ" } })
                     .status,
            200);
        const Answer webp = get("/storage/v1/object/people-pictures/u1/a.webp", token);
        QCOMPARE(webp.body, QByteArray("WEBP"));
        QCOMPARE(webp.headers.value("content-type"), QByteArray("image/webp"));
        QCOMPARE(webp.headers.value("cache-control"), QByteArray("max-age=60"));
        // The demo profile's picture is there.
        const QString picture = get("/rest/v1/my_profile?select=picture_path", token).json()[0]["picture_path"].toString();
        // The first bytes of a PNG file. The escape ends after 89 because P is not a hexadecimal
        // digit.
        QVERIFY(get("/storage/v1/object/authenticated/people-pictures/" + picture, token).body.startsWith("\x89PNG"));
    }

    // Each fault is followed by a request that works, which shows that it wears off or can be
    // lifted.
    void faultsOnDemand()
    {
        // Two failures are ordered, so the first two sign-ins are refused and the third goes
        // through.
        m_backend->failNext("/auth/v1/token", 429, 2);
        QCOMPARE(signIn(demo::inspectorEmail).json()["code"].toString(), QStringLiteral("over_request_rate_limit"));
        QCOMPARE(signIn(demo::inspectorEmail).status, 429);
        QCOMPARE(signIn(demo::inspectorEmail).status, 200);

        m_backend->failNext("/rest/v1/qel_people", 503);
        QCOMPARE(get("/rest/v1/qel_people_other", {}).status, 404); // a prefix matches whole segments only
        // The fault is still waiting: the 404 for the longer name did not use it up. After this
        // one answer it is spent.
        QCOMPARE(get("/rest/v1/qel_people", {}).status, 503);
        QCOMPARE(get("/rest/v1/qel_people", {}).status, 200);

        // Qt resends once on a reused connection that closed, so the drop covers more than one try.
        m_backend->dropNext("/auth/v1/token", 5);
        QCOMPARE(signIn(demo::inspectorEmail).error, QNetworkReply::RemoteHostClosedError);
        // Removes the drops that the one failed sign-in left unused.
        m_backend->clearFaults();
        QCOMPARE(send("GET", "/auth/v1/health").status, 200);

        m_backend->setLatency(300);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(send("GET", "/auth/v1/health").status, 200);
        // Less than the 300 ms set, to leave room for timer inaccuracy.
        QVERIFY(timer.elapsed() >= 250);
        m_backend->setLatency(0);

        m_backend->goDown();
        // Without this the client might first try a pooled connection that the server has closed,
        // and report another error than a refused connection.
        m_nam.clearConnectionCache();
        QCOMPARE(send("GET", "/auth/v1/health").error, QNetworkReply::ConnectionRefusedError);
        // The same port is taken again, so baseUrl() still fits.
        QVERIFY(m_backend->comeBack());
        QCOMPARE(send("GET", "/auth/v1/health").status, 200);

        const auto requests = m_backend->receivedRequests();
        QVERIFY(!requests.isEmpty());
        // The request made while the backend was down never reached it, so the last entry is the
        // one after its return.
        QCOMPARE(requests.last().path, QStringLiteral("/auth/v1/health"));
        QCOMPARE(requests.last().headers.value("apikey"), TestBackend::publicKey().toUtf8());
    }

    // Drives the same features over HTTP, for users of the backend in another process. These
    // requests need no key.
    void controlEndpoint()
    {
        QCOMPARE(send("POST", "/__control/fail", R"({"path":"/rest/v1/sites","status":500})", {}, false).status, 200);
        // The fault ordered by request acts like one from failNext(): it meets the next read of
        // that path.
        QCOMPARE(get("/rest/v1/sites", {}).status, 500);
        const Answer code = send("GET", "/__control/totp?email=senior@example.org", {}, {}, false);
        QCOMPARE(code.json()["code"].toString(), m_backend->totpCode(demo::mfaEmail));
        QVERIFY(send("GET", "/__control/requests", {}, {}, false).json().toArray().size() >= 1);
        QCOMPARE(send("POST", "/__control/rows/sites", R"({"id":"c1","name":"From control"})", {}, false).status, 201);
        QCOMPARE(m_backend->rows("sites").last().value("name").toString(), QStringLiteral("From control"));

        // Read as a user: that user's rows only, with the columns that depend on the reader,
        // and without the server's own keys.
        const QJsonArray asInspector = send("GET", "/__control/rows/qel_licences?as=inspector%40example.org", {}, {}, false).json().toArray();
        // The inspector may read every licence, so filtering by reader removes nothing here.
        QCOMPARE(asInspector.size(), qsizetype(m_backend->rows("qel_licences").size()));
        int mine = 0;
        for (const QJsonValue &row : asInspector) {
            // The stored rows carry this key, and "mine" takes its place in what a reader gets.
            QVERIFY(!row.toObject().contains("_inspector_user"));
            mine += row["mine"].toBool() ? 1 : 0;
        }
        QCOMPARE(mine, 2);
        QCOMPARE(send("GET", "/__control/rows/qel_licences?as=outsider@example.org", {}, {}, false).json().toArray().size(), 0);
        // An unknown address is an error, unlike the known user without access just above, who
        // gets an empty list.
        QCOMPARE(send("GET", "/__control/rows/qel_licences?as=nobody@example.org", {}, {}, false).status, 404);
    }

    // Checks how generated rows are spread, that a large view can be paged to its end, and that
    // the seed fixes the result.
    void generatedData()
    {
        m_backend->generate(850, 7);
        const QByteArray token = tokenOf(demo::inspectorEmail);
        // Four ledgers get 15 % of the rows each; the 81 other views share the rest evenly.
        const QStringList largest { "book_entries", "stock_lots", "case_scans", "count_entries" };
        int views = 0;
        qsizetype total = 0;
        for (const QString &name : m_backend->tableNames()) {
            // These tables hold the demo users and their access rights, which generate() keeps, so
            // they are not part of the 850.
            if (name == "users" || name == "memberships" || name == "role_permissions") {
                continue;
            }
            ++views;
            const qsizetype n = m_backend->rows(name).size();
            total += n;
            if (largest.contains(name)) {
                // 15 % of 850 is 127.5, rounded down. The four together take 508 and leave 342 for
                // 81 views: 4 each makes 324, and the 18 left over give 18 views a fifth row.
                QCOMPARE(n, 127);
            } else {
                QVERIFY2(n == 4 || n == 5, qPrintable(name));
            }
        }
        QCOMPARE(views, 85);
        QCOMPARE(total, 850);
        // A large view pages by key to its end.
        QString after;
        int paged = 0;
        // With 127 rows and pages of 50 this takes four requests: 50, 50, 27 and an empty one. The
        // limit of 10 stops the loop if the key filter fails to advance.
        for (int page = 0; page < 10; ++page) {
            const QJsonArray rows
                = get("/rest/v1/book_entries?select=id&order=id.asc&limit=50" + (after.isEmpty() ? QString() : "&id=gt." + after), token).json().toArray();
            if (rows.isEmpty()) {
                break;
            }
            paged += int(rows.size());
            // The first id of a page must lie beyond the last of the page before, so no row is
            // counted twice. On the first page the key is empty and any id passes.
            QVERIFY(rows.first()["id"].toString() > after);
            after = rows.last()["id"].toString();
        }
        QCOMPARE(paged, 127);
        // Whole-valued reals go out as 12, not 12.0; the same seed gives the same rows.
        const QByteArray body = get("/rest/v1/qel_space_lines?select=quantity", token).body;
        // The digits must be followed at once by a comma or a closing brace, so "12.0" does not
        // match.
        QVERIFY(QRegularExpression(R"("quantity":\d+[,}])").match(QString::fromUtf8(body)).hasMatch());
        const auto first = m_backend->rows("book_entries");
        m_backend->generate(850, 7);
        QCOMPARE(m_backend->rows("book_entries"), first);
    }

    void program_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("demo") << QStringList { "--port", "0", "--data", "demo" } << 0;
        QTest::newRow("generated") << QStringList { "--port", "0", "--generate", "850", "--seed", "2" } << 0;
        // Above 65535, the highest port number. A bad argument ends with 2, a failure to load the
        // data with 1.
        QTest::newRow("bad port") << QStringList { "--port", "70000" } << 2;
        QTest::newRow("missing data folder") << QStringList { "--port", "0", "--data", "/nonexistent/data" } << 1;
    }

    // Runs the program as its users would. A good start prints the base address as its first line
    // and then keeps serving until it is told to stop.
    void program()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QProcess p;
        // The program is expected next to the test binary, so both must be built into the same
        // folder.
        p.start(QCoreApplication::applicationDirPath() + "/vorda-test-backend", arguments);
        QVERIFY(p.waitForStarted(5000));
        // The failing rows end by themselves, so the exit code is all there is to check.
        if (exitCode != 0) {
            QVERIFY(p.waitForFinished(5000));
            QCOMPARE(p.exitCode(), exitCode);
            return;
        }
        QVERIFY(p.waitForReadyRead(10000));
        const QString first = QString::fromUtf8(p.readLine()).trimmed();
        QVERIFY2(QRegularExpression("^http://127\\.0\\.0\\.1:\\d+$").match(first).hasMatch(), qPrintable(first));
        // The address answers before the program is stopped.
        QNetworkRequest health(QUrl(first + "/auth/v1/health"));
        // Built here rather than with send(), which aims at the in-process backend.
        health.setRawHeader("apikey", TestBackend::publicKey().toUtf8());
        QNetworkReply *reply = m_nam.get(health);
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(5000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        reply->deleteLater();
        ::kill(pid_t(p.processId()), SIGTERM);
        // A process killed outright by the signal would be reported as a crash. A normal exit with
        // code 0 shows that the program handles SIGTERM and shuts down in order.
        QVERIFY(p.waitForFinished(5000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }
};

// Gives the tests a core application with an event loop but no display. The generated include must
// follow the class, because the class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestBackendTest)
#include "test_backend_test.moc"
