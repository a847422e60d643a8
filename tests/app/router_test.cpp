/*
 * Tests the route table, its guards and the Router's page stack without loading a page. makeRouter
 * joins the real root routes to the session and service registry of the test object; a test sets
 * m_session, navigates, then reads the current route, the registry or the signals. Controllers
 * count their making, closing and destruction in static fields, which init resets together with
 * the session and registry. Results for callers of pushForResult arrive later, through the event
 * loop.
 */
#include "app/route_table.h"
#include "routes/router.h"
#include "vorda_log.h"

#include <QSignalSpy>
#include <QTest>
#include <optional>

using namespace vorda;

namespace {

struct FakeSession final : RouteSession {
    bool signedIn = false;
    std::optional<QStringList> access; // none: not known yet
    [[nodiscard]] bool isSignedIn() const override
    {
        return signedIn;
    }
    [[nodiscard]] bool isAccessKnown() const override
    {
        return access.has_value();
    }
    // Unknown access gives false just like a missing key, so a guard has to ask isAccessKnown to
    // tell them apart.
    [[nodiscard]] bool hasAnyPermission(const QStringList &keys) const override
    {
        if (!access)
            return false;
        for (const QString &key : keys) {
            if (access->contains(key))
                return true;
        }
        return false;
    }
};

// Stands for the object that a route binding makes. serial is the running number of the instance,
// 1 for the first after init, so equal serials mean the same object. closed is raised by the
// binding's close callback and gone by the destructor, since a controller can be closed and still
// exist.
struct Controller {
    static inline int made = 0;
    static inline int closed = 0;
    static inline int gone = 0;
    int serial = ++made;
    ~Controller()
    {
        ++gone;
    }
};

// The inspection route gets a LazyBinding with one callback that makes the controller and one that
// is told of its closing. Pages not set here keep empty URLs, which the router tests do not open.
RoutePages pagesWithBinding()
{
    RoutePages pages;
    pages.inspection = RoutePage { QUrl(QStringLiteral("qrc:/InspectionPage.qml")),
        std::make_shared<LazyBinding<Controller>>(
            [] {
                return std::make_shared<Controller>();
            },
            [](Controller &) {
                ++Controller::closed;
            }) };
    pages.today.page = QUrl(QStringLiteral("qrc:/TodayPage.qml"));
    return pages;
}

// Runs a push-and-wait to its end, keeping what it completed with.
struct Waited {
    bool done = false;
    std::optional<QVariant> result;
};
// Runs up to its first wait within the call, so the page is already pushed when it returns. The
// route is taken by value because the coroutine may outlive the caller's string; out has to live
// until done is set.
QCoro::Task<> waitFor(Router *router, QString route, Waited *out)
{
    out->result = co_await router->pushForResult(route);
    out->done = true;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<QStringList>)

class RouterTest : public QObject
{
    Q_OBJECT

    FakeSession m_session;
    ServiceRegistry m_registry;

    // The session is passed as a callback to m_session, so a change that a test makes later is
    // seen at the next guard check. m_registry is a member and outlives the routers made here.
    std::unique_ptr<Router> makeRouter()
    {
        return std::make_unique<Router>(
            rootRoutes(pagesWithBinding()),
            [this] {
                return static_cast<const RouteSession *>(&m_session);
            },
            QUrl(), m_registry);
    }

private slots:
    void initTestCase()
    {
        setHomeRoute(routes::today);
    }
    // Runs before each test function and each data row. The registry and the static counters
    // outlive a test, so leftovers would shift the serials and counts that the tests expect.
    void init()
    {
        m_session = FakeSession {};
        m_registry.clearForTests();
        Controller::made = Controller::closed = Controller::gone = 0;
    }

