// Every page's call left running when its page closes: the call held at the test backend,
// the page closed and its controller dropped by the route's binding, then the answer.
#include "app_routes.h"
#include "list_page_routes.h"
#include "screens/data/inspection_data.h"
#include "screens/data/waiting_scan_store.h"
#include "screens/inspection/inspection_controller.h"
#include "screens/inspections/inspections_controller.h"
#include "screens/invite/invite_controller.h"
#include "screens/licences/licences_controller.h"
#include "screens/page_routes.h"
#include "screens/people/people_controller.h"
#include "screens/screen_pages.h"
#include "screens/section/section_controller.h"
#include "screens/sign_in/sign_in_controller.h"
#include "screens/start_inspection/start_inspection_controller.h"
#include "screens/today/today_controller.h"
#include "section_fixture.h"
#include "vorda_log.h"

#include <QPointer>
#include <QTest>
#include <functional>

using namespace vorda;
using namespace vorda::testing;

namespace {

// The app's route table over the section fixture's signed-in session, with the services
// the inspection pages find in the registry. Controllers are made as a page makes them:
// at the first lookup after their route opened.
class PageCloseScene : public SectionFixture, public AppRoutes
{
public:
    ~PageCloseScene() override
    {
        // Before the waiting codes the inspection data leans on.
        closeRoutes();
    }

    // signedIn false: the session signs out first, for the sign-in page.
    bool start(bool signedIn)
    {
        if (!startAs(demo::adminEmail))
            return false;
        awaitTask(refreshListPageViews());
        ServiceRegistry &registry = ServiceRegistry::app();
        registry.registerService(std::make_shared<InspectionData>(waiting, registry));
        sectionData();
        const RoutePages table = screenPages(*session, stack(), registry, clock, std::shared_ptr<TextClipboard>(&clipboard, [](TextClipboard *) {}));
        openRoutes(table, static_cast<const RouteSession &>(*session));
        if (!signedIn)
            awaitTask(session->signOut());
        return true;
    }

    // The open route's controller, as its page looks it up; watched from here on.
    template<typename T> T &controller()
    {
        T &found = ServiceRegistry::app().find<T>();
        watched = &found;
        return found;
    }

    static bool until(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, 10000);
    }

    WaitingScanStore waiting { preferences };
    QPointer<QObject> watched;
};

const QString thandi = QStringLiteral("3e000000-0000-4000-8000-000000000001");
const QString karel = QStringLiteral("3e000000-0000-4000-8000-000000000008");
const QString invitedF2001 = QStringLiteral("1a000000-0000-4000-8000-000000000001");
const QString invitedF2002 = QStringLiteral("1a000000-0000-4000-8000-000000000002");
const QString openInspection = QStringLiteral("2b000000-0000-4000-8000-000000000001"); // INS-0001
const QString request011 = QStringLiteral("3b000000-0000-4000-8000-000000000001");
const QString magazine101 = QStringLiteral("4a000000-0000-4000-8000-000000000001");

// One page's call: the route its page opens on, and the press that starts the call once
// the page has read what it shows. The test keeps the run, to wait for its end.
struct PageCall {
    QString route;
    std::function<QCoro::Task<>(PageCloseScene &)> press;
};

template<typename T> T &shown(PageCloseScene &s, const std::function<bool(const T &)> &ready)
{
    T &c = s.controller<T>();
    PageCloseScene::until([&c, &ready] {
        return ready(c);
    });
    return c;
}

PeopleController &people(PageCloseScene &s)
{
    return shown<PeopleController>(s, [](const PeopleController &c) {
        return c.loaded();
    });
}

InspectionController &inspection(PageCloseScene &s)
{
    return shown<InspectionController>(s, [](const InspectionController &c) {
        return c.loaded();
    });
}

} // namespace

Q_DECLARE_METATYPE(PageCall)

namespace {

// held: the path of the call, held at the backend; empty for a page whose run reads the
// mirror only. keptByRun: the run holds the controller after its route let it go.
// logged: a line the log holds once the run ended.
void addCall(
    const char *name, const QString &route, const QString &held, bool keptByRun, const QString &logged, std::function<QCoro::Task<>(PageCloseScene &)> press)
{
    QTest::newRow(name) << PageCall { route, std::move(press) } << held << keptByRun << logged;
}

} // namespace

