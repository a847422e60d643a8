/*
 * Drives a SessionService through starts, sign-ins, access loads, place switches and sign-outs
 * against a running test backend. Each test gets a fresh SessionFixture from init() and calls
 * startSession() itself; a second call in the same test is a restart on the same stored data. Time
 * passes where a test advances the fixture's clock, while answers of the backend come through the
 * event loop, which awaitTask and the QTRY macros keep running. The outcome is read from the
 * recorded sync calls, routes, wipes and uploads and from the stored preferences and secrets.
 */
#include "app/route_table.h"
#include "app/router_page_stack.h"
#include "session_fixture.h"
#include "vorda_log.h"

#include <QSignalSpy>
#include <QTest>

using namespace vorda;
using namespace vorda::testing;

namespace {

// The id the tests expect for the user whom signIn() takes when it is given no e-mail.
const QString inspectorId = QStringLiteral("00000000-0000-4000-8000-000000000001");
const QString sectionId = QString::fromLatin1(demo::sectionId);

// Grants inspect alone, while place() below grants people alone. After a switch the permissions
// therefore tell whether they came from the fetched access or from the chosen place.
AccessContext grantedIn(const QString &placeId, QList<AccessPlace> places = {})
{
    AccessContext access;
    access.name = QStringLiteral("Someone");
    access.place = QStringLiteral("Place ") + placeId;
    access.placeId = placeId;
    access.permissions = PermissionSet({ permission::inspect });
    access.places = std::move(places);
    return access;
}

AccessPlace place(const QString &id)
{
    return AccessPlace { id, QStringLiteral("Place ") + id, QStringLiteral("Inspector"), std::nullopt, PermissionSet({ permission::people }) };
}

// A fetch that answers only once the test clock has moved on.
QCoro::Task<AccessContext> slowGrant(Clock *clock, QString placeId)
{
    // The place id is a parameter by value, since the coroutine is suspended here and a reference
    // to the caller's temporary would dangle by the time it resumes.
    co_await clock->sleep(1000);
    co_return grantedIn(placeId);
}

QCoro::Task<AccessContext> grantWithTwoPlaces()
{
    // The access stands in place a, and both a and b are on offer, so a test can choose the
    // current place as well as another one.
    co_return grantedIn(QStringLiteral("a"), { place(QStringLiteral("a")), place(QStringLiteral("b")) });
}

QCoro::Task<AccessContext> failingFetch()
{
    // The co_return below is not reached, but it makes this function a coroutine. The exception is
    // then kept in the task and comes out at the await; in a plain function it would leave the
    // call itself.
    throw std::runtime_error("no connection");
    co_return AccessContext();
}

} // namespace

class SessionServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Set once for the whole run; switchCompany() relies on it when it expects the way home to
        // end at /today.
        setHomeRoute(routes::today);
    }

    // Starts the backend but no session, so that a test can decide what is stored or failing
    // before the service is made. When the check here fails, Qt Test skips the test function.
    void init()
    {
        f = std::make_unique<SessionFixture>();
        QVERIFY(f->startBackend());
    }
    void cleanup()
    {
        f.reset();
    }

    void startWithoutStoredSessionIsSignedOut()
    {
        f->startSession();
        QCOMPARE(f->repository->configured, 1);
        QVERIFY(!f->session->isSignedIn());
        QVERIFY(!f->loader().access());
    }

    void startRestoresTheCachedAccessOfTheSameUserOnly_data()
    {
        QTest::addColumn<QString>("cachedFor");
        QTest::addColumn<bool>("restored");
        QTest::newRow("same user") << inspectorId << true;
        QTest::newRow("another user") << QStringLiteral("someone-else") << false;
    }

    // The first start signs in, which leaves a stored backend session behind. The cache is then
    // overwritten with an access that names either this user or another, and the second start must
    // restore it in the first case alone.
    void startRestoresTheCachedAccessOfTheSameUserOnly()
    {
        QFETCH(QString, cachedFor);
        QFETCH(bool, restored);
        f->startSession();
        f->signIn();
        f->preferences.write(accessCacheKey, accessCacheText(cachedFor, grantedIn(QStringLiteral("p1"))));

        f->startSession(); // a restart: the stored backend session comes back
        // Made after the restart because startSession() builds a new client: a spy on the earlier
        // auth client would see nothing of the check that follows.
        QSignalSpy checked(&f->auth(), &AuthClient::authEvent);
        QCOMPARE(f->session->currentUserId(), std::optional(inspectorId));
        QCOMPARE(f->loader().access().has_value(), restored);
        QVERIFY(f->preference(accessCacheKey)); // kept until it is next written or removed

        // The restored session is checked for a second factor it never passed; this user has none.
        QTRY_COMPARE(checked.count(), 1);
        QCOMPARE(checked.first().first().value<AuthEvent>().kind, AuthEventKind::userUpdated);
        QVERIFY(f->session->isSignedIn());
    }

    void restoredSessionThatStillNeedsTheSecondStepIsSignedOutAtStart()
    {
        f->startSession();
        f->signIn(demo::mfaEmail);
        QVERIFY(!f->session->isSignedIn()); // the second step is still to come
        QVERIFY(f->secrets.entries().isEmpty()); // and nothing was kept for it

        // A session kept by an older build that stored it anyway.
        const AuthSession half = *f->auth().currentSession();
        const QString key = QStringLiteral("devl.session@") + f->session->backendClient().endpoint().baseUrl().toString();
        awaitTask(f->secrets.write(key,
            QJsonDocument(
                QJsonObject { { "access_token", half.accessToken }, { "refresh_token", half.refreshToken }, { "expires_at", double(half.expiresAt) } })
                .toJson()));

        // The start itself succeeds with the half session; dropping it and its stored copy takes
        // further turns of the event loop, so both are polled for.
        f->startSession();
        QTRY_VERIFY(!f->auth().currentSession());
        QVERIFY(!f->session->isSignedIn());
        QTRY_VERIFY(f->secrets.entries().isEmpty());
    }

    // Follows one granted load to each of its effects: the published access, one change signal,
    // the cached text, the sync call and the upload.
    void loadPublishesCachesAndStartsSyncAndUpload()
    {
        f->startSession();
        f->signIn();
        QSignalSpy changed(&f->loader(), &AccessSource::accessChanged);
        const auto access = awaitTask(f->loader().loadAccessProfile());
        QVERIFY(access && access->isGranted());
        QCOMPARE(f->loader().access(), access);
        QCOMPARE(changed.count(), 1);
        // No pending company was set before this load, so there was no choice for it to confirm.
        QVERIFY(!f->loader().choiceConfirmed());
        const QString cached = f->preference(accessCacheKey).value_or(QString());
        // Compares the start of the text, so the user has to come first and the name second; what
        // follows is left open.
        QVERIFY(cached.startsWith(QStringLiteral("{\"user\":\"") + inspectorId + QStringLiteral("\",\"name\":\"Thandi Mokoena\"")));
        QTRY_COMPARE(f->sync.calls, QStringList { QStringLiteral("switch ") + sectionId });
        QCOMPARE(f->uploads, 1);
        QVERIFY(f->loader().hasPermission(permission::inspect));
    }

    void refusalIsPublishedNotCachedAndStartsNothing()
    {
        f->startSession();
        f->signIn(demo::refusedEmail);
        // Put there so that the check below proves a removal: without it the cache would be empty
        // even if a refusal left it alone.
        f->preferences.write(accessCacheKey, QStringLiteral("{\"user\":\"x\"}"));
        const auto access = awaitTask(f->loader().loadAccessProfile());
        QVERIFY(access && access->isRefusal());
        QVERIFY(f->loader().access()->isRefusal());
        QVERIFY(!f->preference(accessCacheKey));
        QVERIFY(f->sync.calls.isEmpty());
        QCOMPARE(f->uploads, 0);
        QVERIFY(!f->loader().hasPermission(permission::listed));
    }

    void failedReloadKeepsTheGrantAndItsSync()
    {
        f->startSession();
        f->signIn();
        awaitTask(f->loader().loadAccessProfile());
        const auto before = f->loader().access();
        // Cleared so that the list holds the calls of the second load alone. That load fails with
        // 503, and the kept grant still has to lead to one switch to its section.
        f->sync.calls.clear();
        f->backend.failNext(QStringLiteral("/rest/v1/rpc/my_access"), 503);
        const auto given = awaitTask(f->loader().loadAccessProfile());
        QCOMPARE(given, before);
        QCOMPARE(f->loader().access(), before);
        QCOMPARE(f->sync.calls, QStringList { QStringLiteral("switch ") + sectionId });
    }

    void pendingCompany_data()
    {
        QTest::addColumn<QString>("pending");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("equal to the fetched place") << sectionId << true;
        QTest::newRow("another place") << QStringLiteral("other-section") << false;
    }

    // A pending company equal to the fetched place is used up: it is confirmed, stored under the
    // user's own key and no longer pending. A different one stays pending, and no choice is
    // stored.
    void pendingCompany()
    {
        QFETCH(QString, pending);
        QFETCH(bool, confirmed);
        f->startSession();
        f->signIn();
        f->loader().setPendingCompany(pending);
        awaitTask(f->loader().loadAccessProfile());
        QCOMPARE(f->loader().choiceConfirmed(), confirmed);
        QCOMPARE(f->loader().pendingCompany().has_value(), !confirmed);
        QCOMPARE(f->loader().chosenCompanyKey(), QStringLiteral("vorda.chosen.") + inspectorId);
        QCOMPARE(f->loader().storedCompanyChoice(), confirmed ? std::optional(sectionId) : std::nullopt);
    }

    void staleLoadPublishesNothing_data()
    {
        QTest::addColumn<bool>("otherUserSignsIn");
        QTest::newRow("began before a sign-out") << false;
        QTest::newRow("began for another user") << true;
    }

    // The load is suspended in slowGrant for 1000 ms of the test clock while the user signs out
    // and, in the second row, another one signs in. When the fetch answers at last, its result
    // belongs to nobody present: the load gives none and leaves access, cache, sync and uploads
    // untouched.
    void staleLoadPublishesNothing()
    {
        QFETCH(bool, otherUserSignsIn);
        f->startSession();
        f->signIn();
        f->fetchInstead = [this](std::optional<QString>, std::optional<QString>) {
            return slowGrant(&f->clock, QStringLiteral("stale"));
        };
        auto load = f->loader().loadAccessProfile();
        awaitTask(f->session->signOut());
        if (otherUserSignsIn)
            f->signIn(demo::adminEmail);
        // The sign-out has recorded its own stop by now; what counts is what the late answer adds.
        f->sync.calls.clear();
        f->clock.advance(1000);
        const auto given = awaitTask(std::move(load));
        QVERIFY(!given);
        QVERIFY(!f->loader().access());
        QVERIFY(!f->preference(accessCacheKey));
        QVERIFY(f->sync.calls.isEmpty());
        QCOMPARE(f->uploads, 0);
    }

    // The logout request is answered with 500, and the local clean-up must be complete regardless.
    // One thing outlives it: the company the user chose, kept under a key with the user's id.
    void signOutWipesEverythingEvenWhenTheServerCallFails()
    {
        f->startSession();
        f->signIn();
        awaitTask(f->loader().loadAccessProfile());
        f->preferences.write(f->loader().chosenCompanyKey(), QStringLiteral("remembered"));
        f->sync.calls.clear();
        f->backend.failNext(QStringLiteral("/auth/v1/logout"), 500);

        awaitTask(f->session->signOut());
        QVERIFY(!f->session->isSignedIn());
        QVERIFY(!f->session->isSigningOut());
        QVERIFY(!f->loader().access());
        QVERIFY(!f->session->syncedCompany());
        QCOMPARE(f->sync.calls, QStringList { QStringLiteral("stop") });
        QCOMPARE(f->repository->wipes, 1);
        QVERIFY(!f->preference(accessCacheKey));
        QVERIFY(f->secrets.entries().isEmpty());
        // One request, so the refused logout is not tried again.
        QCOMPARE(f->requestsTo(QStringLiteral("/auth/v1/logout")), 1);
        QCOMPARE(f->preference(QStringLiteral("vorda.chosen.") + inspectorId), std::optional(QStringLiteral("remembered")));

        // The user's own sign-out never redirects by itself.
        f->clock.advance(1000);
        QVERIFY(f->pages.shown.isEmpty());

        // After a restart nobody is signed in.
        f->startSession();
        QVERIFY(!f->session->isSignedIn());
    }

    void signOutHoldsAcrossARestartWhenTheSecretStoreFails_data()
    {
        QTest::addColumn<bool>("failsAtSignOut"); // else at a refresh before it, healed at the sign-out
        QTest::addColumn<int>("failingRestarts"); // starts with the store still failing
        QTest::newRow("the removal fails") << true << 0;
        QTest::newRow("an earlier write failed") << false << 0;
        QTest::newRow("the removal fails again at the next start") << true << 1;
    }

    // A secret store that fails must not bring a signed-out user back. In the third row the
    // sign-out cannot remove the session, one start runs with the store still failing, and the
    // next one, with the store healed, must clear both the secret and the mark under signedOutKey.
    void signOutHoldsAcrossARestartWhenTheSecretStoreFails()
    {
        QFETCH(bool, failsAtSignOut);
        QFETCH(int, failingRestarts);
        f->startSession();
        f->signIn();
        // Shows that a session is stored at all; otherwise the empty store checked later would
        // prove nothing.
        QCOMPARE(f->secrets.entries().size(), 1);
        f->secrets.setFailure(QStringLiteral("the keyring is locked"));
        if (!failsAtSignOut) {
            // The refresh brings new tokens while the store refuses to write. The store then heals
            // before the sign-out, so the failure lies behind it.
            awaitTask(f->auth().refreshSession());
            f->secrets.setFailure({});
        }
        awaitTask(f->session->signOut());
        QVERIFY(!f->session->isSignedIn());

        for (int i = 0; i < failingRestarts; ++i) {
            f->startSession();
            QVERIFY(!f->session->isSignedIn());
        }
        f->secrets.setFailure({});
        f->startSession();
        QVERIFY(!f->session->isSignedIn());
        QVERIFY(f->secrets.entries().isEmpty());
        QVERIFY(!f->preference(SessionStore::signedOutKey));

        // The next user's session is kept again.
        f->signIn(demo::adminEmail);
        // Were the sign-out mark still in force, this restart would drop the new user's session
        // too.
        f->startSession();
        QCOMPARE(f->session->userEmailText(), QString::fromLatin1(demo::adminEmail));
    }

    // signOut() passes the failure of the wipe on to its caller, but only after the remaining
    // steps: the cache is removed, the backend session ended and the signing-out state left.
    void failedCleanUpStillSignsOutOfTheBackend()
    {
        f->startSession();
        f->signIn();
        awaitTask(f->loader().loadAccessProfile());
        f->repository->failWipe = true;
        bool failed = false;
        try {
            awaitTask(f->session->signOut());
        } catch (const std::runtime_error &) {
            failed = true;
        }
        QVERIFY(failed);
        QVERIFY(!f->session->isSigningOut());
        QVERIFY(!f->session->isSignedIn());
        QVERIFY(!f->auth().currentSession());
        QVERIFY(!f->preference(accessCacheKey)); // the steps after the failed one still ran
        QCOMPARE(f->requestsTo(QStringLiteral("/auth/v1/logout")), 1);
    }

    // Both calls are made while the first wipe sleeps on the test clock, so the second has to join
    // it: one wipe is started for the two. Once that has ended, a further call starts a wipe of
    // its own, the second.
    void secondCleanUpAwaitsTheRunningOne()
    {
        f->startSession();
        f->repository->wipeDelayMs = 100;
        auto first = f->session->clearSession();
        auto second = f->session->clearSession();
        f->clock.advance(100);
        awaitTask(std::move(first));
        awaitTask(std::move(second));
        QCOMPARE(f->repository->wipesStarted, 1);
        // Without a delay the wipe ends by itself; with it, awaitTask would wait for a clock that
        // nobody advances.
        f->repository->wipeDelayMs = 0;
        awaitTask(f->session->clearSession());
        QCOMPARE(f->repository->wipesStarted, 2);
    }

    void serverSignOutRedirectsAfter400ms_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("from a page") << "/today" << QStringList { "/vorda-moving", "/sign-in" };
        QTest::newRow("already on the sign-in page") << "/sign-in" << QStringList {};
    }

    // The user did not ask for this sign-out, so the session moves to the sign-in page by itself,
    // 400 ms later and by way of an interim route. On the sign-in page already, it shows nothing
    // and waits for no frame.
    void serverSignOutRedirectsAfter400ms()
    {
        QFETCH(QString, route);
        QFETCH(QStringList, shown);
        f->startSession();
        f->signIn();
        awaitTask(f->loader().loadAccessProfile());
        f->pages.current = route;

        f->backend.endSessions(QString::fromLatin1(demo::inspectorEmail));
        awaitTask(f->auth().refreshSession()); // refused: the server ended the session
        QVERIFY(!f->session->isSignedIn());
        // The clean-up follows from the auth event and the test holds no task for it, hence the
        // polling.
        QTRY_COMPARE(f->repository->wipes, 1);
        QVERIFY(!f->loader().access());
        QVERIFY(!f->preference(accessCacheKey));

        // 399 ms show nothing and one more, the 400th, starts the move. The frames of the
        // recording stack end at once, so both routes are there after that single step.
        f->clock.advance(399);
        QVERIFY(f->pages.shown.isEmpty());
        f->clock.advance(1);
        QCOMPARE(f->pages.shown, shown);
        QCOMPARE(f->pages.frames, shown.isEmpty() ? 0 : 3);
    }

    // The first step has made a backend session but no user. Ending it at the auth client is
    // therefore no sign-out of anybody: no wipe runs and no page changes, even after 1000 ms.
    void serverSignOutWithoutAUserOnlyClearsTheUser()
    {
        f->startSession();
        f->signIn(demo::mfaEmail); // in the second step: no user yet
        awaitTask(f->auth().signOut());
        f->clock.advance(1000);
        QCOMPARE(f->repository->wipes, 0);
        QVERIFY(f->pages.shown.isEmpty());
        QVERIFY(!f->session->isSignedIn());
    }

    // Walks through three cases in turn: no access yet, the place that is already current, and
    // another place.
    void switchCompany()
    {
        f->startSession();
        f->signIn();
        awaitTask(f->loader().switchCompany(place(QStringLiteral("a"))));
        QVERIFY(!f->loader().storedCompanyChoice()); // nothing without a granted access

        f->fetchInstead = [](std::optional<QString>, std::optional<QString>) {
            return grantWithTwoPlaces();
        };
        awaitTask(f->loader().loadAccessProfile());
        f->sync.calls.clear();
        const auto before = f->loader().access();

        // The current place: the choice is stored, but the access stays equal and sync is not
        // called.
        awaitTask(f->loader().switchCompany(place(QStringLiteral("a"))));
        QCOMPARE(f->loader().storedCompanyChoice(), std::optional(QStringLiteral("a")));
        QCOMPARE(f->loader().access(), before);
        QVERIFY(f->sync.calls.isEmpty());

        awaitTask(f->session->switchCompanyAndGoHome(place(QStringLiteral("b"))));
        QCOMPARE(f->loader().storedCompanyChoice(), std::optional(QStringLiteral("b")));
        QCOMPARE(f->loader().access()->placeId, std::optional(QStringLiteral("b")));
        // Place b brings people and the fetched access had inspect, so the permissions were
        // replaced and not merged.
        QVERIFY(f->loader().hasPermission(permission::people));
        QVERIFY(!f->loader().hasPermission(permission::inspect));
        // Reads the cache back through its own parser: a restart has to find place b, not the
        // place of the last fetch.
        QCOMPARE(accessFromCacheText(f->preference(accessCacheKey).value_or(QString()), inspectorId), f->loader().access());
        QTRY_COMPARE(f->sync.calls, QStringList { "switch b" });
        QCOMPARE(f->pages.shown, (QStringList { "/vorda-moving", "/today" }));
    }

    void signOutToSignInShowsTheSignInPage()
    {
        f->startSession();
        f->signIn();
        f->pages.current = QStringLiteral("/today");
        awaitTask(f->session->signOutToSignIn());
        QCOMPARE(f->pages.shown, QStringList { "/sign-in" });
        QVERIFY(!f->session->isSignedIn());
    }

    void aFailedCleanUpStillEndsOnTheSignInPage_data()
    {
        QTest::addColumn<bool>("byTheServer");
        QTest::newRow("the user's own sign-out") << false;
        QTest::newRow("a sign-out by the server") << true;
    }

    // Here the failure of the wipe must end in the log. signOutToSignIn() does not pass it on,
    // unlike signOut() alone: an exception out of awaitTask would end this test as failed.
    void aFailedCleanUpStillEndsOnTheSignInPage()
    {
        QFETCH(bool, byTheServer);
        f->startSession();
        f->signIn();
        awaitTask(f->loader().loadAccessProfile());
        f->pages.current = QStringLiteral("/today");
        f->repository->failWipe = true;
        LogCapture log;

        if (byTheServer) {
            f->backend.endSessions(QString::fromLatin1(demo::inspectorEmail));
            awaitTask(f->auth().refreshSession());
            // Polls wipesStarted, since wipes stays at 0 when the wipe fails. The clock moves only
            // after that, to let the redirect's delay end.
            QTRY_COMPARE(f->repository->wipesStarted, 1);
            f->clock.advance(SessionNavigator::serverSignOutDelayMs);
        } else {
            awaitTask(f->session->signOutToSignIn());
        }

        QVERIFY(!f->session->isSignedIn());
        QVERIFY(!f->session->isSigningOut());
        QCOMPARE(f->pages.current, routes::signIn);
        QVERIFY2(log.contains(QStringLiteral("sign out: mirror: the database did not close")), qPrintable(log.lines().join(QLatin1Char('\n'))));
    }

    // The same sign-out by the server with a real Router and its guards in place of the recording
    // stack. The frames take time here, 100 ms each, so the interim route can be seen on its own.
    void serverSignOutTakesTheRouterToSignInThroughTheInterimRoute()
    {
        f->startSession();
        ServiceRegistry registry;
        SessionService *session = f->session.get();
        Router router(
            rootRoutes(RoutePages {}),
            [session]() -> const RouteSession * {
                return session;
            },
            {}, registry);
        RouterPageStack pages(router, f->clock); // no window: each frame is the 100 ms fallback
        f->session->navigator().setPageStack(&pages);
        QStringList visited;
        connect(&router, &Router::currentChanged, &router, [&] {
            visited.append(router.currentRoute());
        });

        router.replaceAll(routes::today);
        QCOMPARE(router.currentRoute(), routes::signIn); // the guard sends a visitor away
        f->signIn();
        QVERIFY(router.replaceAll(routes::today));
        QCOMPARE(router.currentRoute(), routes::today);
        // Forgets the guard's redirect and the move to /today; from here on the list holds the
        // sign-out's moves.
        visited.clear();

        f->backend.endSessions(QString::fromLatin1(demo::inspectorEmail));
        awaitTask(f->auth().refreshSession());
        QTRY_COMPARE(f->repository->wipes, 1);
        // At 400 ms the interim route shows. Two frames later, at 600 ms, the sign-in page
        // replaces it, and a last frame ends at 700 ms with no timer left.
        f->clock.advance(400);
        QCOMPARE(visited, QStringList { routes::moving });
        f->clock.advance(200);
        QCOMPARE(visited, (QStringList { routes::moving, routes::signIn }));
        f->clock.advance(100);
        QCOMPARE(f->clock.pendingTimers(), 0);
    }

    // Reads through the RouteSession interface, the view of the session that the router's guards
    // get. One matching permission is enough: the user has inspect but not people, so the pair
    // passes and people alone does not.
    void guardsReadTheSession()
    {
        f->startSession();
        const RouteSession &guarded = *f->session;
        QVERIFY(!guarded.isSignedIn());
        QVERIFY(!guarded.isAccessKnown());
        QVERIFY(!guarded.hasAnyPermission({ permission::inspect }));
        f->signIn();
        awaitTask(f->loader().loadAccessProfile());
        QVERIFY(guarded.isSignedIn());
        QVERIFY(guarded.isAccessKnown());
        QVERIFY(guarded.hasAnyPermission({ permission::people, permission::inspect }));
        QVERIFY(!guarded.hasAnyPermission({ permission::people }));
    }

    // The result keeps a failed fetch apart from a refusal: after the 503 both loaded and
    // hasAccess are false. The pending company survives that failure, so the link can be tried
    // again with the same choice.
    void joinLinkLoadTellsWhetherTheFetchSucceeded()
    {
        f->startSession();
        f->signIn();
        InviteSession &links = *f->session;
        links.setPendingCompany(QStringLiteral("elsewhere"));
        f->backend.failNext(QStringLiteral("/rest/v1/rpc/my_access"), 503);
        const InviteSession::AccessLoad failed = awaitTask(links.loadAccessForLink());
        QVERIFY(!failed.loaded);
        QVERIFY(!failed.hasAccess);
        QCOMPARE(f->loader().pendingCompany(), std::optional(QStringLiteral("elsewhere"))); // kept for the next load

        const InviteSession::AccessLoad loaded = awaitTask(links.loadAccessForLink());
        QVERIFY(loaded.loaded);
        QVERIFY(loaded.hasAccess);
        QCOMPARE(loaded.placeId, std::optional(sectionId));
        QCOMPARE(loaded.userName, std::optional(QStringLiteral("Thandi Mokoena")));
    }

    // The counterpart of failedReloadKeepsTheGrantAndItsSync: with no earlier grant to fall back
    // on, a failed fetch gives none, throws nothing and asks nothing of sync.
    void quietFailureGivesNoneWithoutAccess()
    {
        f->startSession();
        f->signIn();
        f->fetchInstead = [](std::optional<QString>, std::optional<QString>) {
            return failingFetch();
        };
        QVERIFY(!awaitTask(f->loader().loadAccessProfile()));
        QVERIFY(f->sync.calls.isEmpty());
    }

private:
    std::unique_ptr<SessionFixture> f;
};

// Runs on a QCoreApplication, as nothing here opens a window. The .moc include below is needed
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(SessionServiceTest)
#include "session_service_test.moc"