    void flattensChildRoutes()
    {
        const auto flat = rootRoutes(RoutePages {});
        QStringList seen;
        for (const FlatRoute &route : flat) {
            QStringList guards;
            for (const auto &guard : route.guards)
                guards << guard->describe();
            // Renders a route with its guards in order, for example "/sign-in
            // [GuestGuard(/today)]", so the comparison covers their sequence as well.
            seen << route.path + QStringLiteral(" [") + guards.join(QStringLiteral(", ")) + QLatin1Char(']');
        }
        const QStringList expected {
            QStringLiteral("/inspections [SignedInGuard(/sign-in)]"),
            QStringLiteral("/inspections/start [PermissionGuard(qel.inspect), SignedInGuard(/sign-in)]"),
            QStringLiteral("/inspections/inspection [SignedInGuard(/sign-in)]"),
            QStringLiteral("/inspections/inspection/scan [SignedInGuard(/sign-in), PermissionGuard(qel.inspect)]"),
            QStringLiteral("/today [SignedInGuard(/sign-in)]"),
            QStringLiteral("/licences [SignedInGuard(/sign-in)]"),
            QStringLiteral("/people [SignedInGuard(/sign-in)]"),
            QStringLiteral("/people/invite [PermissionGuard(qel.people), SignedInGuard(/sign-in)]"),
            QStringLiteral("/section [SignedInGuard(/sign-in)]"),
            QStringLiteral("/sign-in [GuestGuard(/today)]"),
            QStringLiteral("/vorda-moving []"),
        };
        QCOMPARE(seen, expected);
    }

    void deeperRoutesRepeatTheirParentsGuards()
    {
        auto guard = [](const QString &name) {
            return std::make_shared<SignedInGuard>(name);
        };
        Route c { QStringLiteral("/c/"), {}, nullptr, { guard(QStringLiteral("C")) }, {} };
        Route b { QStringLiteral("/b"), {}, nullptr, { guard(QStringLiteral("B")) }, { c } };
        Route a { QStringLiteral("/a/"), {}, nullptr, { guard(QStringLiteral("A")) }, { b } };
        const auto flat = flattenRoutes({ a });
        QCOMPARE(flat.size(), size_t(3));
        // The two slashes where "/a/" meets "/b" become one, while the slash at the end of "/c/"
        // is kept.
        QCOMPARE(flat[2].path, QStringLiteral("/a/b/c/"));
        QStringList guards;
        // describe gives for instance "SignedInGuard(C)"; the name follows the 14 characters up to
        // and including the bracket.
        for (const auto &g : flat[2].guards)
            guards << g->describe().mid(14, 1);
        // The guards of c are not its own first and then its parents': B and A stand in front, and
        // B comes again behind C. A change to the flattening that drops the repeat or moves C
        // fails here.
        QCOMPARE(guards, (QStringList { "B", "A", "C", "B" }));
    }

    void guards_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<std::optional<QStringList>>("access");
        QTest::addColumn<QString>("opens");

        // unknown means that the access has not arrived, none that it has and holds no key. For a
        // PermissionGuard they are opposites: unknown passes, none leads to today.
        const std::optional<QStringList> unknown;
        const std::optional<QStringList> none = QStringList {};
        const std::optional<QStringList> inspector = QStringList { "qel.inspect" };
        const std::optional<QStringList> manager = QStringList { "qel.people", "qel.licences_all" };

