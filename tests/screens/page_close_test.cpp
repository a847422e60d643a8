// Every page's call left running when its page closes: the call held at the test backend
// (or a read of the mirror under way), the page closed in one of the ways a page closes and
// its controller dropped by the route's binding, then the answer. The page is told nothing
// more, what it would have said is in the log, and the controller goes once its runs end.
#include "app_routes.h"
#include "list_page_routes.h"
#include "routes/route_guard.h"
#include "screens/data/inspection_data.h"
#include "screens/data/waiting_scan_store.h"
#include "screens/inspection/inspection_controller.h"
#include "screens/inspection/scan_road.h"
#include "screens/inspections/inspections_controller.h"
#include "screens/invite/invite_controller.h"
#include "screens/licences/licences_controller.h"
#include "screens/page_routes.h"
#include "screens/people/people_controller.h"
#include "screens/row_list_model.h"
#include "screens/screen_pages.h"
#include "screens/section/section_controller.h"
#include "screens/sign_in/sign_in_controller.h"
#include "screens/start_inspection/start_inspection_controller.h"
#include "screens/today/today_controller.h"
#include "section_fixture.h"
#include "vorda_log.h"

#include <QMetaMethod>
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
        quit();
    }

    // signedIn false: the session signs out first, for the sign-in page.
    bool start(bool signedIn)
    {
        if (!startAs(demo::adminEmail))
            return false;
        setHomeRoute(routes::today); // as the start sets it
        awaitTask(refreshListPageViews());
        ServiceRegistry &registry = ServiceRegistry::app();
        registry.registerService(std::make_shared<InspectionData>(waiting, registry));
        sectionData();
        const RoutePages table = screenPages(*session, stack(), registry, clock, std::shared_ptr<TextClipboard>(&clipboard, [](TextClipboard *) {}));
        // The session's own moves (the sign-in page after a sign-out, home after a company
        // switch) go through this page stack, as in the app.
        openRoutes(table, *session);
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

    // The window goes, and with it the route stack: every page closes.
    void quit()
    {
        if (session)
            session->navigator().setPageStack(nullptr);
        closeRoutes();
    }

    static bool until(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, 10000);
    }

    WaitingScanStore waiting { preferences };
    QPointer<QObject> watched;
};

// Every signal an object and its lists of rows send from now on, but for the scan road's
// state (its own runs, a scan or a flush, go on to their end as the road says).
class SignalLog : public QObject
{
    Q_OBJECT

public:
    explicit SignalLog(QObject &controller)
    {
        listen(controller);
        const QMetaObject *meta = controller.metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            if (auto *rows = qobject_cast<RowListModel *>(meta->property(i).read(&controller).value<QObject *>()))
                listen(*rows);
        }
    }

    QStringList heard;

private slots:
    void hear()
    {
        const QMetaMethod signal = sender()->metaObject()->method(senderSignalIndex());
        heard.append(QString::fromLatin1(sender()->metaObject()->className()) + QStringLiteral("::") + QString::fromLatin1(signal.name()));
    }

private:
    void listen(QObject &object)
    {
        static const QList<QByteArray> roads { "waitingCodesChanged", "lastScanChanged", "scanTextChanged" };
        const QMetaObject *meta = object.metaObject();
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("hear()"));
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal && !roads.contains(method.name()))
                connect(&object, method, this, slot);
        }
    }
};

// The run's end: a run that its page's close ended counts as ended.
void awaitRun(QCoro::Task<> run)
{
    try {
        awaitTask(std::move(run));
    } catch (const PageClosed &) {
    }
}

QCoro::Task<> nothing()
{
    co_return;
}

const QString thandi = QStringLiteral("3e000000-0000-4000-8000-000000000001");
const QString karel = QStringLiteral("3e000000-0000-4000-8000-000000000008");
const QString invitedF2001 = QStringLiteral("1a000000-0000-4000-8000-000000000001");
const QString invitedF2002 = QStringLiteral("1a000000-0000-4000-8000-000000000002");
const QString openInspection = QStringLiteral("2b000000-0000-4000-8000-000000000001"); // INS-0001
const QString request011 = QStringLiteral("3b000000-0000-4000-8000-000000000001");
const QString magazine101 = QStringLiteral("4a000000-0000-4000-8000-000000000001");
const QString unscanned = QStringLiteral("VRD-001-03"); // a case of INS-0001 not scanned yet
const QString rpc = QStringLiteral("/rest/v1/rpc/");
const QString told = QStringLiteral(": after its page closed: ");

