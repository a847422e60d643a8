// The texts and rules that the list pages build from records: the rows of the inspections
// list, the licences, the start page's magazines and Today's counts.
#include "screens/data/inspection_data.h"
#include "screens/data/provinces.h"
#include "screens/inspections/inspections_screen.h"
#include "screens/inspections/inspections_texts.h"
#include "screens/licences/licence_texts.h"
#include "screens/start_inspection/start_inspection_controller.h"
#include "screens/today/today_controller.h"
#include "screens/today/today_screen.h"

#include <QTest>
#include <ctime>

using namespace vorda;

namespace {

// Seconds and the sub-second field are zero, and the final true marks the fields as UTC. The tests
// pass false in that place when they want a wall-clock time without a zone.
DateTime utcAt(int year, int month, int day, int hour, int minute)
{
    return DateTime::fromFields(year, month, day, hour, minute, 0, 0, true);
}

// Box counts, verdict, application and whose inspection it is are left at their defaults, so each
// test sets just what it checks. All results share one id and code; a test that tells inspections
// apart by id must overwrite it.
QelInspection anInspection(const QString &state)
{
    QelInspection i;
    i.id = QStringLiteral("i-1");
    i.code = QStringLiteral("INS-0007");
    i.magazine = QStringLiteral("MAG-101");
    i.site = QStringLiteral("Quarry");
    i.company = QStringLiteral("Rand Blasting");
    i.reason = QStringLiteral("routine");
    i.mode = QStringLiteral("every");
    i.state = state;
    i.startedAt = utcAt(2026, 3, 5, 8, 0);
    // Any state other than "open" gets the signing time, "cancelled" included, so a row for a
    // closed inspection without a time has to clear the field itself.
    if (state != QLatin1String("open"))
        i.signedAt = utcAt(2026, 3, 6, 9, 0);
    return i;
}

// Site, province, reference, inspector, dates, mine and stopped are left unset, so a row built
// from this shows just the parts its test adds. The ids of licence and magazine differ on purpose
// for the tests: the row keys on the licences page use the first, those on Today the second.
QelLicence aLicence()
{
    QelLicence l;
    l.id = QStringLiteral("l-1");
    l.magazineId = QStringLiteral("m-1");
    l.magazine = QStringLiteral("MAG-101");
    l.company = QStringLiteral("Rand Blasting");
    l.lines = 2;
    return l;
}

} // namespace