        QTest::newRow("today, signed out → sign-in") << "/today" << false << unknown << "/sign-in";
        QTest::newRow("today, signed in") << "/today" << true << unknown << "/today";
        QTest::newRow("sign-in, signed out") << "/sign-in" << false << unknown << "/sign-in";
        // GuestGuard leads to /today, whose SignedInGuard lets this user pass, so the redirect
        // ends there.
        QTest::newRow("sign-in, signed in → today") << "/sign-in" << true << unknown << "/today";
        QTest::newRow("licences, signed out → sign-in") << "/licences" << false << unknown << "/sign-in";
        QTest::newRow("section, signed in") << "/section" << true << none << "/section";
        QTest::newRow("start, access lacks inspect → today") << "/inspections/start" << true << manager << "/today";
        QTest::newRow("start, refusal → today") << "/inspections/start" << true << none << "/today";
        QTest::newRow("start, access not known yet opens") << "/inspections/start" << true << unknown << "/inspections/start";
        QTest::newRow("start, inspector") << "/inspections/start" << true << inspector << "/inspections/start";
        // PermissionGuard comes first on this route but passes on unknown access; it is the
        // SignedInGuard behind it that leads to sign-in.
        QTest::newRow("start, signed out → sign-in") << "/inspections/start" << false << unknown << "/sign-in";
        QTest::newRow("scan, access lacks inspect → today") << "/inspections/inspection/scan" << true << manager << "/today";
        QTest::newRow("scan, access not known yet opens") << "/inspections/inspection/scan" << true << unknown << "/inspections/inspection/scan";
        QTest::newRow("scan, signed out → sign-in") << "/inspections/inspection/scan" << false << unknown << "/sign-in";
        QTest::newRow("inspection needs only a user") << "/inspections/inspection" << true << manager << "/inspections/inspection";
        QTest::newRow("invite, access lacks people → today") << "/people/invite" << true << inspector << "/today";
        QTest::newRow("invite, one of the keys passes") << "/people/invite" << true << manager << "/people/invite";
        QTest::newRow("invite, signed out → sign-in") << "/people/invite" << false << unknown << "/sign-in";
        QTest::newRow("moving, signed out") << "/vorda-moving" << false << unknown << "/vorda-moving";
        QTest::newRow("moving, signed in") << "/vorda-moving" << true << manager << "/vorda-moving";
    }
    void guards()
    {
        QFETCH(QString, route);
        QFETCH(bool, signedIn);
        QFETCH(std::optional<QStringList>, access);
        QFETCH(QString, opens);
        m_session.signedIn = signedIn;
        m_session.access = access;
        auto router = makeRouter();
        // A redirect counts as success too. False is for a navigation that opens nothing, such as
        // an unknown route or a redirect loop.
        QVERIFY(router->replaceAll(route));
        QCOMPARE(router->currentRoute(), opens);
    }

    void permissionGuardPassesOnAnyOfItsKeys()
    {
        PermissionGuard guard({ "qel.people", "qel.inspect" });
        m_session.signedIn = true;
        m_session.access = QStringList { "qel.inspect" };
        QCOMPARE(guard.redirect(&m_session), std::nullopt);
        m_session.access = QStringList { "qel.licences_all" };
        QCOMPARE(guard.redirect(&m_session), std::optional<QString>(routes::today));
        // Without a session the two guards differ: PermissionGuard passes as with unknown access,
        // SignedInGuard redirects as when signed out.
        QCOMPARE(guard.redirect(nullptr), std::nullopt);
        QCOMPARE(SignedInGuard(routes::signIn).redirect(nullptr), std::optional<QString>(routes::signIn));
    }

    void bindingLivesWhileItsRouteIsOpen()
    {
        m_session.signedIn = true;
        auto router = makeRouter();
        QVERIFY(router->replaceAll(QStringLiteral("/inspections/inspection?id=A")));
        QCOMPARE(Controller::made, 0); // lazy: made at the first lookup
        QCOMPARE(m_registry.find<Controller>().serial, 1);
        QCOMPARE(router->parameter(QStringLiteral("id")), QStringLiteral("A"));
        // A parameter that the route does not carry reads as an empty string.
        QCOMPARE(router->parameter(QStringLiteral("magazine")), QString());

        // Replaced by the same route for another id: a new controller, never the old one.
        QVERIFY(router->replaceAll(QStringLiteral("/inspections/inspection?id=B")));
        // The replacement closed serial 1, and this lookup makes serial 2. The first object is
        // kept until releaseClosedPages, which is why closed and gone differ for a while.
        QCOMPARE(m_registry.find<Controller>().serial, 2);
        QCOMPARE(Controller::closed, 1);
        QCOMPARE(Controller::gone, 0); // closed, but the closing page may still use it
        router->releaseClosedPages();
        QCOMPARE(Controller::gone, 1);

        // A page pushed over it keeps it; closing the route drops it.
        QVERIFY(router->push(QStringLiteral("/inspections/inspection/scan")));
        QCOMPARE(router->depth(), 2);
        QCOMPARE(m_registry.find<Controller>().serial, 2);
        router->pop();
        // The pop takes away the scan page, then the replacement closes the last inspection page.
        // That ends the registration at once, while the object itself is dropped by the release,
        // bringing gone to 2.
        QVERIFY(router->replaceAll(routes::today));
        QVERIFY(!m_registry.isRegistered<Controller>());
        router->releaseClosedPages();
        QCOMPARE(Controller::gone, 2);
    }