// One page's call: the route its page opens on, what the page has done before (true when
// it went as it should), and the press that starts the call once the page has read what
// it shows. The test keeps the run, to wait for its end.
struct PageCall {
    QString route;
    std::function<QCoro::Task<>(PageCloseScene &)> press;
    std::function<bool(PageCloseScene &)> before;
};

// How the page closes while its call is held. A page closed by going back was pushed over
// Today.
enum class Closing { sidebar, back, signOut, companySwitch, quit };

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

SignInController &signInForm(PageCloseScene &s, const char *email)
{
    auto &c = s.controller<SignInController>();
    c.setEmail(QString::fromLatin1(email));
    c.setPassword(QString::fromLatin1(demo::password));
    return c;
}

// Closes the page the way given; after it, the closed page's controller is held only by
// what runs.
bool closePage(PageCloseScene &s, Closing closing)
{
    switch (closing) {
    case Closing::sidebar:
        // Two moves in the sidebar: the first closes the page, the second lets its
        // controller go.
        return s.router->replaceAll(routes::moving) && s.router->replaceAll(routes::moving);
    case Closing::back:
        if (s.router->depth() < 2)
            return false;
        s.router->pop();
        s.router->releaseClosedPages();
        return true;
    case Closing::signOut:
        awaitTask(s.session->signOutToSignIn());
        s.router->releaseClosedPages();
        return s.route() == routes::signIn;
    case Closing::companySwitch: {
        // To another section of the same user, with the same permissions.
        const std::optional<AccessContext> access = s.session->accessLoader().access();
        if (!access)
            return false;
        const AccessPlace other { QStringLiteral("5e000000-0000-4000-8000-0000000000ff"), QStringLiteral("Another Explosives Section"),
            access->role.value_or(QString()), std::nullopt, access->permissions };
        awaitTask(s.session->switchCompanyAndGoHome(other));
        return s.route() == routes::today && s.session->accessLoader().access()->placeId == other.id;
    }
    case Closing::quit:
        s.quit();
        return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(PageCall)
Q_DECLARE_METATYPE(Closing)

namespace {

// held: the path of the call, held at the backend; empty for a run that reads the mirror
// only, or waits for another page. logged: a line the log holds once the run ended.
void addCall(const QString &name, const QString &route, const QString &held, const QString &logged, std::function<QCoro::Task<>(PageCloseScene &)> press,
    Closing closing = Closing::sidebar, std::function<bool(PageCloseScene &)> before = {})
{
    QTest::newRow(qPrintable(name)) << PageCall { route, std::move(press), std::move(before) } << held << logged << closing;
}

QCoro::Task<> sendInvitation(PageCloseScene &s)
{
    // Opened from the people page, as the app does.
    people(s).invite();
    auto &c = s.controller<InviteController>();
    c.setRank(QStringLiteral("Sergeant"));
    c.setGiven(QStringLiteral("Zanele"));
    c.setLast(QStringLiteral("Mthembu"));
    c.setEmail(QStringLiteral("z.mthembu@example.org"));
    c.setForce(QStringLiteral("1234567"));
    return c.sendInvitation();
}

QCoro::Task<> changeRole(PageCloseScene &s)
{
    return people(s).changeRole(thandi, QStringLiteral("senior_inspector"));
}

QCoro::Task<> answerSiteCheck(PageCloseScene &s)
{
    return inspection(s).answer(QStringLiteral("signs"), false);
}

QCoro::Task<> signInspection(PageCloseScene &s)
{
    InspectionController &c = inspection(s);
    c.setChosenVerdict(QStringLiteral("in_order"));
    return c.sign();
}

QCoro::Task<> startForMagazine(PageCloseScene &s)
{
    auto &c = shown<StartInspectionController>(s, [](const StartInspectionController &c) {
        return c.isLoaded();
    });
    return c.startForMagazine();
}

QCoro::Task<> signInToAccess(PageCloseScene &s)
{
    return signInForm(s, demo::adminEmail).signInSubmit();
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
        QTest::addColumn<QString>("logged");
        QTest::addColumn<Closing>("closing");

        const QString sentToZanele
            = QStringLiteral("invite") + told + QStringLiteral("Invitation sent to z.mthembu@example.org. Its link could not be copied.");
        const QString thandiPromoted = QStringLiteral("people") + told + QStringLiteral("Thandi Mokoena is now Senior inspector.");
        const QString inspectionRoute = page_routes::inspectionOf(openInspection);

        // ---- the calls, the page closed by the sidebar
        addCall("invite: send", QStringLiteral("/people"), rpc + QStringLiteral("qel_invite"), sentToZanele, sendInvitation);
        addCall("people: change a role", QStringLiteral("/people"), rpc + QStringLiteral("qel_change_role"), thandiPromoted, changeRole);
        addCall("people: end a membership", QStringLiteral("/people"), rpc + QStringLiteral("qel_end_member"),
            QStringLiteral("people") + told + QStringLiteral("Karel Pretorius left the section."), [](PageCloseScene &s) {
                return people(s).endMember(karel);
            });
        addCall("people: send again", QStringLiteral("/people"), rpc + QStringLiteral("qel_resend_invitation"),
            QStringLiteral("people") + told
                + QStringLiteral("Sent again to new.inspector@example.org. The old link stops working. The new link could not be copied."),
            [](PageCloseScene &s) {
                return people(s).sendAgain(invitedF2001);
            });
        addCall("people: withdraw", QStringLiteral("/people"), rpc + QStringLiteral("qel_cancel_invitation"),
            QStringLiteral("people") + told + QStringLiteral("The invitation to late.reply@example.org is withdrawn."), [](PageCloseScene &s) {
                return people(s).withdraw(invitedF2002);
            });
        addCall("section: save", QStringLiteral("/section"), rpc + QStringLiteral("qel_save_section"),
            QStringLiteral("section") + told + QStringLiteral("Saved."), [](PageCloseScene &s) {
                auto &c = shown<SectionController>(s, [](const SectionController &c) {
                    return c.loaded();
                });
                c.setName(QStringLiteral("Gauteng and North West Section"));
                return c.saveSectionForm();
            });
        addCall("inspections: start from a request", QStringLiteral("/inspections"), rpc + QStringLiteral("qel_start_inspection"), {}, [](PageCloseScene &s) {
            auto &c = shown<InspectionsController>(s, [](const InspectionsController &c) {
                return c.loaded();
            });
            return c.startFromRequest(request011);
        });
        addCall("start page: start", page_routes::startFor(magazine101), rpc + QStringLiteral("qel_start_inspection"), {}, startForMagazine);
        addCall("inspection: scan", inspectionRoute, rpc + QStringLiteral("qel_scan"), {}, [](PageCloseScene &s) {
            return inspection(s).scanRoad().scan(QStringLiteral("VRD-001-01"));
        });
        addCall("inspection: answer a site check", inspectionRoute, rpc + QStringLiteral("qel_answer_site"), {}, answerSiteCheck);
        addCall("inspection: sign", inspectionRoute, rpc + QStringLiteral("qel_sign_inspection"), {}, signInspection);
        addCall("sign-in: sign in", routes::signIn, QStringLiteral("/auth/v1/token"), {}, [](PageCloseScene &s) {
            return signInForm(s, demo::adminEmail).signInSubmit();
        });
        addCall(
            "sign-in: the second step", routes::signIn, QStringLiteral("/auth/v1/user"), {},
            [](PageCloseScene &s) {
                auto &c = s.controller<SignInController>();
                c.setCode(s.backend.totpCode(QString::fromLatin1(demo::mfaEmail)));
                return c.submitCode();
            },
            Closing::sidebar,
            [](PageCloseScene &s) {
                auto &c = signInForm(s, demo::mfaEmail);
                awaitTask(c.signInSubmit());
                return c.secondStep();
            });
        addCall("sign-in: the access load", routes::signIn, rpc + QStringLiteral("my_access"), {}, signInToAccess);

        // ---- the scan road's runs that end in the page's reload
        addCall(
            "inspection: the flush", inspectionRoute, rpc + QStringLiteral("qel_scan"), {},
            [](PageCloseScene &s) {
                inspection(s); // its reload starts the flush
                return nothing();
            },
            Closing::sidebar,
            [](PageCloseScene &s) {
                s.waiting.add(openInspection, unscanned, s.session->currentUserId());
                return true;
            });
        addCall(
            "inspection: the refresh after a scan", inspectionRoute, QStringLiteral("/rest/v1/qel_inspections"), {},
            [](PageCloseScene &s) {
                s.clock.advance(ScanRoad::refreshPauseMs);
                return nothing();
            },
            Closing::sidebar,
            [](PageCloseScene &s) {
                InspectionController &c = inspection(s);
                awaitTask(c.scanRoad().scan(unscanned));
                return c.scanRoad().isRefreshScheduled();
            });

        // ---- the reads of the mirror, the page's first among them
        addCall("inspection: reload", inspectionRoute, {}, {}, [](PageCloseScene &s) {
            return s.controller<InspectionController>().reloadInspection();
        });
        addCall("inspections: reload", QStringLiteral("/inspections"), {}, {}, [](PageCloseScene &s) {
            return s.controller<InspectionsController>().reloadLists();
        });
        addCall("people: reload", QStringLiteral("/people"), {}, {}, [](PageCloseScene &s) {
            return s.controller<PeopleController>().reloadPeople();
        });
        addCall("section: reload", QStringLiteral("/section"), {}, {}, [](PageCloseScene &s) {
            return s.controller<SectionController>().reloadSection(true);
        });
        addCall("start page: the magazines", page_routes::startFor(magazine101), {}, {}, [](PageCloseScene &s) {
            return s.controller<StartInspectionController>().loadMagazines();
        });
        addCall("invite: the roles", QStringLiteral("/people"), {}, {}, [](PageCloseScene &s) {
            people(s).invite();
            s.controller<InviteController>(); // its first read
            return nothing();
        });
        addCall("today: read", routes::today, {}, {}, [](PageCloseScene &s) {
            return s.controller<TodayController>().reloadToday();
        });
        addCall("licences: read", QStringLiteral("/licences"), {}, {}, [](PageCloseScene &s) {
            return s.controller<LicencesController>().reloadLicences();
        });

        // ---- a page waiting for the page it opened
        addCall("people: waiting for the invite page", QStringLiteral("/people"), {}, {}, [](PageCloseScene &s) {
            return people(s).openInvitePage();
        });

        // ---- the other ways a page closes
        struct Way {
            const char *name;
            Closing closing;
        };
        for (const Way &way : { Way { "back", Closing::back }, Way { "sign-out", Closing::signOut }, Way { "company switch", Closing::companySwitch },
                 Way { "quitting", Closing::quit } }) {
            const QString by = QStringLiteral(", closed by ") + QLatin1String(way.name);
            addCall(
                QStringLiteral("invite: send") + by, QStringLiteral("/people"), rpc + QStringLiteral("qel_invite"), sentToZanele, sendInvitation, way.closing);
            addCall(QStringLiteral("people: change a role") + by, QStringLiteral("/people"), rpc + QStringLiteral("qel_change_role"), thandiPromoted,
                changeRole, way.closing);
            addCall(QStringLiteral("start page: start") + by, page_routes::startFor(magazine101), rpc + QStringLiteral("qel_start_inspection"), {},
                startForMagazine, way.closing);
            addCall(QStringLiteral("inspection: answer a site check") + by, inspectionRoute, rpc + QStringLiteral("qel_answer_site"), {}, answerSiteCheck,
                way.closing);
            addCall(QStringLiteral("inspection: sign") + by, inspectionRoute, rpc + QStringLiteral("qel_sign_inspection"), {}, signInspection, way.closing);
        }
        addCall("sign-in: the access load, closed by quitting", routes::signIn, rpc + QStringLiteral("my_access"), {}, signInToAccess, Closing::quit);
    }
    void aPageClosedWhileItsCallRunsIsLeftAlone()
    {
        QFETCH(PageCall, call);
        QFETCH(QString, held);
        QFETCH(QString, logged);
        QFETCH(Closing, closing);
        PageCloseScene s;
        QVERIFY(s.start(call.route != routes::signIn));
        if (closing == Closing::back) {
            QVERIFY(s.router->replaceAll(routes::today));
            QVERIFY(s.router->push(call.route));
        } else {
            QVERIFY(s.router->replaceAll(call.route));
        }
        if (call.before)
            QVERIFY(call.before(s));
        if (!held.isEmpty())
            s.backend.holdNext(held);
        auto run = call.press(s);
        QVERIFY(s.watched);
        if (!held.isEmpty())
            QVERIFY(s.until([&s] {
                return s.backend.heldCount() == 1;
            }));

        LogCapture log;
        QVERIFY(closePage(s, closing));
        // The run holds the controller its route let go.
        QVERIFY(s.watched);
        const SignalLog page(*s.watched);

        s.backend.releaseHeld();
        awaitRun(std::move(run));
        // Gone once the runs that held it end (the page's own first read among them).
        QVERIFY(s.until([&s] {
            return !s.watched;
        }));
        QVERIFY2(page.heard.isEmpty(), qPrintable(page.heard.join(QLatin1Char('\n'))));
        if (!logged.isEmpty())
            QVERIFY2(log.lines().contains(logged), qPrintable(log.lines().join('\n')));
    }
};

QTEST_MAIN(PageCloseTest)
#include "page_close_test.moc"
