/*
 * Checks the rules of the backend layer that need no running backend: reading a token answer into
 * a session, which addresses, statuses and object paths are accepted, and how the session store
 * keeps tokens or falls back to memory. jwt and tokenAnswer build the input; the session and store
 * tests start from the same answer and change the part they are about. Store calls are coroutines
 * and are run to their end with QCoro::waitFor.
 */
#include "backend/auth_session.h"
#include "backend/backend_endpoint.h"
#include "backend/backend_errors.h"
#include "backend/keychain_secret_store.h"
#include "backend/secret_store.h"
#include "backend/session_store.h"
#include "backend/storage_client.h"
#include "http/http_client.h"
#include "state_error.h"
#include "vorda_log.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace vorda;

namespace {

// Builds the three dot-separated parts of a JWT. The last part is a fixed text, not a signature
// over the other two, so the token suits code that reads claims without verifying them.
QString jwt(const QJsonObject &claims)
{
    // JWT parts use the URL alphabet without padding; plain Base64 could bring in '+', '/' or '='.
    const auto part = [](const QByteArray &b) {
        return QString::fromLatin1(b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    return part(R"({"alg":"HS256","typ":"JWT"})") + '.' + part(QJsonDocument(claims).toJson(QJsonDocument::Compact)) + ".c2ln";
}

// An empty factorStatus gives an empty factor list, otherwise there is one TOTP factor with that
// status. The exp claim is fixed and does not agree with expires_in, which lets a test see which
// of the two was used.
QJsonObject tokenAnswer(const QString &aal, const QString &factorStatus)
{
    QJsonArray factors;
    if (!factorStatus.isEmpty())
        factors.append(QJsonObject { { "id", "f1" }, { "factor_type", "totp" }, { "status", factorStatus } });
    return QJsonObject {
        { "access_token", jwt({ { "sub", "u1" }, { "aal", aal }, { "exp", 1767229200 } }) },
        { "refresh_token", "r1" },
        { "expires_in", 3600 },
        { "user", QJsonObject { { "id", "u1" }, { "email", "a@example.org" }, { "factors", factors } } },
    };
}

} // namespace

class BackendValuesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The next level depends on the factor being verified, not on it being present: an unverified
    // one leaves aal1 as the goal. With aal2 reached, current and next level agree and nothing
    // more is needed.
    void secondStep_data()
    {
        QTest::addColumn<QString>("aal");
        QTest::addColumn<QString>("factorStatus");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("needs");
        QTest::newRow("no factor") << "aal1"
                                   << ""
                                   << "aal1" << false;
        QTest::newRow("unverified factor") << "aal1"
                                           << "unverified"
                                           << "aal1" << false;
        QTest::newRow("verified factor, first step only") << "aal1"
                                                          << "verified"
                                                          << "aal2" << true;
        QTest::newRow("verified factor, code verified") << "aal2"
                                                        << "verified"
                                                        << "aal2" << false;
    }
    void secondStep()
    {
        QFETCH(QString, aal);
        QFETCH(QString, factorStatus);
        QFETCH(QString, next);
        QFETCH(bool, needs);
        const AuthSession session = AuthSession::fromTokenAnswer(tokenAnswer(aal, factorStatus), 1000);
        QCOMPARE(session.assuranceLevel(), aal);
        QCOMPARE(session.nextAssuranceLevel(), next);
        QCOMPARE(session.needsSecondFactor(), needs);
        // The expiry is the time passed in plus expires_in: 1000 + 3600 = 4600. The exp claim in
        // the token would have given a far larger value.
        QCOMPARE(session.expiresAt, qint64(4600));
        QCOMPARE(session.user.id, QString("u1"));
    }

    // Each row breaks an answer that secondStep accepts. The user without an id is refused
    // although the token's sub claim still says u1, so the claim does not stand in for the missing
    // field.
    void tokenAnswerOfWrongShapeFails_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QJsonObject noRefresh = tokenAnswer("aal1", "");
        noRefresh.remove("refresh_token");
        QJsonObject userWithoutId = tokenAnswer("aal1", "");
        userWithoutId.insert("user", QJsonObject { { "email", "x@example.org" } });
        QTest::newRow("no refresh token") << noRefresh;
        QTest::newRow("user without id") << userWithoutId;
        QTest::newRow("empty object") << QJsonObject {};
    }
    void tokenAnswerOfWrongShapeFails()
    {
        QFETCH(QJsonObject, answer);
        QVERIFY_THROWS_EXCEPTION(ProtocolError, AuthSession::fromTokenAnswer(answer, 1000));
    }

    // A token that cannot be read gives empty claims instead of an exception, both without dots
    // and with a middle part that is not Base64. The session then counts as aal1, the lower level,
    // so an unreadable token cannot pass for a completed second step.
    void unreadableTokensHaveNoClaims()
    {
        QVERIFY(jwtClaims("not a token").isEmpty());
        QVERIFY(jwtClaims("a.!!!.c").isEmpty());
        AuthSession s;
        s.accessToken = "opaque";
        QCOMPARE(s.assuranceLevel(), QString("aal1"));
    }

