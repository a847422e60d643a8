/*
 * Checks how an invite link is recognised, handled and passed between running instances. The
 * handling tests put an InviteLinkService on a FakeSession, whose fields are input beforehand and
 * a record of the service's calls afterwards. A link reaches the service through handleJoinLink,
 * or through a LinkReceiver's start link and signals once startInviteLinks has run. Waits go
 * through a TestClock, so a test decides when a frame or an access load ends. The last test leaves
 * the service out and lets real receivers meet over one name and lock file.
 */
#include "app/invite_link_service.h"
#include "app/join_link.h"
#include "app/route_table.h"
#include "clock.h"
#include "routes/route_guard.h"
#include "vorda_log.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vorda;

namespace {

// Without a loadClock no method here suspends, so the handling of a link runs to its end within
// the call that started it.
class FakeSession final : public InviteSession
{
public:
    bool signedIn = false;
    QString route = QStringLiteral("/today");
    AccessLoad load;
    // Empty both before the first write and after a write that clears it, which is why
    // pendingWrites counts the calls.
    std::optional<QString> pending;
    int pendingWrites = 0, loads = 0;
    QStringList navigated;
    Clock *loadClock = nullptr; // set: the load answers 10 ms later on this clock

    [[nodiscard]] bool isSignedIn() const override
    {
        return signedIn;
    }
    void setPendingCompany(const std::optional<QString> &company) override
    {
        pending = company;
        ++pendingWrites;
    }
    // Counts the call before it waits, so a load whose caller has gone in the meantime still shows
    // up in loads.
    QCoro::Task<AccessLoad> loadAccessForLink() override
    {
        ++loads;
        if (loadClock)
            co_await loadClock->sleep(10);
        const AccessLoad answer = load; // co_return of the member itself would move it out
        co_return answer;
    }
    [[nodiscard]] QString currentRoute() const override
    {
        return route;
    }
    QCoro::Task<> goViaMovingRoute(const QString &to) override
    {
        navigated << to;
        route = to;
        co_return;
    }
};

// Begins with a blank because the person's name, or "This account" where there is none, goes in
// front.
const QString notInCompany = QStringLiteral(" is not in the company you joined. Sign out, then sign in as the person who was invited.");

} // namespace

Q_DECLARE_METATYPE(vorda::InviteSession::AccessLoad)
Q_DECLARE_METATYPE(std::optional<QString>)

class InviteLinkServiceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setHomeRoute(routes::today);
    }

    void joinLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("join");
        // An empty company goes with two kinds of row: a join link that names none, and a link
        // that is no join link. The join column tells them apart.
        QTest::addColumn<std::optional<QString>>("company");
        const std::optional<QString> none;
        QTest::newRow("with a company") << "vorda-inspect://join?org=acme-7" << true << std::optional<QString>("acme-7");
        QTest::newRow("without authority, encoded") << "vorda-inspect:join?org=a%20b" << true << std::optional<QString>("a b");
        QTest::newRow("without org") << "vorda-inspect://join" << true << none;
        QTest::newRow("first org wins") << "vorda-inspect://join?org=a&org=b" << true << std::optional<QString>("a");
        // The scheme matches in capitals too, while the next row shows that the action has to be
        // lower case.
        QTest::newRow("scheme in capitals") << "VORDA-INSPECT://join?org=x" << true << std::optional<QString>("x");
        QTest::newRow("action in capitals") << "vorda-inspect://JOIN?org=x" << false << none;
        QTest::newRow("longer action") << "vorda-inspect://joined?org=x" << false << none;
        QTest::newRow("other action") << "vorda-inspect://open?org=x" << false << none;
        QTest::newRow("other scheme") << "https://join?org=x" << false << none;
        QTest::newRow("a path after the action") << "vorda-inspect://join/evil?org=x" << false << none;
        // %0A decodes to a line feed. Such an org makes the whole link invalid; it does not count
        // as a join link without a company.
        QTest::newRow("control character in org") << "vorda-inspect://join?org=a%0Ab" << false << none;
        QTest::newRow("org too long") << "vorda-inspect://join?org=" + QString(201, QLatin1Char('a')) << false << none;
    }
    void joinLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, join);
        QFETCH(std::optional<QString>, company);
        QCOMPARE(isJoinLink(link), join);
        QCOMPARE(joinCompanyOf(link), company);
    }

    // The pending column is the company left at the end. An empty toast means that none may be
    // requested.
    void handling_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("link");
        QTest::addColumn<InviteSession::AccessLoad>("load");
        QTest::addColumn<QStringList>("navigated");
        QTest::addColumn<std::optional<QString>>("pending");
        QTest::addColumn<QString>("toast");

        const QString acme = QStringLiteral("vorda-inspect://join?org=acme");
        const std::optional<QString> none;
        const std::optional<QString> pendingAcme = QStringLiteral("acme");
        using Load = InviteSession::AccessLoad;

        // Signed out, the access is not loaded. The company stays pending and the user is taken to
        // sign-in, unless that page is open already as in the next row.
        QTest::newRow("signed out: to sign-in") << false << "/vorda-moving" << acme << Load {} << QStringList { "/sign-in" } << pendingAcme << QString();
        QTest::newRow("signed out on sign-in: stays") << false << "/sign-in" << acme << Load {} << QStringList {} << pendingAcme << QString();
        QTest::newRow("signed in, that company: home")
            << true << "/people" << acme << Load { true, true, "acme", "Ann Example" } << QStringList { "/today" } << pendingAcme << QString();
        QTest::newRow("signed in, no org: home without a message")
            << true << "/people"
            << "vorda-inspect://join" << Load { true, true, "other", "Ann Example" } << QStringList { "/today" } << none << QString();
        // The link names acme but the access says other, so the pending company is cleared, the
        // page stays and the toast begins "Ann Example is not in the company".
        QTest::newRow("signed in, another company") << true << "/people" << acme << Load { true, true, "other", "Ann Example" } << QStringList {} << none
                                                    << QString("Ann Example" + notInCompany);
        QTest::newRow("signed in, no access record") << true << "/today" << acme << Load { true, false, none, none } << QStringList {} << none
                                                     << QString("This account" + notInCompany);
        // An empty name counts as no name, otherwise the message would begin with the blank of
        // notInCompany.
        QTest::newRow("signed in, no name") << true << "/today" << acme << Load { true, true, "other", "" } << QStringList {} << none
                                            << QString("This account" + notInCompany);
        // An unanswered load proves nothing about the company, so acme is neither cleared nor
        // complained about. Where the access is already known, as in the next row, a match is
        // enough to go home.
        QTest::newRow("offline: the company waits") << true << "/today" << acme << Load { false, false, none, none } << QStringList {} << pendingAcme
                                                    << QString();
        QTest::newRow("offline, known access of that company: home")
            << true << "/today" << acme << Load { false, true, "acme", "Ann Example" } << QStringList { "/today" } << pendingAcme << QString();
    }
    void handling()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, route);
        QFETCH(QString, link);
        QFETCH(InviteSession::AccessLoad, load);
        QFETCH(QStringList, navigated);
        QFETCH(std::optional<QString>, pending);
        QFETCH(QString, toast);

        FakeSession session;
        session.signedIn = signedIn;
        session.route = route;
        session.load = load;
        int shows = 0;
        InviteLinkService service(session, nullptr, [&shows] {
            ++shows;
        });
        QSignalSpy toasts(&service, &InviteLinkService::toastRequested);
        QCoro::waitFor(service.handleJoinLink(link));

        // The window is shown once whatever the outcome, even when neither a navigation nor a
        // toast follows.
        QCOMPARE(shows, 1);
        QCOMPARE(session.navigated, navigated);
        QCOMPARE(session.pending, pending);
        QCOMPARE(session.loads, signedIn ? 1 : 0);
        if (toast.isEmpty()) {
            QCOMPARE(toasts.size(), 0);
        } else {
            QCOMPARE(toasts.size(), 1);
            QCOMPARE(toasts.at(0).at(0).toString(), QStringLiteral("Not in that company"));
            QCOMPARE(toasts.at(0).at(1).toString(), toast);
            QCOMPARE(toasts.at(0).at(2).toInt(), 3000);
        }
    }

    void otherLinksAreIgnored()
    {
        FakeSession session;
        int shows = 0;
        InviteLinkService service(session, nullptr, [&shows] {
            ++shows;
        });
        QCoro::waitFor(service.handleJoinLink(QStringLiteral("vorda-inspect://open?org=acme")));
        QCOMPARE(shows, 0);
        // Looking at pending would not do, as it is empty even after a clearing write.
        QCOMPARE(session.pendingWrites, 0);
        QVERIFY(session.navigated.isEmpty());
    }

    void windowThatCannotShowIsLoggedAndHandlingGoesOn()
    {
        FakeSession session;
        // The exception must not leave the service: its text goes into the log line, and the
        // signed-out session is still led to sign-in.
        InviteLinkService service(session, nullptr, [] {
            throw std::runtime_error("no display");
        });
        LogCapture log;
        QCoro::waitFor(service.handleJoinLink(QStringLiteral("vorda-inspect://join?org=acme")));
        QCOMPARE(log.lines(), QStringList { "app link: could not show the window: no display" });
        QCOMPARE(session.navigated, QStringList { "/sign-in" });
    }

    void startLinkSetsTheCompanyAtOnceAndIsHandledAfterTheFrame()
    {
        FakeSession session;
        TestClock clock;
        // claim is not called, so the name and the lock path play no part; the test emits the
        // signals itself.
        LinkReceiver receiver(QStringLiteral("unused"), QStringLiteral("unused"), QStringLiteral("vorda-inspect://join?org=acme"));
        InviteLinkService service(
            session, &receiver, [] {},
            [&clock]() -> QCoro::Task<> {
                return clock.sleep(16);
            });
        // Returns although the clock has not moved, so startInviteLinks does not wait for the
        // frame. The company is set by then, and the navigation has to wait for the 16 ms.
        QCoro::waitFor(service.startInviteLinks());
        QCOMPARE(session.pending, std::optional<QString>("acme"));
        QVERIFY(session.navigated.isEmpty());
        // The frame wait ends inside advance, and the handling runs through at once because the
        // session has no loadClock.
        clock.advance(16);
        QCOMPARE(session.navigated, QStringList { "/sign-in" });

        // Links that arrive later, and errors of the receiver.
        LogCapture log;
        session.route = routes::today;
        session.signedIn = true;
        session.load = InviteSession::AccessLoad { true, true, "acme", "Ann" };
        emit receiver.linkReceived(QStringLiteral("vorda-inspect://join"));
        QCOMPARE(session.navigated, (QStringList { "/sign-in", "/today" }));
        emit receiver.failed(QStringLiteral("cannot listen for links: in use"));
        QCOMPARE(log.lines(), QStringList { "app link: cannot listen for links: in use" });
        service.closeInviteLinks();
        emit receiver.linkReceived(QStringLiteral("vorda-inspect://join"));
        QCOMPARE(session.navigated.size(), 2);
    }

    void aServiceGoneMidwayTouchesNothingAfterwards_data()
    {
        QTest::addColumn<bool>("atStart"); // the start link before its frame; else a later link during its access load
        QTest::newRow("during the access load") << false;
        QTest::newRow("before the start link's frame") << true;
    }
    // Destroys the service while one of its coroutines is suspended. The session, clock and
    // receiver are declared first and outlive it, so a coroutine that went on would leave its
    // marks in the session.
    void aServiceGoneMidwayTouchesNothingAfterwards()
    {
        QFETCH(bool, atStart);
        const QString acme = QStringLiteral("vorda-inspect://join?org=acme");
        FakeSession session;
        TestClock clock;
        session.signedIn = true;
        // A company other than the link's: if the handling went on after the load, it would clear
        // acme, leaving pending empty after a second write.
        session.load = InviteSession::AccessLoad { true, true, "other", "Ann" };
        session.loadClock = &clock;
        LinkReceiver receiver(QStringLiteral("unused"), QStringLiteral("unused"), atStart ? std::optional<QString>(acme) : std::nullopt);
        int shows = 0;
        auto service = std::make_unique<InviteLinkService>(
            session, &receiver,
            [&shows] {
                ++shows;
            },
            [&clock]() -> QCoro::Task<> {
                return clock.sleep(16);
            });
        QCoro::waitFor(service->startInviteLinks());
        if (!atStart)
            emit receiver.linkReceived(acme);
        service.reset();
        // Goes past both waits, the 16 ms of the frame and the 10 ms of the load.
        clock.advance(100);

        // A later link had shown the window and begun its load before the service went, hence 1
        // and 1. A start link was still waiting for its frame, hence 0 and 0, though its company
        // was already written.
        QCOMPARE(shows, atStart ? 0 : 1);
        QCOMPARE(session.loads, atStart ? 0 : 1);
        QCOMPARE(session.pending, std::optional<QString>("acme")); // never taken back by the gone service
        QCOMPARE(session.pendingWrites, 1);
        QVERIFY(session.navigated.isEmpty());
    }

    void startWithoutLinkOrWithAnotherLinkSetsNothing()
    {
        FakeSession session;
        LinkReceiver receiver(QStringLiteral("unused"), QStringLiteral("unused"), QStringLiteral("vorda-inspect://open"));
        InviteLinkService service(session, &receiver, [] {});
        QCoro::waitFor(service.startInviteLinks());
        QCOMPARE(session.pendingWrites, 0);
    }

    void secondInstanceHandsItsLinkOver()
    {
        QTemporaryDir dir;
        // The process id keeps test runs at the same time from reaching each other's receiver.
        const QString name = QStringLiteral("vorda-inspect-test-%1").arg(QCoreApplication::applicationPid());
        const QString lock = dir.filePath(QStringLiteral("instance.lock"));
        LinkReceiver first(name, lock, std::nullopt);
        QCOMPARE(first.claim(), LinkReceiver::Claim::running);
        QSignalSpy links(&first, &LinkReceiver::linkReceived);
        QSignalSpy activations(&first, &LinkReceiver::activated);

        LinkReceiver second(name, lock, QStringLiteral("vorda-inspect://join?org=acme"));
        QCOMPARE(second.claim(), LinkReceiver::Claim::handedOver);
        // wait returns false when the signal came before it started, so the size is checked as
        // well.
        QVERIFY(links.wait(2000) || links.size() == 1);
        QCOMPARE(links.at(0).at(0).toString(), QStringLiteral("vorda-inspect://join?org=acme"));

        // Without a link to hand over, the running instance emits activated instead of
        // linkReceived, so links stays at one.
        LinkReceiver third(name, lock, std::nullopt);
        QCOMPARE(third.claim(), LinkReceiver::Claim::handedOver);
        QVERIFY(activations.wait(2000) || activations.size() == 1);
        QCOMPARE(links.size(), 1);

        QCOMPARE(linkFromArguments({ "vorda-inspect", "vorda-inspect://join?org=acme" }), std::optional<QString>("vorda-inspect://join?org=acme"));
        QCOMPARE(linkFromArguments({ "vorda-inspect", "--verbose" }), std::nullopt);
        QVERIFY(singleInstanceServerName("devl").startsWith("vorda-inspect-devl-"));
    }
};

QTEST_GUILESS_MAIN(InviteLinkServiceTest)
#include "invite_link_service_test.moc"
