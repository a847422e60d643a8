// The controllers of the inspections list, the start page, the licences and Today over
// the test backend and the real route table.
#include "list_pages_fixture.h"
#include "store/vorda_repository.h"
#include "vorda_log.h"

#include <QJsonArray>

using namespace vorda;
using namespace vorda::testing;

namespace {

// Keeps the order of the rows, so comparing the result also checks the sorting.
QStringList keysOf(const RowListModel &rows)
{
    QStringList keys;
    for (const QVariantMap &row : rows.rows())
        keys.append(row.value(QStringLiteral("key")).toString());
    return keys;
}

// The first row with the key, or an empty map when there is none; values taken from an empty map
// read as false and as an empty text.
QVariantMap rowOf(const RowListModel &rows, const QString &key)
{
    for (const QVariantMap &row : rows.rows()) {
        if (row.value(QStringLiteral("key")).toString() == key)
            return row;
    }
    return {};
}

const QString todayRoute = QStringLiteral("/today");

// What the open route's page shows, in a few words; empty before its first read ended.
QStringList shownBy(ListPagesFixture &f, const QString &route)
{
    // A controller is asked only when it is open and its route is the one wanted. The texts and
    // counts appended after the keys keep the list from being empty even with no rows, so an empty
    // list means that the page is not there or has not ended its first read, and a caller can poll
    // for it.
    if (const InspectionsController *c = f.opened<InspectionsController>(); c && route == page_routes::inspections)
        return c->reloads() == 0 ? QStringList() : keysOf(*c->rows()) << c->description() << QString::number(c->waitingCount()) << c->emptyNote();
    // This page tells of its first read by isLoaded and not by a number of reloads.
    if (const StartInspectionController *c = f.opened<StartInspectionController>(); c && route == page_routes::startInspection)
        return !c->isLoaded() ? QStringList() : keysOf(*c->rows()) << QString::number(c->matchCount());
    if (const LicencesController *c = f.opened<LicencesController>(); c && route == page_routes::licences)
        return c->reloads() == 0 ? QStringList() : keysOf(*c->rows()) << c->emptyNote();
    if (const TodayController *c = f.opened<TodayController>(); c && route == todayRoute) {
        // Stopped magazines come first, then the description, then each tile as name=count: a tile
        // named open with a count of 1 adds "open=1".
        QStringList shown = keysOf(*c->stoppedRows()) << c->description();
        for (const QVariantMap &tile : c->tileRows()->rows())
            shown << tile.value(QStringLiteral("name")).toString() + QLatin1Char('=') + tile.value(QStringLiteral("count")).toString();
        return c->reloads() == 0 ? QStringList() : shown;
    }
    return {};
}

// The open route's page reads again.
QCoro::Task<> reloadOf(ListPagesFixture &f, QString route)
{
    // The route is taken by value because a coroutine can outlive its caller's string; the fixture
    // is a reference and has to live until the task ends. The page of the route must be open, as
    // its controller is used unchecked, and a route not named here is read as Today.
    if (route == page_routes::inspections)
        co_await f.opened<InspectionsController>()->reloadLists();
    else if (route == page_routes::startInspection)
        co_await f.opened<StartInspectionController>()->loadMagazines();
    else if (route == page_routes::licences)
        co_await f.opened<LicencesController>()->reloadLicences();
    else
        co_await f.opened<TodayController>()->reloadToday();
}

QByteArray refusalBody(const QString &code)
{
    // P0001 is PostgreSQL's code for an exception raised in a function. The refusal's own code
    // travels as the message, and from that the page chooses its sentence.
    return QJsonDocument(QJsonObject { { QStringLiteral("code"), QStringLiteral("P0001") }, { QStringLiteral("message"), code },
                             { QStringLiteral("details"), QJsonValue::Null }, { QStringLiteral("hint"), QJsonValue::Null } })
        .toJson(QJsonDocument::Compact);
}

} // namespace

