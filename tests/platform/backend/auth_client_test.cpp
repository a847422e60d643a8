/*
 * Runs the auth client through sign-in, second factor, refresh, restore and sign-out against the
 * fixture's test backend. Most tests compare the same outcome from several sides: the session the
 * client holds, the events the fixture recorded, the entries in the secret store and the requests
 * the backend received. Faults and latency are set on the backend before the call they should hit.
 * Time is moved by hand through the fixture's clock, where advance fires timers that fall due and
 * shiftWall changes the time without firing them.
 */
#include "backend/backend_errors.h"
#include "backend_fixture.h"
#include "vorda_log.h"

#include <QSignalSpy>

using namespace vorda;
using namespace vorda::testing;

namespace {

// A QCoro task starts running when the function is called, not when it is awaited, so several
// calls in a row put several reads in flight. The coroutine keeps the bare pointer, so the client
// must outlive the task.
QCoro::Task<QJsonArray> readPeople(BackendClient *client)
{
    co_return co_await client->rest().select(client->rest().from("qel_people").select("id"));
}

} // namespace

// init and cleanup come from BackendTestCase and run around each data row too, so a row cannot see
// the events or stored secrets of the one before.
class AuthClientTest : public BackendTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // A row with status 0 expects a session and leaves code unused; another status expects an
    // AuthError with that status and code. Two rows sign in accounts without usable access, which
    // pins that authentication succeeds independently of access rights. A wrong password and an
    // unknown user share one code, so the answer does not tell which it was.
    void signInOutcomes_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status"); // 0: signed in
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("secondStep");

        const QString pw = demo::password;
        QTest::newRow("inspector") << demo::inspectorEmail << pw << 0 << "" << false;
        QTest::newRow("admin") << demo::adminEmail << pw << 0 << "" << false;
        QTest::newRow("refused by my_access still signs in") << demo::refusedEmail << pw << 0 << "" << false;
        QTest::newRow("no users row still signs in") << demo::noUsersRowEmail << pw << 0 << "" << false;
        QTest::newRow("verified factor needs the second step") << demo::mfaEmail << pw << 0 << "" << true;
        QTest::newRow("unconfirmed e-mail") << demo::unconfirmedEmail << pw << 400 << "email_not_confirmed" << false;
        QTest::newRow("wrong password") << demo::inspectorEmail << "not-it" << 400 << "invalid_credentials" << false;
        QTest::newRow("unknown user") << "nobody@example.org" << pw << 400 << "invalid_credentials" << false;
    }
    void signInOutcomes()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(bool, secondStep);

        AuthClient &auth = f->client().auth();
        // A refusal must leave no trace: no session, no event and nothing in the secret store.
        if (status != 0) {
            try {
                awaitTask(auth.signInWithPassword(email, password));
                QFAIL("the sign-in should have been refused");
            } catch (const AuthError &e) {
                QCOMPARE(e.status(), status);
                QCOMPARE(e.code(), code);
            }
            QVERIFY(!auth.currentSession());
            QVERIFY(f->events.isEmpty());
            QVERIFY(f->secrets.entries().isEmpty());
            return;
        }
        const AuthSession session = awaitTask(auth.signInWithPassword(email, password));
        QCOMPARE(session.user.email, email);
        QCOMPARE(auth.currentUser()->id, session.user.id);
        QCOMPARE(auth.needsSecondFactor(), secondStep);
        // The password alone gives aal1. With a verified factor the next level is aal2, and that
        // gap is what needsSecondFactor reports: the factor row reads aal1, aal2, true, the other
        // accepted rows aal1, aal1, false.
        QCOMPARE(session.assuranceLevel(), QString("aal1"));
        QCOMPARE(session.nextAssuranceLevel(), QString(secondStep ? "aal2" : "aal1"));
        // One event is expected in either case, so a listener has to ask needsSecondFactor to
        // learn that the sign-in is still incomplete.
        QCOMPARE(f->eventKinds(), QList<AuthEventKind> { AuthEventKind::signedIn });
        // A session that still needs its second step is not kept past this run.
        QCOMPARE(f->secrets.entries().size(), secondStep ? 0 : 1);
        // The sign-in itself carries no bearer token.
        for (const ReceivedRequest &r : f->backend.receivedRequests())
            QVERIFY(!r.headers.contains("authorization"));
    }

    // Goes from aal1 to aal2 with one refused attempt in between, so it also shows that a failed
    // code can be followed by a new challenge without signing in again.
    void secondStepWithTotpCode()
    {
        f->signIn(demo::mfaEmail);
        AuthClient &auth = f->client().auth();
        QVERIFY(auth.needsSecondFactor());

        const QList<AuthFactor> factors = awaitTask(auth.listFactors());
        const auto it = std::find_if(factors.begin(), factors.end(), [](const AuthFactor &a) {
            return a.isVerifiedTotp();
        });
        // Guards the dereference below: QVERIFY leaves the function when no verified TOTP factor
        // was listed.
        QVERIFY(it != factors.end());
        const AuthFactor factor = *it;

        // A wrong code is the server's refusal and leaves the first step as it was.
        const QString good = f->backend.totpCode(demo::mfaEmail);
        // The good code differs from run to run, so a fixed wrong code could match it by chance.
        // If the good one is 000000, 111111 is sent instead.
        const QString wrong = good == "000000" ? "111111" : "000000";
        const QString challenge = awaitTask(auth.challengeFactor(factor.id));
        try {
            awaitTask(auth.verifyFactor(factor.id, challenge, wrong));
            QFAIL("a wrong code must be refused");
        } catch (const AuthError &e) {
            QCOMPARE(e.status(), 422);
            QCOMPARE(e.code(), QString("mfa_verification_failed"));
        }
        QVERIFY(auth.needsSecondFactor());

        // The second attempt takes its own challenge and asks for the code again right before use,
        // because a TOTP code holds for a short time window.
        const QString second = awaitTask(auth.challengeFactor(factor.id));
        const AuthSession verified = awaitTask(auth.verifyFactor(factor.id, second, f->backend.totpCode(demo::mfaEmail)));
        QCOMPARE(verified.assuranceLevel(), QString("aal2"));
        QVERIFY(!auth.needsSecondFactor());
        // The refused attempt adds no event; mfaChallengeVerified appears once, for the code that
        // was accepted.
        QCOMPARE(f->eventKinds(), (QList<AuthEventKind> { AuthEventKind::signedIn, AuthEventKind::userUpdated, AuthEventKind::mfaChallengeVerified }));
        QCOMPARE(f->secrets.entries().size(), 1); // kept once the second step is done
    }

    // Concurrent requests that find the token expired must share one refresh. Refresh tokens
    // rotate here, so separate refreshes would compete over the same old token.
    void expiredTokenIsRefreshedOnceForConcurrentCallers()
    {
        f->signIn();
        const QString refreshBefore = f->client().auth().currentSession()->refreshToken;
        // expiresAt is in seconds and the clock in milliseconds. The advance ends one second
        // before the refresh margin: with expiresAt 4600, a margin of 60 and the clock at 1000000,
        // it moves 4540000 - 1000000 - 1000 = 3539000 ms. The shift of 2000 ms below then lands
        // one second past the margin.
        f->clock.advance((f->client().auth().currentSession()->expiresAt - AuthClient::refreshMarginSeconds) * 1000 - f->clock.nowMs() - 1000);
        QVERIFY(!f->client().auth().isExpired());
        // Past the margin, without the timer's refresh: three requests find it expired.
        f->clock.shiftWall(2000);
        QVERIFY(f->client().auth().isExpired());
        f->backend.clearReceivedRequests();

        // The three tasks are started before the first is awaited. Awaiting each in turn would let
        // the first finish its refresh, and the other two would find a fresh token.
        auto a = readPeople(&f->client());
        auto b = readPeople(&f->client());
        auto c = readPeople(&f->client());
        QCOMPARE(awaitTask(std::move(a)).size(), 7);
        QCOMPARE(awaitTask(std::move(b)).size(), 7);
        QCOMPARE(awaitTask(std::move(c)).size(), 7);

        // One request and one event for three callers: the two that did not start the refresh wait
        // for its result.
        QCOMPARE(f->requestsTo("/auth/v1/token", "grant_type=refresh_token"), 1);
        QCOMPARE(f->eventKinds().count(AuthEventKind::tokenRefreshed), 1);
        const QString after = *f->client().auth().currentAccessToken();
        QVERIFY(f->client().auth().currentSession()->refreshToken != refreshBefore);
        // Each table read must carry the refreshed token, which shows that none was sent with the
        // expired one while the refresh was running. The path test leaves out the token request
        // itself.
        for (const ReceivedRequest &r : f->backend.receivedRequests()) {
            if (r.path == "/rest/v1/qel_people")
                QCOMPARE(r.headers.value("authorization"), "Bearer " + after.toUtf8());
        }
    }

    // Checks both sides of the due time: no refresh request 500 ms before it, and one after a
    // further 1000 ms, which is 500 ms past it.
    void refreshRunsAMinuteBeforeExpiry()
    {
        f->signIn();
        const qint64 dueMs = (f->client().auth().currentSession()->expiresAt - AuthClient::refreshMarginSeconds) * 1000;
        f->clock.advance(dueMs - f->clock.nowMs() - 500);
        QCOMPARE(f->requestsTo("/auth/v1/token", "grant_type=refresh_token"), 0);
        // The spy has to exist before the clock moves, or it could miss the event that the timer
        // sets off.
        QSignalSpy refreshed(&f->client().auth(), &AuthClient::authEvent);
        f->clock.advance(1000);
        QVERIFY(refreshed.wait(5000));
        QCOMPARE(f->eventKinds().last(), AuthEventKind::tokenRefreshed);
        QCOMPARE(f->requestsTo("/auth/v1/token", "grant_type=refresh_token"), 1);
    }

    // A server failure during the timed refresh must neither end the session nor stop the timer:
    // another attempt follows after refreshRetryMs.
    void failedTimedRefreshIsTriedAgain()
    {
        const AuthSession session = f->signIn();
        // Set after the sign-in, so that the request it fails is the timed refresh.
        f->backend.failNext("/auth/v1/token", 503);
        LogCapture log;
        f->clock.advance((session.expiresAt - AuthClient::refreshMarginSeconds) * 1000 - f->clock.nowMs());
        // The log line shows that the failure has been handled. Moving the clock before that could
        // come too early for the retry timer to be set.
        QTRY_VERIFY(log.contains("auth refresh: server failed (503)"));
        QVERIFY(f->client().auth().currentSession());
        QSignalSpy events(&f->client().auth(), &AuthClient::authEvent);
        f->clock.advance(AuthClient::refreshRetryMs);
        QVERIFY(events.wait(5000));
        QCOMPARE(f->eventKinds().last(), AuthEventKind::tokenRefreshed);
        // The failed attempt and the retry make two.
        QCOMPARE(f->requestsTo("/auth/v1/token", "grant_type=refresh_token"), 2);
    }

    // Signing out while a refresh is under way must win. The late answer may not bring the session
    // back, store it or announce it, and the waiting caller gets an empty result instead of an
    // exception.
    void refreshAnswerAfterSignOutIsDropped()
    {
        f->signIn();
        // The latency keeps the refresh unanswered when signOut is called on the next lines.
        f->backend.setLatency(100);
        auto refresh = f->client().auth().refreshSession();
        awaitTask(f->client().auth().signOut());
        QVERIFY(!awaitTask(std::move(refresh)));
        QVERIFY(!f->client().auth().currentSession());
        QVERIFY(f->secrets.entries().isEmpty());
        QVERIFY(!f->eventKinds().contains(AuthEventKind::tokenRefreshed));
    }

    // Covers the other way a refresh can be overtaken: a different user has signed in by the time
    // its answer arrives.
    void refreshAnswerAfterAnotherSignInKeepsTheNewSession()
    {
        f->signIn();
        // The refresh is slow; the sign-in of another user answers before it.
        f->backend.setLatency(300);
        auto refresh = f->client().auth().refreshSession();
        // The refresh must have reached the server while the latency is still 300 ms; the latency
        // is then dropped to 0 so that the sign-in is answered first.
        QTRY_COMPARE(f->requestsTo(QStringLiteral("/auth/v1/token"), "grant_type=refresh_token"), 1);
        f->backend.setLatency(0);
        const AuthSession admin = f->signIn(demo::adminEmail);
        const auto stale = awaitTask(std::move(refresh));
        QVERIFY(stale);
        // The overtaken caller receives the new user's session, not an empty result and not the
        // tokens it had asked for.
        QCOMPARE(stale->accessToken, admin.accessToken);
        // The stale answer hands back the current session without taking it away.
        QVERIFY(f->client().auth().currentSession());
        QCOMPARE(f->client().auth().currentSession()->accessToken, admin.accessToken);
    }

    // When the server has ended the session, the refresh resolves to empty without throwing, and
    // the client signs itself out with a signedOut event and an emptied store. Compare
    // failedRefreshKeepsSession, where the error is thrown and the session stays.
    void refusedRefreshSignsOut()
    {
        f->signIn();
        f->backend.endSessions(demo::inspectorEmail);
        const auto result = awaitTask(f->client().auth().refreshSession());
        QVERIFY(!result);
        QVERIFY(!f->client().auth().currentSession());
        QCOMPARE(f->eventKinds(), (QList<AuthEventKind> { AuthEventKind::signedIn, AuthEventKind::signedOut }));
        QVERIFY(f->secrets.entries().isEmpty());
    }

    void failedRefreshKeepsSession_data()
    {
        QTest::addColumn<int>("status"); // 0: the connection drops
        QTest::newRow("503") << 503;
        QTest::newRow("500") << 500;
        QTest::newRow("429 rate limit is not the end of the session") << 429;
        QTest::newRow("dropped connection") << 0;
    }
    // Each of these failures may pass, so the error must be retryable and the session, its refresh
    // token and the stored entry must stay as they were. Faults are cleared before the last
    // refresh because a dropped connection may not have used up all three armed drops.
    void failedRefreshKeepsSession()
    {
        QFETCH(int, status);
        const AuthSession session = f->signIn();
        if (status == 0)
            f->backend.dropNext("/auth/v1/token", 3); // the network stack retries a dropped keep-alive once
        else
            f->backend.failNext("/auth/v1/token", status);
        try {
            awaitTask(f->client().auth().refreshSession());
            QFAIL("the refresh should have failed");
        } catch (...) {
            // The type of the exception differs between a status and a lost connection, so
            // everything is caught and judged through isRetryable.
            QVERIFY(isRetryable(std::current_exception()));
        }
        QCOMPARE(f->client().auth().currentSession()->refreshToken, session.refreshToken);
        QCOMPARE(f->eventKinds(), QList<AuthEventKind> { AuthEventKind::signedIn });
        QCOMPARE(f->secrets.entries().size(), 1);
        // The next refresh works with the same refresh token.
        f->backend.clearFaults();
        QVERIFY(awaitTask(f->client().auth().refreshSession()));
    }

    // A second client on the same secret store plays the next run. It has no user until start has
    // loaded the session, and loading alone must give the user and token without a request.
    void restoredSessionIsThereBeforeAnyRequest()
    {
        const AuthSession session = f->signIn();
        f->backend.clearReceivedRequests();
        auto second = f->makeClient();
        QVERIFY(!second->auth().currentUser());
        awaitTask(second->start());
        QCOMPARE(second->auth().currentUser()->id, session.user.id);
        QCOMPARE(second->auth().currentAccessToken(), session.accessToken);
        QVERIFY(f->backend.receivedRequests().isEmpty());
        // And it works: the restored token reads rows.
        QCOMPARE(awaitTask(readPeople(second.get())).size(), 7);
    }

    // A stored session that expired in the meantime still names its user at once; start returns
    // before the refresh, which a timer then runs.
    void restoredExpiredSessionIsRefreshedAtOnce()
    {
        const AuthSession session = f->signIn();
        // Puts the time 60 seconds past expiry. The wall shift does not fire the first client's
        // own refresh timer, which would replace the stored tokens before the second client reads
        // them.
        const qint64 shiftMs = (session.expiresAt + 60) * 1000 - f->clock.nowMs();
        f->clock.shiftWall(shiftMs);
        f->backend.setClockOffset(shiftMs / 1000); // both sides agree on the time
        auto second = f->makeClient();
        QSignalSpy events(&second->auth(), &AuthClient::authEvent);
        awaitTask(second->start());
        QCOMPARE(second->auth().currentUser()->id, session.user.id); // known before the refresh
        QVERIFY(second->auth().isExpired());
        // Fires the timers already due without moving the time; the refresh scheduled during start
        // is one of them.
        f->clock.advance(0);
        QVERIFY(events.wait(5000));
        QCOMPARE(events.first().at(0).value<AuthEvent>().kind, AuthEventKind::tokenRefreshed);
        QVERIFY(!second->auth().isExpired());
    }

    // A 404 means the session is already gone on the server, so it counts as success. A 500 is
    // thrown to the caller, yet the local session is gone in that case too.
    void signOutForgetsLocallyFirst_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("throws");
        QTest::newRow("server ends it") << 0 << false;
        QTest::newRow("server fails") << 500 << true;
        QTest::newRow("server no longer knows it") << 404 << false;
    }
    void signOutForgetsLocallyFirst()
    {
        QFETCH(int, status);
        QFETCH(bool, throws);
        const AuthSession session = f->signIn();
        if (status != 0)
            f->backend.failNext("/auth/v1/logout", status);
        bool threw = false;
        try {
            awaitTask(f->client().auth().signOut());
        } catch (const ServerError &) {
            threw = true;
        }
        QCOMPARE(threw, throws);
        QVERIFY(!f->client().auth().currentSession());
        QVERIFY(f->secrets.entries().isEmpty());
        QCOMPARE(f->eventKinds(), (QList<AuthEventKind> { AuthEventKind::signedIn, AuthEventKind::signedOut }));
        QCOMPARE(f->requestsTo("/auth/v1/logout"), 1);
        // The logout request still needs the old access token, although the client has forgotten
        // the session by then, so signOut has to keep the token before it clears anything.
        for (const ReceivedRequest &r : f->backend.receivedRequests()) {
            if (r.path == "/auth/v1/logout")
                QCOMPARE(r.headers.value("authorization"), "Bearer " + session.accessToken.toUtf8());
        }
    }

    void signedOutEventComesBeforeTheServerCall()
    {
        f->signIn();
        // Both variables start with values that the checks below reject, so the test also fails
        // when no signedOut event arrives.
        bool storedWhenToldSignedOut = true;
        int logoutsWhenTold = -1;
        connect(&f->client().auth(), &AuthClient::authEvent, this, [&](const AuthEvent &e) {
            if (e.kind == AuthEventKind::signedOut) {
                logoutsWhenTold = f->requestsTo("/auth/v1/logout");
                storedWhenToldSignedOut = f->client().auth().currentSession().has_value();
            }
        });
        awaitTask(f->client().auth().signOut());
        QCOMPARE(logoutsWhenTold, 0);
        QVERIFY(!storedWhenToldSignedOut);
    }

    // Walks through a whole run with as many failures as possible, then searches the log and the
    // error texts for the password, the code, the tokens and the backend's key.
    void nothingSecretInTheLogOfAWholeSignIn()
    {
        LogCapture log;
        // Set before the sign-in so that the attempt to store the session fails and writes its own
        // log line.
        f->secrets.setFailure("secret service unavailable");
        QStringList errors;
        f->signIn(demo::mfaEmail);
        AuthClient &auth = f->client().auth();
        const AuthFactor factor = *awaitTask(auth.fetchUser()).firstVerifiedTotp();
        const QString code = f->backend.totpCode(demo::mfaEmail);
        try {
            awaitTask(auth.verifyFactor(factor.id, awaitTask(auth.challengeFactor(factor.id)), code == "123456" ? "654321" : "123456"));
        } catch (const std::exception &e) {
            errors.append(QString::fromUtf8(e.what()));
        }
        const AuthSession session = awaitTask(auth.verifyFactor(factor.id, awaitTask(auth.challengeFactor(factor.id)), code));
        // A refresh that fails on its timer logs; one that works does not.
        f->backend.failNext("/auth/v1/token", 503);
        QSignalSpy spy(&auth, &AuthClient::authEvent);
        f->clock.advance((session.expiresAt - AuthClient::refreshMarginSeconds) * 1000 - f->clock.nowMs());
        QTRY_VERIFY(log.contains("auth refresh: "));
        try {
            awaitTask(f->client().rest().rpc("qel_end_member", { { "p_member", "nobody" } }));
        } catch (const std::exception &e) {
            errors.append(QString::fromUtf8(e.what()));
        }
        f->backend.failNext("/auth/v1/logout", 500);
        try {
            awaitTask(auth.signOut());
        } catch (const std::exception &e) {
            errors.append(QString::fromUtf8(e.what()));
        }

        QVERIFY(log.contains("session store: secret service unavailable"));
        // The wrong code, the refused call and the failed sign-out each add one text. Without this
        // count the search below could pass simply because a failure did not happen.
        QCOMPARE(errors.size(), 3);
        const QString all = log.lines().join('\n') + '\n' + errors.join('\n');
        for (const QString &secret : { QString(demo::password), code, session.accessToken, session.refreshToken, TestBackend::publicKey() })
            QVERIFY2(!all.contains(secret), qPrintable(all));
    }
};

QTEST_GUILESS_MAIN(AuthClientTest)
#include "auth_client_test.moc"