// Qt Test runs each private slot as a test and pairs a slot with the one of the same name ending
// in _data: that one fills a table, and the test then runs once per row. QFETCH reads a column by
// name and QTEST compares a value with the column named. The C++ type of the value must be the
// type given to addColumn, and the values of a row must be streamed in column order.
class ListTextsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the other slots and their _data functions, so every conversion to local
    // time made by the tests sees the zone set here.
    void initTestCase()
    {
        // Two hours ahead of UTC, all year: local days and months differ from UTC ones.
        qputenv("TZ", "Africa/Johannesburg");
        // Changing the environment alone need not reach the C library, which may keep the zone it
        // has already read; tzset makes it read TZ again.
        tzset();
    }

    // The no-break spaces are part of what is checked. They hold one part of a line together, as
    // in the start date, while the separator dot has an ordinary space before it where the line
    // may wrap. The signed rows expect ordinary spaces in their date.
    void inspectionRows_data()
    {
        QTest::addColumn<QelInspection>("inspection");
        QTest::addColumn<bool>("mayInspect");
        QTest::addColumn<QString>("underTitle");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<QString>("action");

        // With 0 of 12 found the progress text has no "not found yet" part, although 12 are
        // missing; that part is expected once scanning has begun.
        QelInspection none = anInspection(QStringLiteral("open"));
        none.boxesExpected = 12;
        none.mine = true;
        QTest::newRow("open, mine, nothing found") << none << true << QStringLiteral("Started\u00A05\u00A0Mar\u00A02026 \u00B7 by\u00A0you")
                                                   << QStringLiteral("ROUTINE") << QStringLiteral("Scanned 0 of 12 boxes") << QStringLiteral("Continue \u2192");
        // The copy keeps the 12 expected boxes, so 5 found leaves 12 - 5 = 7. An unset mine is
        // treated like false: "by you" goes away. 22:30 UTC on 4 March is 00:30 on 5 March local,
        // which gives the same date as the row above.
        QelInspection some = none;
        some.boxesFound = 5;
        some.mine = std::nullopt;
        // Late in the evening UTC is the next day here.
        some.startedAt = utcAt(2026, 3, 4, 22, 30);
        QTest::newRow("open, someone's, some found") << some << true << QStringLiteral("Started\u00A05\u00A0Mar\u00A02026") << QStringLiteral("ROUTINE")
                                                     << QStringLiteral("Scanned 5 of 12 boxes \u00B7 7 not found yet") << QStringLiteral("Continue \u2192");
        // More found than expected would leave 12 - 14 = -2, so the remainder must be dropped and
        // not shown as a negative number. Without the permission to inspect, an open inspection
        // offers "Open" in place of "Continue".
        QelInspection more = none;
        more.boxesFound = 14;
        more.mine = false;
        QTest::newRow("open, more found than expected") << more << false << QStringLiteral("Started\u00A05\u00A0Mar\u00A02026") << QStringLiteral("ROUTINE")
                                                        << QStringLiteral("Scanned 14 of 12 boxes") << QStringLiteral("Open");
        // Both the expected count and the remainder, 1234 - 1 = 1233, are grouped in thousands
        // with a no-break space. The import reason changes the chip's text too.
        QelInspection import = none;
        import.reason = QStringLiteral("import");
        import.mine = false;
        import.boxesExpected = 1234;
        import.boxesFound = 1;
        QTest::newRow("open import, grouped counts") << import << true << QStringLiteral("Started\u00A05\u00A0Mar\u00A02026")
                                                     << QStringLiteral("BEFORE AN IMPORT PERMIT")
                                                     << QStringLiteral("Scanned 1 of 1\u00A0234 boxes \u00B7 1\u00A0233 not found yet")
                                                     << QStringLiteral("Continue \u2192");
        // Once signed, the chip shows the verdict and no longer the reason, and the mode picks the
        // words before the counts. The 37 boxes not scanned are not mentioned, since a spot check
        // does not set out to find them all.
        QelInspection spot = anInspection(QStringLiteral("signed"));
        spot.mode = QStringLiteral("spot");
        spot.boxesFound = 3;
        spot.boxesExpected = 40;
        spot.stopsReceipts = true;
        spot.verdict = QStringLiteral("not_in_order");
        QTest::newRow("signed spot check that stopped stock") << spot << true << QStringLiteral("Signed 6 Mar 2026") << QStringLiteral("NOT IN ORDER")
                                                              << QStringLiteral("Spot check: 3 of 40 \u00B7 new stock stopped") << QStringLiteral("Open");
        // Passes false for the permission, while the spot check above passes true: a signed
        // inspection reads "Open" either way.
        QelInspection remarks = anInspection(QStringLiteral("signed"));
        remarks.verdict = QStringLiteral("remarks");
        remarks.boxesFound = 1234;
        remarks.boxesExpected = 1234;
        QTest::newRow("signed with remarks") << remarks << false << QStringLiteral("Signed 6 Mar 2026") << QStringLiteral("IN ORDER, WITH REMARKS")
                                             << QStringLiteral("Every box: 1\u00A0234 of 1\u00A0234") << QStringLiteral("Open");
        // A closed inspection that lacks both time and verdict must still give a row: "Signed"
        // stands without a date, and the chip says that no verdict is there. The counts are the
        // defaults, 0 of 0.
        QelInspection unsigned_ = anInspection(QStringLiteral("cancelled"));
        unsigned_.signedAt = std::nullopt;
        QTest::newRow("closed without verdict or time")
            << unsigned_ << true << QStringLiteral("Signed") << QStringLiteral("NOT SIGNED") << QStringLiteral("Every box: 0 of 0") << QStringLiteral("Open");
    }
    // Key, place, dimming and kind of action are the same rule for every row, so they are checked
    // here and not given as columns.
    void inspectionRows()
    {
        QFETCH(QelInspection, inspection);
        QFETCH(bool, mayInspect);
        const InspectionListRow row = inspectionRow(inspection, mayInspect);
        QCOMPARE(row.key, QStringLiteral("inspection-INS-0007"));
        QCOMPARE(row.actionKey, QStringLiteral("inspection-open-INS-0007"));
        QTEST(row.underTitle, "underTitle");
        QTEST(row.chip, "chip");
        QTEST(row.progress, "progress");
        QTEST(row.actionText, "action");
        // The expected dimming and action kind are worked out from this, so they follow the state
        // and not the texts in the table.
        const bool open = isOpenInspection(inspection);
        QCOMPARE(row.dimmed, !open);
        // The primary look needs both an open inspection and the permission; an open one the user
        // may not inspect stays quiet, and so does a signed one.
        QCOMPARE(row.actionKind, open && mayInspect ? QStringLiteral("primary") : QStringLiteral("quiet"));
        QCOMPARE(row.place, QStringLiteral("MAG-101 \u00B7 Quarry"));
    }

    // Tones are compared by name, so the columns can be plain strings and a failure prints a
    // readable value. While open, the reason decides both colours; once signed, the stripe is good
    // whatever the reason or verdict, and the verdict decides the chip. The last row shows it: an
    // import, yet no orange stripe.
    void inspectionRowColours_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("stripe");
        QTest::addColumn<QString>("chip");
        QTest::newRow("open, routine") << "open"
                                       << "routine" << QString() << toneName(Tone::accent) << toneName(Tone::accent);
        QTest::newRow("open, before an import") << "open"
                                                << "import" << QString() << toneName(Tone::brandOrange) << toneName(Tone::accentColour);
        QTest::newRow("signed in order") << "signed"
                                         << "routine"
                                         << "in_order" << toneName(Tone::good) << toneName(Tone::muted);
        QTest::newRow("signed not in order") << "signed"
                                             << "import"
                                             << "not_in_order" << toneName(Tone::good) << toneName(Tone::bad);
    }
    void inspectionRowColours()
    {
        QFETCH(QString, state);
        QFETCH(QString, reason);
        QFETCH(QString, verdict);
        QelInspection inspection = anInspection(state);
        inspection.reason = reason;
        // An empty string in the table stands for "no verdict"; the field is then left as it was
        // made, which is not the same as storing an empty verdict.
        if (!verdict.isEmpty())
            inspection.verdict = verdict;
        const InspectionListRow row = inspectionRow(inspection, true);
        QTEST(toneName(row.stripe), "stripe");
        QTEST(toneName(row.chipColour), "chip");
    }

    // The application's code takes the place of the inspection's own as the title when there is
    // one. Without a site the place is the magazine alone, with no separator left behind, and a
    // missing company becomes an empty string.
    void inspectionTitleAndPlace_data()
    {
        QTest::addColumn<QString>("application");
        QTest::addColumn<bool>("sited");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("company");
        QTest::newRow("no application: the code") << QString() << true << "INS-0007" << QStringLiteral("MAG-101 \u00B7 Quarry") << "Rand Blasting";
        QTest::newRow("the application") << "APP-2026-011" << true << "APP-2026-011" << QStringLiteral("MAG-101 \u00B7 Quarry") << "Rand Blasting";
        QTest::newRow("no site, no company") << "APP-2026-011" << false << "APP-2026-011"
                                             << "MAG-101" << QString();
    }
    void inspectionTitleAndPlace()
    {
        QFETCH(QString, application);
        QFETCH(bool, sited);
        QelInspection i = anInspection(QStringLiteral("open"));
        if (!application.isEmpty())
            i.application = application;
        if (!sited) {
            i.site = std::nullopt;
            i.company = std::nullopt;
        }
        const InspectionListRow row = inspectionRow(i, true);
        QTEST(row.title, "title");
        QTEST(row.place, "place");
        QTEST(row.company, "company");
    }

    // The starting column holds the id of the request being started, empty for none. Starting any
    // request disables the button of each row, but just the row with that id changes its text:
    // "r-2" leaves this one at "Start" and disabled. Without the permission the text is empty and
    // the enabled flag stays true.
    void requestRows_data()
    {
        QTest::addColumn<bool>("mayInspect");
        QTest::addColumn<QString>("starting");
        QTest::addColumn<QString>("actionText");
        QTest::addColumn<bool>("enabled");

        QTest::newRow("nothing starting") << true << QString() << QStringLiteral("Start \u2192") << true;
        QTest::newRow("this one starting") << true << QStringLiteral("r-1") << QStringLiteral("Starting\u2026") << false;
        QTest::newRow("another starting") << true << QStringLiteral("r-2") << QStringLiteral("Start \u2192") << false;
        QTest::newRow("no permission") << false << QString() << QString() << true;
    }
    void requestRows()
    {
        QFETCH(bool, mayInspect);
        QFETCH(QString, starting);
        QelSpaceCheck request;
        request.id = QStringLiteral("r-1");
        request.code = QStringLiteral("APP-2026-011");
        request.magazine = QStringLiteral("MAG-101");
        request.what = QStringLiteral("400 boosters");
        request.createdAt = utcAt(2026, 12, 17, 22, 30); // the 18th here
        // The table's empty string must become nullopt here, since an optional that holds an empty
        // string would still count as a request being started.
        const InspectionListRow row = requestRow(request, mayInspect, starting.isEmpty() ? std::nullopt : std::optional<QString>(starting));
        QCOMPARE(row.key, QStringLiteral("request-APP-2026-011"));
        QCOMPARE(row.title, QStringLiteral("APP-2026-011"));
        QCOMPARE(row.underTitle, QStringLiteral("Asked 18 Dec 2026"));
        QCOMPARE(row.place, QStringLiteral("MAG-101"));
        QCOMPARE(row.company, QString());
        QCOMPARE(row.chip, QStringLiteral("BEFORE AN IMPORT PERMIT"));
        QCOMPARE(row.chipColour, Tone::accentColour);
        QCOMPARE(row.stripe, Tone::brandOrange);
        QCOMPARE(row.progress, QStringLiteral("400 boosters"));
        // A user without the permission gets no action at all: kind, key and text are empty
        // together.
        QCOMPARE(row.actionKind, mayInspect ? QStringLiteral("primary") : QString());
        QCOMPARE(row.actionKey, mayInspect ? QStringLiteral("request-start-APP-2026-011") : QString());
        QTEST(row.actionText, "actionText");
        QTEST(row.actionEnabled, "enabled");
    }

    // The requests, latest asked first, by the instant: a time the server sent without a
    // zone is the local wall clock, two hours ahead of UTC here.
    void requestsLatestFirst_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("order");
        // 10:30 at +02:00 is 08:30 UTC, earlier than 09:00 UTC, so the second comes first.
        // Comparing the texts, or the clock times without their offsets, would give the opposite
        // order.
        QTest::newRow("an offset against UTC") << "2026-03-01T10:30:00+02:00"
                                               << "2026-03-01T09:00:00Z" << QStringList { "second", "first" };
        QTest::newRow("local time against UTC") << "2026-03-01T10:30:00"
                                                << "2026-03-01T09:00:00Z" << QStringList { "second", "first" };
        // 11:30 local is 09:30 UTC, half an hour after the other. Together with the row above,
        // 10:30 local being 08:30 UTC, this brackets the two-hour shift from both sides.
        QTest::newRow("local time after UTC") << "2026-03-01T11:30:00"
                                              << "2026-03-01T09:00:00Z" << QStringList { "first", "second" };
        // The two instants fall in the same millisecond, so the order is decided by the
        // microseconds alone.
        QTest::newRow("microseconds apart") << "2026-03-01T09:00:00.000002Z"
                                            << "2026-03-01T09:00:00.000001Z" << QStringList { "first", "second" };
    }
    void requestsLatestFirst()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        std::vector<QelSpaceCheck> checks(2);
        // The ids name the position in the input, so the order column reads as the expected
        // rearrangement.
        checks[0].id = QStringLiteral("first");
        checks[0].createdAt = DateTime::parseStrict(first);
        checks[1].id = QStringLiteral("second");
        checks[1].createdAt = DateTime::parseStrict(second);
        for (QelSpaceCheck &check : checks)
            check.state = QStringLiteral("draft");
        QStringList order;
        for (const QelSpaceCheck &request : InspectionData::openRequests(checks, {}))
            order.append(request.id);
        QTEST(order, "order");
    }

    // Every open inspection waits, the user's or not; the requests wait too.
    void waitingCounts_data()
    {
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("waiting");
        // One request and two open inspections make 3; the signed one is left out. When the
        // inspections have not been read, the count is that of the requests alone and not zero.
        QTest::newRow("a request, two open, one signed") << 1 << true << 3;
        QTest::newRow("inspections not read yet") << 1 << false << 1;
        QTest::newRow("nothing read") << 0 << false << 0;
    }
    void waitingCounts()
    {
        QFETCH(int, requests);
        QFETCH(bool, read);
        std::vector<QelInspection> inspections { anInspection(QStringLiteral("open")), anInspection(QStringLiteral("open")),
            anInspection(QStringLiteral("signed")) };
        // One open inspection is marked as someone else's and the other is left unset; both count
        // here, whereas Today's open count takes only the user's own.
        inspections[1].mine = false;
        // These requests have neither id nor state, and they still count: the sum takes the list
        // as it is given and does not pick out the open ones.
        const std::vector<QelSpaceCheck> waitingRequests(static_cast<size_t>(requests));
        // The cast matches the int column, because QTEST looks the column up with the type of the
        // value it is given.
        QTEST(int(waitingCount(waitingRequests, read ? std::optional(inspections) : std::nullopt)), "waiting");
    }

    // "waiting" and "done" split the inspections between them and "all" keeps both. The empty note
    // for "all" is the one for "waiting", so only "done" has words of its own.
    void statusFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("keepsOpen");
        QTest::addColumn<bool>("keepsSigned");
        QTest::addColumn<QString>("note");
        const QString nothingWaits
            = QStringLiteral("Nothing waits for you. A company's application for an import permit asks for one; you can start one on any magazine.");
        QTest::newRow("waiting") << "waiting" << true << false << nothingWaits;
        QTest::newRow("done") << "done" << false << true << "None signed yet.";
        QTest::newRow("all") << "all" << true << true << nothingWaits;
    }
    void statusFilters()
    {
        QFETCH(QString, filter);
        QTEST(statusFilterKeeps(filter, anInspection(QStringLiteral("open"))), "keepsOpen");
        QTEST(statusFilterKeeps(filter, anInspection(QStringLiteral("signed"))), "keepsSigned");
        QTEST(inspectionsEmptyNote(filter), "note");
    }

    // Widths come in pairs on either side of a limit, and the limit itself belongs to the wider
    // layout. The row layout changes at 640 and 860, the tiles at 480 and 1000, where they go from
    // 2 to 4 columns. The literals need their ".0": an int would not match the qreal column.
    void breakpoints_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("rowLayout");
        QTest::addColumn<int>("tiles");
        QTest::newRow("479") << 479.0 << 1 << 1;
        QTest::newRow("480") << 480.0 << 1 << 2;
        QTest::newRow("639") << 639.0 << 1 << 2;
        QTest::newRow("640") << 640.0 << 2 << 2;
        QTest::newRow("859") << 859.0 << 2 << 2;
        QTest::newRow("860") << 860.0 << 3 << 2;
        QTest::newRow("999") << 999.0 << 3 << 2;
        QTest::newRow("1000") << 1000.0 << 3 << 4;
    }
    void breakpoints()
    {
        QFETCH(qreal, width);
        // Both functions are static and need just a width, so the layout rules can be checked
        // without creating a screen.
        QTEST(InspectionsScreen::rowLayout(width), "rowLayout");
        QTEST(TodayScreen::tileColumns(width), "tiles");
    }

    void licenceRows_data()
    {
        QTest::addColumn<QelLicence>("licence");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<QString>("line3");

        // With a single line the noun is singular. The first line keeps its separator and trailing
        // space when the company is missing, and the expected text includes them.
        QelLicence bare = aLicence();
        bare.company = std::nullopt;
        bare.lines = 1;
        QTest::newRow("nothing but the count") << bare << QStringLiteral("MAG-101 \u00B7 ") << QStringLiteral("1\u00A0line")
                                               << QStringLiteral("Not\u00A0inspected\u00A0on\u00A0VORDA\u00A0yet");
        // Zero takes the plural, "0 lines". The code north_west is turned into the province's
        // name, and the inspector's part comes before the note that no inspection has been made.
        QelLicence none = aLicence();
        none.lines = 0;
        none.province = QStringLiteral("north_west");
        none.inspector = QStringLiteral("Thandi Mokoena");
        QTest::newRow("province named, no lines") << none << QStringLiteral("MAG-101 \u00B7 Rand Blasting")
                                                  << QStringLiteral("North\u00A0West \u00B7 0\u00A0lines")
                                                  << QStringLiteral(
                                                         "Signed\u00A0by\u00A0Thandi\u00A0Mokoena \u00B7 Not\u00A0inspected\u00A0on\u00A0VORDA\u00A0yet");
        QelLicence full = aLicence();
        full.site = QStringLiteral("Rand Quarry");
        full.province = QStringLiteral("Gauteng"); // not a code of the table: shown as it is
        full.reference = QStringLiteral("LIC 1/2024");
        // Issued as the record holds it; inspected in local time, the next day here.
        full.issuedOn = utcAt(2024, 3, 10, 23, 0);
        // 23:30 UTC on 1 September is 01:30 on 2 September local, and the text says the 2nd. The
        // issue date above is not converted: 23:00 UTC on 10 March would be 11 March local, yet
        // the 10th is expected.
        full.lastInspected = utcAt(2026, 9, 1, 23, 30);
        QTest::newRow("every part")
            << full << QStringLiteral("MAG-101 \u00B7 Rand Blasting")
            << QStringLiteral("Rand\u00A0Quarry \u00B7 Gauteng \u00B7 Ref\u00A0LIC\u00A01/2024 \u00B7 issued\u00A010\u00A0Mar\u00A02024 \u00B7 2\u00A0lines")
            << QStringLiteral("Inspected\u00A02\u00A0Sep\u00A02026");
    }
    // The keys are built from the licence's own id, "l-1", and not from its magazine's.
    void licenceRows()
    {
        QFETCH(QelLicence, licence);
        const LicenceRow row = licenceRow(licence, true);
        QCOMPARE(row.key, QStringLiteral("licence-l-1"));
        QCOMPARE(row.inspectKey, QStringLiteral("licence-inspect-l-1"));
        QTEST(row.line1, "line1");
        QTEST(row.line2, "line2");
        QTEST(row.line3, "line3");
    }

    // mine has three values here. The "mine" filter keeps a licence only when it is known to be
    // the user's, so unknown is dropped like false, while "section" keeps the unknown one. An
    // unfamiliar filter name drops the licence in the last row.
    void licenceFilterAndSearch_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<std::optional<bool>>("mine");
        QTest::addColumn<bool>("kept");
        QTest::newRow("mine, named") << QStringLiteral("mine") << std::optional<bool>(true) << true;
        QTest::newRow("mine, not named") << QStringLiteral("mine") << std::optional<bool>(false) << false;
        QTest::newRow("mine, unknown") << QStringLiteral("mine") << std::optional<bool>() << false;
        QTest::newRow("section, unknown") << QStringLiteral("section") << std::optional<bool>() << true;
        QTest::newRow("any other filter") << QStringLiteral("everything") << std::optional<bool>(false) << false;
    }
    void licenceFilterAndSearch()
    {
        QFETCH(QString, filter);
        QFETCH(std::optional<bool>, mine);
        QelLicence licence = aLicence();
        licence.mine = mine;
        QTEST(licenceFilterKeeps(filter, licence), "kept");

        licence.registerCode = QStringLiteral("RC-001");
        licence.province = QStringLiteral("gauteng");
        // The search text is in lower case: "RC-001" is found as "rc-001", so what is searched for
        // must be lowered too. The province is set above to show that it is left out of the text.
        const QString searched = licenceSearchText(licence);
        QVERIFY(searched.contains(QStringLiteral("rc-001")));
        QVERIFY(!searched.contains(QStringLiteral("gauteng")));
        // Province codes are matched with their case; a text that is no code, such as the same one
        // in capitals, comes back unchanged.
        QCOMPARE(provinceName(QStringLiteral("kwazulu_natal")), QStringLiteral("KwaZulu-Natal"));
        QCOMPARE(provinceName(QStringLiteral("KWAZULU_NATAL")), QStringLiteral("KWAZULU_NATAL"));
    }

    // Missing fields leave the detail empty and the search text without stray spaces, just "m1",
    // though the title keeps its separator. Unlike a licence's search text, a magazine's includes
    // the province.
    void magazineRows_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("searched");
        QTest::newRow("a number alone") << false << QString() << QStringLiteral("M1 \u00B7 ") << QString() << "m1";
        QTest::newRow("every field, chosen") << true << "m-1" << QStringLiteral("M1 \u00B7 Rand Blasting") << QStringLiteral("Quarry \u00B7 GP")
                                             << "m1 rand blasting quarry gp";
        QTest::newRow("another chosen") << true << "m-2" << QStringLiteral("M1 \u00B7 Rand Blasting") << QStringLiteral("Quarry \u00B7 GP")
                                        << "m1 rand blasting quarry gp";
    }
    void magazineRows()
    {
        QFETCH(bool, full);
        QFETCH(QString, chosen);
        QelMagazine m;
        m.id = QStringLiteral("m-1");
        m.number = QStringLiteral("M1");
        if (full) {
            m.company = QStringLiteral("Rand Blasting");
            m.site = QStringLiteral("Quarry");
            m.province = QStringLiteral("GP");
        }
        const MagazineRow row = magazineRow(m, chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen));
        QCOMPARE(row.key, QStringLiteral("start-magazine-m-1"));
        QTEST(row.title, "title");
        QTEST(row.detail, "detail");
        // With nothing chosen the string is empty and cannot equal "m-1", so one comparison covers
        // none, this one and another.
        QCOMPARE(row.chosen, chosen == m.id);
        QTEST(magazineSearchText(m), "searched");
    }

    // Local time on both sides: two hours ahead of UTC, 00:30 on the 1st is 22:30 UTC of
    // the month before, and counts in the new month; 23:30 on the last day is 21:30 UTC
    // the same day, and counts in the old one.
    void signedThisMonthCountsInLocalTime_data()
    {
        QTest::addColumn<DateTime>("signedAt");
        QTest::addColumn<int>("inDecember");
        QTest::addColumn<int>("inNovember");
        QTest::newRow("00:30 local on 1 December") << utcAt(2026, 11, 30, 22, 30) << 1 << 0;
        QTest::newRow("23:30 local on 30 November") << utcAt(2026, 11, 30, 21, 30) << 0 << 1;
        // The month is December as well, but of 2025: the year has to match, not only the month.
        QTest::newRow("a year before") << utcAt(2025, 12, 10, 9, 0) << 0 << 0;
        // The false marks a time without a zone, taken as the local wall clock: 00:30 on 1
        // December as it stands.
        QTest::newRow("local time without a zone") << DateTime::fromFields(2026, 12, 1, 0, 30, 0, 0, false) << 1 << 0;
    }
    void signedThisMonthCountsInLocalTime()
    {
        QFETCH(DateTime, signedAt);
        QelInspection signedOne = anInspection(QStringLiteral("signed"));
        signedOne.signedAt = signedAt;
        // Given the same signing time as the signed one, so counting by the time alone would give
        // 2 where the table expects 1.
        QelInspection open = anInspection(QStringLiteral("open"));
        open.signedAt = signedAt; // an open one never counts
        const std::vector<QelInspection> inspections { signedOne, open };
        // 1 December 00:10 local (30 November 22:10 UTC), and 30 November 23:50 local.
        const QDateTime december = QDateTime::fromMSecsSinceEpoch(utcAt(2026, 11, 30, 22, 10).micros() / 1000, Qt::UTC);
        const QDateTime november = QDateTime::fromMSecsSinceEpoch(utcAt(2026, 11, 30, 21, 50).micros() / 1000, Qt::UTC);
        // Both moments carry UTC and fall on 30 November there, at 22:10 and 21:50. Reading the
        // month without converting to local time would give November for both, so the two calls
        // must differ for the test to pass.
        QTEST(countToday(inspections, {}, {}, december).signedThisMonth, "inDecember");
        QTEST(countToday(inspections, {}, {}, november).signedThisMonth, "inNovember");
    }

    // Each list mixes items that count with ones that must not, so a rule that is dropped shows up
    // as a wrong number.
    void todayCounts()
    {
        QelInspection mineOpen = anInspection(QStringLiteral("open"));
        mineOpen.mine = true;
        QelInspection othersOpen = anInspection(QStringLiteral("open"));
        othersOpen.mine = std::nullopt;
        QelInspection fromRequest = anInspection(QStringLiteral("signed"));
        fromRequest.applicationId = QStringLiteral("r-named");
        fromRequest.magazineId = QStringLiteral("m-1");
        fromRequest.id = QStringLiteral("older");
        // Copies the signed inspection, then clears its application, so only the older one names a
        // request. It is signed a day later but comes after the older one in the input, so finding
        // it at the front proves the sorting, latest first.
        QelInspection later = fromRequest;
        later.id = QStringLiteral("later");
        later.applicationId = std::nullopt;
        later.signedAt = utcAt(2026, 3, 7, 9, 0);
        // Two open requests; an inspection came from the first.
        std::vector<QelSpaceCheck> requests(2);
        requests[0].id = QStringLiteral("r-named");
        requests[1].id = QStringLiteral("r-open");
        for (QelSpaceCheck &request : requests)
            request.state = QStringLiteral("draft");
        // Goes into the list twice below, and both copies are counted: licences are not merged by
        // id.
        QelLicence stopped = aLicence();
        stopped.stopped = true;
        stopped.mine = true;
        QelLicence unknown = aLicence();
        unknown.mine = std::nullopt;

        // The moment passed is an invalid QDateTime, and so this test leaves the count for the
        // month unchecked.
        const TodayCounts counts = countToday({ mineOpen, othersOpen, fromRequest, later }, requests, { stopped, unknown, stopped }, QDateTime());
        // Of the two drafts, "r-named" drops out because an inspection names it as its
        // application, which leaves 1.
        QCOMPARE(counts.requestCount, 1);
        // Only the inspection marked as the user's counts; the one with mine unset does not.
        QCOMPARE(counts.openCount, 1);
        // The stopped licence is the user's and is there twice, which makes 2; the one with mine
        // unset is not added.
        QCOMPARE(counts.licencesSignedCount, 2);
        QCOMPARE(counts.stoppedLicences.size(), size_t(2));
        QCOMPARE(counts.signedInspections.size(), size_t(2));
        QCOMPARE(counts.signedInspections.front().id, QStringLiteral("later"));
    }

    // The headers' sentence of what waits: the inspections list counts items, Today
    // inspections.
    void waitingDescriptions_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("waiting");
        QTest::addColumn<QString>("description");
        // Ends with a space, since the sentence on what waits is joined straight on to it.
        const QString lead = QStringLiteral("A magazine, its licence, every box against VORDA's register, and the rules: then your verdict, signed. ");
        QTest::newRow("inspections: nothing") << "inspections" << 0 << lead + "Nothing waits for you.";
        QTest::newRow("inspections: one") << "inspections" << 1 << lead + "1 waits for you.";
        // The verb follows the number: 1 "waits", 3 "wait". On Today the noun follows it as well,
        // "1 inspection" and "2 inspections".
        QTest::newRow("inspections: three") << "inspections" << 3 << lead + "3 wait for you.";
        QTest::newRow("today: nothing") << "today" << 0 << "Nothing waits for you.";
        QTest::newRow("today: one") << "today" << 1 << "1 inspection waits for you.";
        QTest::newRow("today: two") << "today" << 2 << "2 inspections wait for you.";
    }
    void waitingDescriptions()
    {
        QFETCH(QString, page);
        QFETCH(int, waiting);
        QTEST(page == QLatin1String("today") ? todayDescription(waiting) : inspectionsDescription(waiting), "description");
    }

    void stoppedRows_data()
    {
        QTest::addColumn<bool>("inspected");
        QTest::addColumn<QString>("signedInspection");
        QTest::addColumn<QString>("right");
        // The test sets 23:40 UTC on 5 October, which is 01:40 on 6 October local.
        const QString inspected = QStringLiteral("Inspected\u00A06\u00A0Oct\u00A02026");
        QTest::newRow("neither") << false << QString() << QString();
        // Late in the evening UTC is the next day here.
        QTest::newRow("inspected, nothing to open") << true << QString() << inspected;
        // Three ordinary spaces join the two parts; when one part is missing they are missing too,
        // as the rows around this one show.
        QTest::newRow("inspected, and a signed inspection") << true << "i-4" << inspected + QStringLiteral("   Open \u2192");
        QTest::newRow("only a signed inspection") << false << "i-4" << QStringLiteral("Open \u2192");
    }
    void stoppedRows()
    {
        QFETCH(bool, inspected);
        QFETCH(QString, signedInspection);
        QelLicence licence = aLicence();
        licence.company = std::nullopt;
        if (inspected)
            licence.lastInspected = utcAt(2026, 10, 5, 23, 40);
        const StoppedRow row = stoppedRow(licence, signedInspection.isEmpty() ? std::nullopt : std::optional<QString>(signedInspection));
        // The key comes from the magazine's id, "m-1", and not from the licence's "l-1".
        QCOMPARE(row.key, QStringLiteral("today-stopped-m-1"));
        QCOMPARE(row.left, QStringLiteral("MAG-101 \u00B7 "));
        QTEST(row.right, "right");
        // An absent id is read as an empty string, which is how the table writes "none", so one
        // comparison serves both cases.
        QCOMPARE(row.inspectionId.value_or(QString()), signedInspection);
    }
};

// Starts the tests with a QCoreApplication and no GUI, so nothing in this class may create
// widgets, fonts or pixmaps. The class with Q_OBJECT is defined in a source file, so the output of
// moc has to be included after it.
QTEST_GUILESS_MAIN(ListTextsTest)
#include "list_texts_test.moc"