    // A second page of a route that is already open shares the binding, even with another id, and
    // popping it must not close the controller that the page beneath still uses. With replaceAll
    // the old page goes, and its controller with it.
    void routeOpenTwiceSharesItsController()
    {
        m_session.signedIn = true;
        auto router = makeRouter();
        router->replaceAll(QStringLiteral("/inspections/inspection?id=A"));
        const int first = m_registry.find<Controller>().serial;
        router->push(QStringLiteral("/inspections/inspection?id=B"));
        router->pop();
        router->releaseClosedPages();
        QCOMPARE(m_registry.find<Controller>().serial, first);
        QCOMPARE(Controller::gone, 0);
    }

    void stackSignalsForTheView()
    {
        m_session.signedIn = true;
        auto router = makeRouter();
        QSignalSpy replaced(router.get(), &Router::stackReplaced);
        QSignalSpy pushed(router.get(), &Router::pagePushed);
        QSignalSpy popped(router.get(), &Router::pagePopped);
        router->replaceAll(routes::today);
        router->push(QStringLiteral("/inspections/inspection"));
        router->pop();
        router->pop(); // the last page stays
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(replaced.at(0).at(0).toUrl(), QUrl(QStringLiteral("qrc:/TodayPage.qml")));
        QCOMPARE(pushed.size(), 1);
        QCOMPARE(popped.size(), 1);
        QCOMPARE(router->currentRoute(), routes::today);
    }

    void unknownRouteStaysPut()
    {
        m_session.signedIn = true;
        auto router = makeRouter();
        router->replaceAll(routes::today);
        LogCapture log;
        // The failed navigation leaves today open. The log names the path without "?x=1", so
        // parameter values stay out of it.
        QVERIFY(!router->replaceAll(QStringLiteral("/nowhere?x=1")));
        QCOMPARE(router->currentRoute(), routes::today);
        QCOMPARE(log.lines(), QStringList { "route: unknown /nowhere" });
    }

    void guardsThatPointAtEachOtherStop()
    {
        auto away = [](const QString &to) {
            return std::vector<RouteGuardPtr> { std::make_shared<SignedInGuard>(to) };
        };
        // Without a session a SignedInGuard redirects, so /a leads to /b and /b back to /a. The
        // router has to break this off and return false, or the navigation would not end.
        Router router(flattenRoutes({ Route { "/a", {}, nullptr, away("/b"), {} }, Route { "/b", {}, nullptr, away("/a"), {} } }), {}, {}, m_registry);
        LogCapture log;
        QVERIFY(!router.replaceAll(QStringLiteral("/a")));
        QCOMPARE(log.lines(), QStringList { "route: redirect loop at /a" });
    }