// Every test builds its own fixture, so backend, access and router start afresh and the tests do
// not depend on their order. Starts are checked through the request bodies that reached the
// backend, which shows both what was sent and how often.
class ListControllersTest : public QObject
{
    Q_OBJECT

private slots:
    void inspectionTabsShowTheirRowsInOrder_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QStringList>("keys");
        const QStringList requests { QStringLiteral("request-APP-2026-012"), QStringLiteral("request-APP-2026-011") };
        const QStringList open { QStringLiteral("inspection-INS-0002"), QStringLiteral("inspection-INS-0001") };
        const QStringList done { QStringLiteral("inspection-INS-0006"), QStringLiteral("inspection-INS-0005"), QStringLiteral("inspection-INS-0004"),
            QStringLiteral("inspection-INS-0003") };
        QTest::newRow("waiting: the requests, newest first, then open inspections by number") << QStringLiteral("waiting") << requests + open;
        QTest::newRow("done: signed ones only, never a request") << QStringLiteral("done") << done;
        // The signed inspections carry the numbers 6 to 3 and the open ones 2 and 1, so done
        // followed by open is already the order by number, highest first; the requests stand above
        // them.
        QTest::newRow("all: every inspection by number") << QStringLiteral("all") << requests + done + open;
    }
    void inspectionTabsShowTheirRowsInOrder()
    {
        QFETCH(QString, tab);
        QFETCH(QStringList, keys);
        ListPagesFixture f;
        QVERIFY(f.start());
        InspectionsController *c = f.open<InspectionsController>(QStringLiteral("/inspections"));
        QVERIFY(c);
        c->setStatusFilter(tab);
        // Read right after the filter is set: a change of tab has to show its rows without waiting
        // for another read.
        QCOMPARE(keysOf(*c->rows()), keys);
        // Two requests and two open inspections, whoever started them.
        QCOMPARE(c->waitingCount(), 4);
        // Holds on each tab, done included: the filter narrows the rows but not the number in the
        // description.
        QVERIFY(c->description().endsWith(QStringLiteral("4 wait for you.")));
        QCOMPARE(c->emptyNote(), QString());
    }

    // The request an inspection comes from leaves the list; the list waits on the
    // inspection page and reads again once it is closed.
    void startingFromARequestOpensItsInspection()
    {
        ListPagesFixture f;
        QVERIFY(f.start());
        InspectionsController *c = f.open<InspectionsController>(QStringLiteral("/inspections"));
        QVERIFY(c);
        // Activating the row of a request starts its inspection; the row's key carries the
        // request's code, while the call sends its id.
        c->activate(QStringLiteral("request-APP-2026-011"));
        QVERIFY(f.until([&f] {
            return f.route() == page_routes::inspection;
        }));
        const QString started = f.routeParameter(QStringLiteral("id"));
        QVERIFY(!started.isEmpty());
        // The arguments travel inside p, and only the application is sent. Comparing the whole
        // list of bodies also shows that there was just one call.
        const QJsonObject expected { { QStringLiteral("p"), QJsonObject { { QStringLiteral("application_id"), listed::request011 } } } };
        QCOMPARE(f.bodiesOf(QStringLiteral("qel_start_inspection")), QList<QJsonObject> { expected });
        QVERIFY(!keysOf(*c->rows()).contains(QStringLiteral("request-APP-2026-011")));
        QVERIFY(keysOf(*c->rows()).contains(QStringLiteral("request-APP-2026-012")));
        // Still starting while its page is open: no other start meanwhile.
        QCOMPARE(c->startingRequestId(), std::optional<QString>(listed::request011));

        // Taken before the pop, so that the reload waited for below is the one caused by closing
        // the inspection page.
        const int reloads = c->reloads();
        f.router->pop();
        // Waits for the new read and for the end of the start together, so the test does not rely
        // on which of them comes first.
        QVERIFY(f.until([c, reloads] {
            return c->reloads() > reloads && !c->startingRequestId();
        }));
        QCOMPARE(f.route(), page_routes::inspections);
        QCOMPARE(c->problem(), std::nullopt);
        // The new inspection keeps the id of its request, which links the two once the request's
        // row has gone.
        QVERIFY(std::any_of(c->inspections()->begin(), c->inspections()->end(), [&started](const QelInspection &i) {
            return i.id == started && i.applicationId == listed::request011;
        }));
    }

    void aStartThatFailsSaysWhy_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("problem");
        QTest::newRow("not a draft") << 400 << QStringLiteral("not_a_draft") << QStringLiteral("The company sent its application already.");
        QTest::newRow("not allowed") << 403 << QStringLiteral("not_allowed") << QStringLiteral("Only an inspector does this.");
        // A code without a sentence of its own is named in brackets. Where no code arrives at all,
        // as in the two rows below, the page falls back on its general sentence.
        QTest::newRow("a code the page does not know") << 400 << QStringLiteral("odd_code") << QStringLiteral("VORDA could not do it (odd_code).");
        QTest::newRow("the server is away") << 503 << QString() << InspectionsController::startingFailed;
        // Status 0 is this table's sign for a backend that is down altogether, not an HTTP status.
        QTest::newRow("no server") << 0 << QString() << InspectionsController::startingFailed;
    }
    void aStartThatFailsSaysWhy()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        ListPagesFixture f;
        QVERIFY(f.start());
        InspectionsController *c = f.open<InspectionsController>(QStringLiteral("/inspections"));
        QVERIFY(c);
        if (status == 0)
            f.backend.goDown();
        else
            f.backend.failNext(ListPagesFixture::startPath, status, 1, code.isEmpty() ? QByteArray() : refusalBody(code));
        // Called directly and not through the row, so that the test has a task to await and the
        // failure is dealt with before the checks.
        auto run = c->startFromRequest(listed::request012);
        awaitTask(std::move(run));
        QTEST(c->problemText(), "problem");
        // Runs for the rows that never went down too; the second start below needs an answering
        // backend in each case.
        f.backend.comeBack();
        // The failed request must no longer be marked as starting, or its row would stay disabled
        // and the start could not be tried again.
        QCOMPARE(c->startingRequestId(), std::nullopt);
        QCOMPARE(f.route(), page_routes::inspections);
        const QVariantMap row = rowOf(*c->rows(), QStringLiteral("request-APP-2026-012"));
        QCOMPARE(row.value(QStringLiteral("actionEnabled")).toBool(), true);
        QCOMPARE(row.value(QStringLiteral("actionText")).toString(), QStringLiteral("Start \u2192"));

        // The next start clears it.
        const qsizetype calls = f.bodiesOf(QStringLiteral("qel_start_inspection")).size();
        // The answer is held so that the problem is seen to clear while the start is still under
        // way, by the press and not by its success. Calls are counted from the number before, so
        // it does not matter whether the failed attempt left a body.
        f.backend.holdNext(ListPagesFixture::startPath);
        c->activate(QStringLiteral("request-APP-2026-012"));
        QCOMPARE(c->problem(), std::nullopt);
        QVERIFY(f.until([&f, calls] {
            return f.bodiesOf(QStringLiteral("qel_start_inspection")).size() == calls + 1;
        }));
        f.backend.releaseHeld();
        QVERIFY(f.until([&f] {
            return f.route() == page_routes::inspection;
        }));
    }

    void aHeldStartIsBusyAndAnotherPressStartsNothing()
    {
        ListPagesFixture f;
        QVERIFY(f.start());
        InspectionsController *c = f.open<InspectionsController>(QStringLiteral("/inspections"));
        QVERIFY(c);
        // Has to be set before the press, or the answer could come before the busy state is looked
        // at.
        f.backend.holdNext(ListPagesFixture::startPath);
        c->activate(QStringLiteral("request-APP-2026-011"));
        QVERIFY(f.until([&f] {
            return !f.bodiesOf(QStringLiteral("qel_start_inspection")).isEmpty();
        }));
        const QVariantMap starting = rowOf(*c->rows(), QStringLiteral("request-APP-2026-011"));
        QCOMPARE(starting.value(QStringLiteral("actionText")).toString(), QStringLiteral("Starting\u2026"));
        QCOMPARE(starting.value(QStringLiteral("actionEnabled")).toBool(), false);
        // The other request is blocked as well: there is one start at a time for the whole list,
        // not one for each row.
        QCOMPARE(rowOf(*c->rows(), QStringLiteral("request-APP-2026-012")).value(QStringLiteral("actionEnabled")).toBool(), false);

        // Presses the idle row and the one already starting. These calls go past the disabled
        // buttons, so the controller itself has to refuse them.
        c->activate(QStringLiteral("request-APP-2026-012"));
        c->activate(QStringLiteral("request-APP-2026-011"));
        f.backend.releaseHeld();
        QVERIFY(f.until([&f] {
            return f.route() == page_routes::inspection;
        }));
        // Gives a start that was queued instead of dropped the time to reach the backend before
        // the calls are counted.
        QTest::qWait(50);
        QCOMPARE(f.bodiesOf(QStringLiteral("qel_start_inspection")).size(), 1);
    }

    // A routine start puts the inspection page in the start page's place; the list goes
    // on waiting until that page is closed, then reads again and shows the new inspection.
    void aStartFromTheStartPageReplacesIt()
    {
        ListPagesFixture f;
        QVERIFY(f.start());
        InspectionsController *list = f.open<InspectionsController>(QStringLiteral("/inspections"));
        QVERIFY(list);
        // The list is opened first so that it lies beneath the start page, waiting for what is
        // opened from here to close.
        list->openStart();
        QVERIFY(f.until([&f] {
            return f.route() == page_routes::startInspection;
        }));
        StartInspectionController *start = f.opened<StartInspectionController>();
        QVERIFY(start);
        QVERIFY(f.until([start] {
            return start->isLoaded();
        }));
        start->choose(listed::magazine201);
        start->chooseMode(QStringLiteral("spot"));
        // Counted before the start, to tell the reload on closing from one that comes too early.
        const int reloads = list->reloads();
        auto run = start->startForMagazine();
        awaitTask(std::move(run));
        QCOMPARE(f.route(), page_routes::inspection);
        // Two pages deep means list and inspection; with the start page still between them it
        // would be three.
        QCOMPARE(f.router->depth(), 2);
        // A routine start sends magazine and mode and no application, unlike a start from a
        // request, which goes to the same function.
        const QJsonObject expected { { QStringLiteral("p"),
            QJsonObject { { QStringLiteral("magazine_id"), listed::magazine201 }, { QStringLiteral("mode"), QStringLiteral("spot") } } } };
        QCOMPARE(f.bodiesOf(QStringLiteral("qel_start_inspection")).constLast(), expected);
        const QString started = f.routeParameter(QStringLiteral("id"));
        // Leaves time for a reload that must not happen: the start page is gone, but the list
        // still waits while the inspection that replaced it is open.
        QTest::qWait(50);
        QCOMPARE(list->reloads(), reloads);

        f.router->pop();
        QVERIFY(f.until([list, reloads] {
            return list->reloads() > reloads;
        }));
        QCOMPARE(f.route(), page_routes::inspections);
        // The new inspection has the highest number and the list runs from high to low, so it
        // stands in front.
        QVERIFY(keysOf(*list->rows()).contains(QStringLiteral("inspection-") + list->inspections()->front().code));
        QCOMPARE(list->inspections()->front().id, started);
    }

    void aWatchedViewThatChangesReloads()
    {
        ListPagesFixture f;
        QVERIFY(f.start());
        LiveSyncService &live = f.liveSync();
        InspectionsController *c = f.open<InspectionsController>(QStringLiteral("/inspections"));
        QVERIFY(c);
        const int reloads = c->reloads();
        // Two changed views in one message may cause only one reload; a second one would show in
        // the last comparison of this test.
        live.bumpCounters({ QStringLiteral("qel_space_checks"), QStringLiteral("qel_magazines") });
        QVERIFY(f.until([c, reloads] {
            return c->reloads() == reloads + 1;
        }));
        // Takes the list's page off the stack. The next change must leave its count where it was,
        // and as there is no event to wait for, the test waits a fixed time.
        f.router->replaceAll(QStringLiteral("/today"));
        live.bumpCounters({ QStringLiteral("qel_inspections") });
        QTest::qWait(50);
        QCOMPARE(c->reloads(), reloads + 1);
    }

    void theStartPageSearchesAndShowsForty_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("matches");
        // The 45 magazines stored by the test and 3 of the demo data make 48 matches, of which 40
        // are shown as rows.
        QTest::newRow("nothing typed") << QString() << 40 << 48;
        // Trimmed and put in small letters this is acme, which finds the 45 stored ones; the rows
        // are still cut to 40.
        QTest::newRow("capitals and blanks") << QStringLiteral("  ACME ") << 40 << 45;
        QTest::newRow("inside a company's name") << QStringLiteral("veld mining") << 1 << 1;
        QTest::newRow("a province code") << QStringLiteral("GP") << 2 << 2;
        QTest::newRow("nothing matches") << QStringLiteral("zzz") << 0 << 0;
    }
    void theStartPageSearchesAndShowsForty()
    {
        QFETCH(QString, typed);
        ListPagesFixture f;
        QVERIFY(f.start());
        // The numbers are padded to two digits, acme-00 to acme-44, so each magazine has an id of
        // its own and sorts the same as text and as number.
        for (int i = 0; i < 45; ++i)
            f.storeMagazine(QStringLiteral("acme-%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("A-%1").arg(i, 2, 10, QLatin1Char('0')),
                QStringLiteral("Acme Explosives"));
        StartInspectionController *c = f.open<StartInspectionController>(QStringLiteral("/inspections/start"));
        QVERIFY(c);
        c->setSearchText(typed);
        // The cap applies to the rows only: matchCount goes on telling the full number, so the two
        // differ as soon as more than 40 match.
        QTEST(c->rows()->count(), "rows");
        QTEST(c->matchCount(), "matches");
        QCOMPARE(c->query(), typed.trimmed().toLower());
    }

    void theStartPageStartsTheRouteMagazineUntouched()
    {
        ListPagesFixture f;
        QVERIFY(f.start());
        // Puts the list beneath the start page, so that the depth of 2 at the end tells a replaced
        // page from one pushed on top.
        f.router->replaceAll(QStringLiteral("/inspections"));
        f.router->push(page_routes::startFor(listed::magazine101));
        StartInspectionController *c = f.opened<StartInspectionController>();
        QVERIFY(c);
        // The choice comes from the route and is checked before the wait for the magazines, so it
        // must not depend on their having loaded.
        QCOMPARE(c->chosenMagazineId(), std::optional<QString>(listed::magazine101));
        QVERIFY(f.until([c] {
            return c->isLoaded();
        }));
        // Chosen also while the search hides its row.
        c->setSearchText(QStringLiteral("highveld"));
        QCOMPARE(c->rows()->count(), 1);
        QCOMPARE(c->chosenMagazineId(), std::optional<QString>(listed::magazine101));
        f.backend.holdNext(ListPagesFixture::startPath);
        // Returns while the start is still under way, so the busy state can be looked at until the
        // held answer is released.
        c->startInspection();
        QVERIFY(f.until([&f] {
            return !f.bodiesOf(QStringLiteral("qel_start_inspection")).isEmpty();
        }));
        QVERIFY(c->starting());
        QCOMPARE(c->startText(), QStringLiteral("Starting\u2026"));
        // A second press during the held start; the single body counted below shows that it was
        // ignored.
        c->startInspection();
        f.backend.releaseHeld();
        QVERIFY(f.until([&f] {
            return f.route() == page_routes::inspection;
        }));
        const QList<QJsonObject> bodies = f.bodiesOf(QStringLiteral("qel_start_inspection"));
        QCOMPARE(bodies.size(), 1);
        // No mode was chosen in this test, so this is the page's default.
        QCOMPARE(bodies.front().value(QStringLiteral("p")).toObject().value(QStringLiteral("mode")).toString(), QStringLiteral("every"));
        QCOMPARE(f.router->depth(), 2);
    }

    void theStartPageTellsWhatIsMissing_data()
    {
        QTest::addColumn<QString>("magazine");
        QTest::addColumn<int>("calls");
        QTest::addColumn<QString>("problem");
        // Without a choice the page answers by itself and sends nothing; an id from the route is
        // sent without being checked first, and the server's refusal becomes the sentence.
        QTest::newRow("none chosen") << QString() << 0 << StartInspectionController::chooseFirst;
        QTest::newRow("one the server does not know") << QStringLiteral("no-such-magazine") << 1
                                                      << QStringLiteral("VORDA does not know that magazine or application.");
    }
    void theStartPageTellsWhatIsMissing()
    {
        QFETCH(QString, magazine);
        ListPagesFixture f;
        QVERIFY(f.start());
        f.router->replaceAll(magazine.isEmpty() ? page_routes::startInspection : page_routes::startFor(magazine));
        StartInspectionController *c = f.opened<StartInspectionController>();
        QVERIFY(c);
        auto run = c->startForMagazine();
        awaitTask(std::move(run));
        // The size is cast because QTEST needs the same type as the column, which is int.
        QTEST(int(f.bodiesOf(QStringLiteral("qel_start_inspection")).size()), "calls");
        QTEST(c->problemText(), "problem");
        QVERIFY(!c->starting());
        // A failed start does not leave the page. The route's name is the same with or without a
        // magazine in it, so one comparison serves both rows.
        QCOMPARE(f.route(), page_routes::startInspection);
    }

    // Without the permission to see every licence the filter is the user's own, whatever
    // it was set to.
    void theLicenceFilterFollowsThePermission_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("keys");
        const QString l1 = QStringLiteral("licence-6a000000-0000-4000-8000-000000000001");
        const QString l2 = QStringLiteral("licence-6a000000-0000-4000-8000-000000000002");
        const QString l3 = QStringLiteral("licence-6a000000-0000-4000-8000-000000000003");
        const QStringList all { permission::licencesAll, permission::inspect };
        const QStringList own { permission::licencesOwn };
        // The third licence is not the user's own, so mine gives two of the three, in the same
        // order as for the section.
        QTest::newRow("all: mine") << all << QStringLiteral("mine") << QString() << QStringList { l2, l1 };
        QTest::newRow("all: the section's, newest issue first") << all << QStringLiteral("section") << QString() << QStringList { l3, l2, l1 };
        QTest::newRow("own: the section's is still mine") << own << QStringLiteral("section") << QString() << QStringList { l2, l1 };
        QTest::newRow("a register code") << all << QStringLiteral("section") << QStringLiteral("RC-003") << QStringList { l3 };
        QTest::newRow("the province is not searched") << all << QStringLiteral("section") << QStringLiteral("nw") << QStringList {};
        // Filter and search both apply: the licence with this code exists, but not among the
        // user's own.
        QTest::newRow("another's licence under mine") << all << QStringLiteral("mine") << QStringLiteral("rc-003") << QStringList {};
    }
    void theLicenceFilterFollowsThePermission()
    {
        QFETCH(QStringList, permissions);
        QFETCH(QString, filter);
        QFETCH(QString, search);
        ListPagesFixture f;
        QVERIFY(f.start(permissions));
        LicencesController *c = f.open<LicencesController>(page_routes::licences);
        QVERIFY(c);
        c->setLicenceFilter(filter);
        c->setSearchText(search);
        QTEST(keysOf(*c->rows()), "keys");
        if (c->rows()->count() == 0) {
            // Mirrors the page's rule for whose licences are listed: the permission decides first
            // and the filter only after it. So the same empty search reads "No licence matches."
            // for the section, but names the user under mine.
            const bool mine = !permissions.contains(permission::licencesAll) || filter == QLatin1String("mine");
            QCOMPARE(
                c->emptyNote(), mine ? QStringLiteral("No licence on VORDA names you as the inspector who signed it.") : QStringLiteral("No licence matches."));
        }
        // Two tabs with the permission for every licence; without it there is nothing to choose
        // between and no tab is offered.
        QCOMPARE(c->tabs().size(), permissions.contains(permission::licencesAll) ? 2 : 0);
    }

    void losingThePermissionNarrowsTheLicences()
    {
        ListPagesFixture f;
        QVERIFY(f.start({ permission::licencesAll, permission::inspect }));
        LicencesController *c = f.open<LicencesController>(page_routes::licences);
        QVERIFY(c);
        // The filter stays on section when the permission goes, yet the list narrows from the
        // section's three licences to the user's own two.
        c->setLicenceFilter(QStringLiteral("section"));
        QCOMPARE(c->rows()->count(), 3);
        QVERIFY(rowOf(*c->rows(), QStringLiteral("licence-") + listed::licence3).value(QStringLiteral("canInspect")).toBool());
        // Replaces the whole set, so inspect is lost too and the rows no longer offer an
        // inspection. The checks follow at once: the open page has to take up the change without a
        // reload asked for here.
        f.setPermissions({ permission::licencesOwn });
        QCOMPARE(c->rows()->count(), 2);
        QVERIFY(!c->rows()->rows().at(0).value(QStringLiteral("canInspect")).toBool());
    }

    void inspectOpensTheStartPageOnTheLicencesMagazine()
    {
        ListPagesFixture f;
        QVERIFY(f.start({ permission::licencesAll, permission::inspect }));
        LicencesController *c = f.open<LicencesController>(page_routes::licences);
        QVERIFY(c);
        // Licence 3 belongs to magazine 201, whose id goes into the route as a parameter; the
        // start page takes its choice from there.
        c->inspect(listed::licence3);
        QCOMPARE(f.route(), page_routes::startInspection);
        QCOMPARE(f.routeParameter(QStringLiteral("magazine")), listed::magazine201);
        StartInspectionController *start = f.opened<StartInspectionController>();
        QVERIFY(start);
        QCOMPARE(start->chosenMagazineId(), std::optional<QString>(listed::magazine201));
    }

    // A read of the mirror that fails after a good one (the repository gone) ends that
    // reload, told in the log: the page goes on showing what it read last.
    void aFailedReloadKeepsTheLastValues_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("the inspections list") << page_routes::inspections;
        QTest::newRow("the start page") << page_routes::startInspection;
        QTest::newRow("the licences") << page_routes::licences;
        QTest::newRow("Today") << todayRoute;
    }
    void aFailedReloadKeepsTheLastValues()
    {
        QFETCH(QString, route);
        ListPagesFixture f;
        QVERIFY(f.start({ permission::inspect, permission::licencesOwn }));
        QVERIFY(f.router->replaceAll(route));
        QStringList read;
        // Keeps the values of the poll that ended the wait, so they are what the page showed once
        // its first read was done.
        QVERIFY(f.until([&] {
            read = shownBy(f, route);
            return !read.isEmpty();
        }));

        // From here on a read of the mirror fails. The log is captured after the page has loaded,
        // so that the one line counted below comes from this reload.
        VordaRepository::resetForTests();
        LogCapture log;
        awaitTask(reloadOf(f, route));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().constFirst().contains(QString::fromLatin1(VordaRepository::notConfiguredSentence)), qPrintable(log.lines().constFirst()));
        // The same rows, counts and texts as before; a page that cleared itself on the failure
        // would differ here.
        QCOMPARE(shownBy(f, route), read);
        QCOMPARE(f.route(), route);
    }

    void todayCountsTheMirror()
    {
        ListPagesFixture f;
        QVERIFY(f.start());
        TodayController *c = f.open<TodayController>(QStringLiteral("/today"));
        QVERIFY(c);
        QCOMPARE(c->requestCount(), 2);
        QCOMPARE(c->openCount(), 1); // INS-0001; INS-0002 is someone else's
        QCOMPARE(c->signedThisMonth(), 1); // INS-0006, 15 December
        QCOMPARE(c->licencesSignedCount(), 2);
        // 2 requests and the user's 1 open inspection: the inspections list says 4 because it
        // counts what another inspector started as well.
        QCOMPARE(c->description(), QStringLiteral("3 inspections wait for you."));
        QCOMPARE(c->kicker(), QStringLiteral("GAUTENG EXPLOSIVES SECTION"));
        QCOMPARE(keysOf(*c->stoppedRows()), QStringList { QStringLiteral("today-stopped-") + listed::magazine201 });
        QVERIFY(c->stoppedRows()->rows().at(0).value(QStringLiteral("opens")).toBool());

        // Opens by the row's place in the list. The row's key is built from the magazine, but what
        // it opens is an inspection.
        c->openStopped(0);
        QCOMPARE(f.route(), page_routes::inspection);
        QCOMPARE(f.routeParameter(QStringLiteral("id")), listed::inspection4);
        // Goes back to Today, so that the tile below is opened from a stack of one page.
        f.router->pop();

        c->openTile(QStringLiteral("licences"));
        QCOMPARE(f.route(), page_routes::licences);
        QCOMPARE(f.router->depth(), 1);
        // A tile puts its page in Today's place and does not push it on top, so the depth stays 1
        // and Today's controller is closed.
        QVERIFY(c->isClosed());
    }

    void todayTilesFollowThePermissions_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QStringList>("tiles");
        QTest::newRow("inspector") << ListPagesFixture::inspector
                                   << QStringList { QStringLiteral("requests"), QStringLiteral("open"), QStringLiteral("signed"), QStringLiteral("licences") };
        // Without inspect the tiles for requests and open inspections are gone, and the row below,
        // with no licence permission either, loses licences too; signed stays in all three rows.
        QTest::newRow("every licence, no inspecting") << QStringList { permission::licencesAll }
                                                      << QStringList { QStringLiteral("signed"), QStringLiteral("licences") };
        QTest::newRow("none of the keys") << QStringList { permission::people } << QStringList { QStringLiteral("signed") };
    }
    void todayTilesFollowThePermissions()
    {
        QFETCH(QStringList, permissions);
        ListPagesFixture f;
        QVERIFY(f.start(permissions));
        TodayController *c = f.open<TodayController>(QStringLiteral("/today"));
        QVERIFY(c);
        QStringList names;
        // The tiles come as a list of variants, each holding a map; comparing the names in turn
        // also checks their order.
        for (const QVariant &tile : c->tiles())
            names.append(tile.toMap().value(QStringLiteral("name")).toString());
        QTEST(names, "tiles");
        // What waits counts whatever the tiles.
        QCOMPARE(c->description(), QStringLiteral("3 inspections wait for you."));
    }
};

// The controllers run here without their QML pages, so no GUI application is needed.
QTEST_GUILESS_MAIN(ListControllersTest)
#include "list_controllers_test.moc"