    // Unencrypted http is allowed to loopback only, and the host has to match as a whole:
    // 127.0.0.1.example.org begins like loopback but is a remote name. ftp is refused even on
    // loopback, and an address without a host is refused whatever its scheme.
    void addresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://example.org/x" << true;
        QTest::newRow("http to loopback v4") << "http://127.0.0.1:54321" << true;
        QTest::newRow("http to loopback v6") << "http://[::1]:80" << true;
        QTest::newRow("http to localhost") << "http://localhost:8000" << true;
        QTest::newRow("http elsewhere") << "http://example.org" << false;
        QTest::newRow("http to a host named like loopback") << "http://127.0.0.1.example.org" << false;
        QTest::newRow("wss") << "wss://example.org" << true;
        QTest::newRow("ftp") << "ftp://127.0.0.1" << false;
        QTest::newRow("no host") << "https:///x" << false;
    }
    void addresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(isAllowedAddress(QUrl(url)), allowed);
    }

    void endpointRefusesPlainRemoteBase()
    {
        QVERIFY_THROWS_EXCEPTION(StateError, BackendEndpoint(QUrl("http://example.org"), "k"));
        const BackendEndpoint trimmed(QUrl("https://example.org/base//"), "k");
        // Both trailing slashes are dropped and the base path is kept, so joining a path that
        // starts with a slash gives /base/auth, not /base///auth.
        QCOMPARE(trimmed.url("/auth/v1/health").toString(), QString("https://example.org/base/auth/v1/health"));
    }

    // A refusal is a 4xx status except 401, 408 and 429. The values 399, 400, 499 and 500 pin both
    // edges of the range.
    void refusalStatuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("refusal");
        for (int s : { 400, 403, 404, 406, 409, 422, 499 })
            QTest::addRow("%d refuses", s) << s << true;
        for (int s : { 200, 401, 408, 429, 500, 503, 399 })
            QTest::addRow("%d does not", s) << s << false;
    }
    void refusalStatuses()
    {
        QFETCH(int, status);
        QFETCH(bool, refusal);
        QCOMPARE(Refusal::isRefusalStatus(status), refusal);
    }

    // A path is judged by its segments between slashes: empty, "." and ".." are refused wherever
    // they stand, and a leading slash makes the first segment empty. Backslashes, a drive prefix
    // and control characters are refused as well, while spaces and letters outside ASCII pass.
    void objectPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "u1/avatar.png" << true;
        QTest::newRow("spaces and unicode") << "Anna Müller/bild 1.jpg" << true;
        QTest::newRow("parent") << "../x" << false;
        QTest::newRow("inner parent") << "a/../../x" << false;
        QTest::newRow("dot") << "a/./x" << false;
        QTest::newRow("empty segment") << "a//x" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("drive") << "C:x" << false;
        QTest::newRow("control") << QString("a\nb") << false;
        QTest::newRow("empty") << "" << false;
    }
    void objectPaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, safe);
        QCOMPARE(StorageClient::isSafePath(path), safe);
    }

    // The two stores share the secrets and the environment name and differ in the port alone, so a
    // session saved for one address must not load for the other.
    void sessionStoreKeepsTokensPerEnvironmentAndAddress()
    {
        MemorySecretStore secrets;
        SessionStore dev(&secrets, "devl", "http://127.0.0.1:54321");
        SessionStore other(&secrets, "devl", "http://127.0.0.1:60000");
        const AuthSession session = AuthSession::fromTokenAnswer(tokenAnswer("aal1", ""), 1000);
        QCoro::waitFor(dev.save(session));
        QCOMPARE(secrets.entries().size(), 1);
        const QByteArray blob = secrets.entries().value(dev.key());
        QVERIFY(!blob.contains("a@example.org")); // tokens only
        // QJsonObject returns its keys sorted, so the list has to be in alphabetical order.
        QCOMPARE(QJsonDocument::fromJson(blob).object().keys(), QStringList({ "access_token", "expires_at", "refresh_token" }));

        const auto loaded = QCoro::waitFor(dev.load());
        QVERIFY(loaded);
        QCOMPARE(loaded->refreshToken, QString("r1"));
        // The stored entry has no user field; the id comes back from the sub claim of the access
        // token.
        QCOMPARE(loaded->user.id, QString("u1"));
        QCOMPARE(loaded->expiresAt, session.expiresAt);
        QVERIFY(!QCoro::waitFor(other.load()));

        QCoro::waitFor(dev.clear());
        QVERIFY(secrets.entries().isEmpty());
    }

    // Runs where there is no session bus. Loading must then come back empty within three seconds
    // instead of throwing or hanging, switch the store to memory and log one line.
    void keychainWithoutSecretServiceFailsInTime()
    {
        if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("a desktop session is running: its secret store is not ours to probe");
        KeychainSecretStore keychain("VORDA Inspect tests", 1000);
        SessionStore store(&keychain, "devl", "http://127.0.0.1:54321");
        LogCapture log;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!QCoro::waitFor(store.load()));
        QVERIFY(timer.elapsed() < 3000);
        QVERIFY(store.isMemoryOnly());
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith("session store: "));
    }

    // One failure decides for the lifetime of the store object.
    void failingSecretStoreFallsBackToMemory()
    {
        MemorySecretStore secrets;
        secrets.setFailure("no secret service");
        SessionStore store(&secrets, "devl", "http://127.0.0.1:54321");
        LogCapture log;
        QVERIFY(!QCoro::waitFor(store.load()));
        QVERIFY(store.isMemoryOnly());
        // The secret store works again from here on, so the empty entries at the end show that the
        // save did not try it, not that it failed once more. The single log line shows that the
        // fallback is reported once.
        secrets.setFailure({});
        QCoro::waitFor(store.save(AuthSession::fromTokenAnswer(tokenAnswer("aal1", ""), 1000)));
        QCOMPARE(log.lines(), QStringList { "session store: no secret service" });
        QVERIFY(secrets.entries().isEmpty()); // not asked again in this run
    }
};

QTEST_GUILESS_MAIN(BackendValuesTest)
#include "backend_values_test.moc"