    // The ids hold characters that have a meaning in a route or its encoding. Put in raw,
    // "a&magazine=x" would be read as id "a" and a further parameter magazine with the value "x".
    void parametersCannotChangeTheRoute_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("plain") << "4a000000-0000-4000-8000-000000000001";
        QTest::newRow("ampersand and a key") << "a&magazine=x";
        QTest::newRow("hash") << "a#b";
        QTest::newRow("equals") << "a=b=c";
        QTest::newRow("percent and plus") << "50%+1";
        QTest::newRow("question mark and blank") << "a?b c";
        QTest::newRow("non-ASCII") << "Zoë/7";
        QTest::newRow("empty") << "";
    }
    void parametersCannotChangeTheRoute()
    {
        QFETCH(QString, id);
        m_session.signedIn = true;
        auto router = makeRouter();
        const QString route = routeWithParameters(QStringLiteral("/inspections/inspection"), { { "id", id }, { "tab", "boxes" } });
        QVERIFY(router->replaceAll(route));
        QCOMPARE(router->currentRoute(), QStringLiteral("/inspections/inspection"));
        // Comparing the whole map catches an id that was cut short as well as a key that it
        // brought in; an empty id has to keep its key.
        QCOMPARE(router->parameters(), (QVariantMap { { "id", id }, { "tab", "boxes" } }));
    }

    void pushedPageSettlesItsWaiter_data()
    {
        // Each step is a verb with an optional argument after a blank, carried out in order once
        // the awaited page is open: "back 42" calls back with 42.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QVariant>("result"); // invalid: none

        QTest::newRow("back with a result") << QStringList { "back 42" } << QVariant(42);
        QTest::newRow("popped") << QStringList { "pop" } << QVariant();
        QTest::newRow("whole stack replaced") << QStringList { "replaceAll /today" } << QVariant();
        // replace passes the waiter on to the new page, so the 7 from licences reaches the caller
        // that pushed the inspection.
        QTest::newRow("replaced, the new page goes back") << QStringList { "replace /licences", "back 7" } << QVariant(7);
        // The section page was pushed without a waiter, so its 1 goes nowhere; the 2 then settles
        // the waiter of the inspection beneath.
        QTest::newRow("a page above goes back first") << QStringList { "push /section", "back 1", "back 2" } << QVariant(2);
        QTest::newRow("a page above is replaced whole") << QStringList { "push /section", "replaceAll /today" } << QVariant();
        // The destructor has to settle the waiters too, or their coroutines would stay suspended.
        QTest::newRow("the router goes") << QStringList { "destroy" } << QVariant();
    }
    void pushedPageSettlesItsWaiter()
    {
        QFETCH(QStringList, steps);
        QFETCH(QVariant, result);
        m_session.signedIn = true;
        auto router = makeRouter();
        router->replaceAll(routes::today);
        Waited waited;
        // The task is not kept; the coroutine goes on by itself and reports through waited.
        waitFor(router.get(), QStringLiteral("/inspections/inspection?id=A"), &waited);
        QCOMPARE(router->currentRoute(), QStringLiteral("/inspections/inspection"));
        for (const QString &step : steps) {
            const QString verb = step.section(QLatin1Char(' '), 0, 0);
            const QString arg = step.section(QLatin1Char(' '), 1);
            if (verb == QLatin1String("back"))
                router->back(arg.toInt());
            else if (verb == QLatin1String("pop"))
                router->pop();
            else if (verb == QLatin1String("push"))
                router->push(arg);
            else if (verb == QLatin1String("replace"))
                router->replace(arg);
            else if (verb == QLatin1String("replaceAll"))
                router->replaceAll(arg);
            else if (verb == QLatin1String("destroy"))
                router.reset();
        }
        QVERIFY(!waited.done); // those waiting resume outside the navigation
        // Runs the event loop until the waiter has resumed, which in the "destroy" row happens
        // after the router has gone.
        QTRY_VERIFY(waited.done);
        // An invalid QVariant in the row stands for no result, which the waiter gets as an empty
        // optional and not as an invalid value.
        QCOMPARE(waited.result.has_value(), result.isValid());
        if (result.isValid())
            QCOMPARE(*waited.result, result);
    }

    void backNeedsAPageBeneath()
    {
        m_session.signedIn = true;
        auto router = makeRouter();
        Waited refused;
        waitFor(router.get(), QStringLiteral("/nowhere"), &refused);
        QTRY_VERIFY(refused.done);
        // A push that opens nothing settles as well, without a result, so the caller is not left
        // waiting for a page that does not exist.
        QVERIFY(!refused.result);

        router->replaceAll(routes::today);
        // today is the single page on the stack, so back has nothing to return to and leaves it
        // open.
        router->back(1);
        QCOMPARE(router->depth(), 1);
        QCOMPARE(router->currentRoute(), routes::today);
    }

    void recheckSendsAwayWhenTheAccessArrives()
    {
        m_session.signedIn = true;
        auto router = makeRouter();
        router->replaceAll(QStringLiteral("/people/invite"));
        QCOMPARE(router->currentRoute(), QStringLiteral("/people/invite"));
        // The page opened because the access was unknown. Now it is known and lacks qel.people,
        // and recheckGuards puts the open route through its guards again.
        m_session.access = QStringList { "qel.inspect" };
        router->recheckGuards();
        QCOMPARE(router->currentRoute(), routes::today);
    }
};

QTEST_GUILESS_MAIN(RouterTest)
#include "router_test.moc"