class PageCloseTest : public QObject
{
    Q_OBJECT

private slots:
    void aPageClosedWhileItsCallRunsIsLeftAlone_data()
    {
        QTest::addColumn<PageCall>("call");
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("keptByRun");
        QTest::addColumn<QString>("logged");

        const QString rpc = QStringLiteral("/rest/v1/rpc/");
        const QString told = QStringLiteral(": after its page closed: ");
        addCall("invite: send", QStringLiteral("/people"), rpc + QStringLiteral("qel_invite"), true,
            QStringLiteral("invite") + told + QStringLiteral("Invitation sent to z.mthembu@example.org. Its link could not be copied."), [](PageCloseScene &s) {
                // Opened from the people page, as the app does.
                people(s).invite();
                auto &c = s.controller<InviteController>();
                c.setRank(QStringLiteral("Sergeant"));
                c.setGiven(QStringLiteral("Zanele"));
                c.setLast(QStringLiteral("Mthembu"));
                c.setEmail(QStringLiteral("z.mthembu@example.org"));
                c.setForce(QStringLiteral("1234567"));
                return c.sendInvitation();
            });
        addCall("people: change a role", QStringLiteral("/people"), rpc + QStringLiteral("qel_change_role"), true,
            QStringLiteral("people") + told + QStringLiteral("Thandi Mokoena is now Senior inspector."), [](PageCloseScene &s) {
                return people(s).changeRole(thandi, QStringLiteral("senior_inspector"));
            });
        addCall("people: end a membership", QStringLiteral("/people"), rpc + QStringLiteral("qel_end_member"), true,
            QStringLiteral("people") + told + QStringLiteral("Karel Pretorius left the section."), [](PageCloseScene &s) {
                return people(s).endMember(karel);
            });
        addCall("people: send again", QStringLiteral("/people"), rpc + QStringLiteral("qel_resend_invitation"), true,
            QStringLiteral("people") + told
                + QStringLiteral("Sent again to new.inspector@example.org. The old link stops working. The new link could not be copied."),
            [](PageCloseScene &s) {
                return people(s).sendAgain(invitedF2001);
            });
        addCall("people: withdraw", QStringLiteral("/people"), rpc + QStringLiteral("qel_cancel_invitation"), true,
            QStringLiteral("people") + told + QStringLiteral("The invitation to late.reply@example.org is withdrawn."), [](PageCloseScene &s) {
                return people(s).withdraw(invitedF2002);
            });
        addCall("section: save", QStringLiteral("/section"), rpc + QStringLiteral("qel_save_section"), true,
            QStringLiteral("section") + told + QStringLiteral("Saved."), [](PageCloseScene &s) {
                auto &c = shown<SectionController>(s, [](const SectionController &c) {
                    return c.loaded();
                });
                c.setName(QStringLiteral("Gauteng and North West Section"));
                return c.saveSectionForm();
            });
        addCall(
            "inspections: start from a request", QStringLiteral("/inspections"), rpc + QStringLiteral("qel_start_inspection"), true, {}, [](PageCloseScene &s) {
                auto &c = shown<InspectionsController>(s, [](const InspectionsController &c) {
                    return c.loaded();
                });
                return c.startFromRequest(request011);
            });
        addCall("start page: start", page_routes::startFor(magazine101), rpc + QStringLiteral("qel_start_inspection"), true, {}, [](PageCloseScene &s) {
            auto &c = shown<StartInspectionController>(s, [](const StartInspectionController &c) {
                return c.isLoaded();
            });
            return c.startForMagazine();
        });
        addCall("inspection: scan", page_routes::inspectionOf(openInspection), rpc + QStringLiteral("qel_scan"), true, {}, [](PageCloseScene &s) {
            return inspection(s).scanRoad().scan(QStringLiteral("VRD-001-01"));
        });
        addCall("inspection: answer a site check", page_routes::inspectionOf(openInspection), rpc + QStringLiteral("qel_answer_site"), true, {},
            [](PageCloseScene &s) {
                return inspection(s).answer(QStringLiteral("signs"), false);
            });
        addCall("inspection: sign", page_routes::inspectionOf(openInspection), rpc + QStringLiteral("qel_sign_inspection"), true, {}, [](PageCloseScene &s) {
            InspectionController &c = inspection(s);
            c.setChosenVerdict(QStringLiteral("in_order"));
            return c.sign();
        });
        addCall("today: read", routes::today, {}, true, {}, [](PageCloseScene &s) {
            return s.controller<TodayController>().reloadToday();
        });
        addCall("licences: read", QStringLiteral("/licences"), {}, true, {}, [](PageCloseScene &s) {
            return s.controller<LicencesController>().reloadLicences();
        });
        addCall("sign-in: sign in", routes::signIn, QStringLiteral("/auth/v1/token"), false, {}, [](PageCloseScene &s) {
            auto &c = s.controller<SignInController>();
            c.setEmail(QString::fromLatin1(demo::adminEmail));
            c.setPassword(QString::fromLatin1(demo::password));
            return c.signInSubmit();
        });
    }
    void aPageClosedWhileItsCallRunsIsLeftAlone()
    {
        QFETCH(PageCall, call);
        QFETCH(QString, held);
        QFETCH(bool, keptByRun);
        QFETCH(QString, logged);
        PageCloseScene s;
        QVERIFY(s.start(call.route != routes::signIn));
        QVERIFY(s.router->replaceAll(call.route));
        if (!held.isEmpty())
            s.backend.holdNext(held);
        auto run = call.press(s);
        QVERIFY(s.watched);
        if (!held.isEmpty())
            QVERIFY(s.until([&s] {
                return s.backend.heldCount() == 1;
            }));

        // Two moves in the sidebar: the first closes the page, the second lets its
        // controller go, unless the run holds it.
        LogCapture log;
        QVERIFY(s.router->replaceAll(routes::moving));
        QVERIFY(s.router->replaceAll(routes::moving));
        QCOMPARE(bool(s.watched), keptByRun);

        s.backend.releaseHeld();
        awaitTask(std::move(run));
        // Gone once the runs that held it end (the page's own first read among them).
        QVERIFY(s.until([&s] {
            return !s.watched;
        }));
        if (!logged.isEmpty())
            QVERIFY2(log.lines().contains(logged), qPrintable(log.lines().join('\n')));
    }
};

QTEST_MAIN(PageCloseTest)
#include "page_close_test.moc"
