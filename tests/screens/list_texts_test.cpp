// The texts and rules that the list pages build from records: the rows of the inspections
// list, the licences, the start page's magazines and Today's counts.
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

DateTime utcAt(int year, int month, int day, int hour, int minute)
{
    return DateTime::fromFields(year, month, day, hour, minute, 0, 0, true);
}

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
    if (state != QLatin1String("open"))
        i.signedAt = utcAt(2026, 3, 6, 9, 0);
    return i;
}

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

class ListTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Two hours ahead of UTC, all year: local days and months differ from UTC ones.
        qputenv("TZ", "Africa/Johannesburg");
        tzset();
    }

    void inspectionRows_data()
    {
        QTest::addColumn<QelInspection>("inspection");
        QTest::addColumn<bool>("mayInspect");
        QTest::addColumn<QString>("underTitle");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<QString>("action");

        QelInspection none = anInspection(QStringLiteral("open"));
        none.boxesExpected = 12;
        none.mine = true;
        QTest::newRow("open, mine, nothing found") << none << true << QStringLiteral("Started\u00A05\u00A0Mar\u00A02026 \u00B7 by\u00A0you")
                                                   << QStringLiteral("ROUTINE") << QStringLiteral("Scanned 0 of 12 boxes") << QStringLiteral("Continue \u2192");
        QelInspection some = none;
        some.boxesFound = 5;
        some.mine = std::nullopt;
        // Late in the evening UTC is the next day here.
        some.startedAt = utcAt(2026, 3, 4, 22, 30);
        QTest::newRow("open, someone's, some found") << some << true << QStringLiteral("Started\u00A05\u00A0Mar\u00A02026") << QStringLiteral("ROUTINE")
                                                     << QStringLiteral("Scanned 5 of 12 boxes \u00B7 7 not found yet") << QStringLiteral("Continue \u2192");
        QelInspection more = none;
        more.boxesFound = 14;
        more.mine = false;
        QTest::newRow("open, more found than expected") << more << false << QStringLiteral("Started\u00A05\u00A0Mar\u00A02026") << QStringLiteral("ROUTINE")
                                                        << QStringLiteral("Scanned 14 of 12 boxes") << QStringLiteral("Open");
        QelInspection import = none;
        import.reason = QStringLiteral("import");
        import.mine = false;
        import.boxesExpected = 1234;
        import.boxesFound = 1;
        QTest::newRow("open import, grouped counts") << import << true << QStringLiteral("Started\u00A05\u00A0Mar\u00A02026")
                                                     << QStringLiteral("BEFORE AN IMPORT PERMIT")
                                                     << QStringLiteral("Scanned 1 of 1\u00A0234 boxes \u00B7 1\u00A0233 not found yet")
                                                     << QStringLiteral("Continue \u2192");
        QelInspection spot = anInspection(QStringLiteral("signed"));
        spot.mode = QStringLiteral("spot");
        spot.boxesFound = 3;
        spot.boxesExpected = 40;
        spot.stopsReceipts = true;
        spot.verdict = QStringLiteral("not_in_order");
        QTest::newRow("signed spot check that stopped stock") << spot << true << QStringLiteral("Signed 6 Mar 2026") << QStringLiteral("NOT IN ORDER")
                                                              << QStringLiteral("Spot check: 3 of 40 \u00B7 new stock stopped") << QStringLiteral("Open");
        QelInspection remarks = anInspection(QStringLiteral("signed"));
        remarks.verdict = QStringLiteral("remarks");
        remarks.boxesFound = 1234;
        remarks.boxesExpected = 1234;
        QTest::newRow("signed with remarks") << remarks << false << QStringLiteral("Signed 6 Mar 2026") << QStringLiteral("IN ORDER, WITH REMARKS")
                                             << QStringLiteral("Every box: 1\u00A0234 of 1\u00A0234") << QStringLiteral("Open");
        QelInspection unsigned_ = anInspection(QStringLiteral("cancelled"));
        unsigned_.signedAt = std::nullopt;
        QTest::newRow("closed without verdict or time")
            << unsigned_ << true << QStringLiteral("Signed") << QStringLiteral("NOT SIGNED") << QStringLiteral("Every box: 0 of 0") << QStringLiteral("Open");
    }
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
        const bool open = isOpenInspection(inspection);
        QCOMPARE(row.dimmed, !open);
        QCOMPARE(row.actionKind, open && mayInspect ? QStringLiteral("primary") : QStringLiteral("quiet"));
        QCOMPARE(row.place, QStringLiteral("MAG-101 \u00B7 Quarry"));
    }

    void inspectionRowColours()
    {
        QelInspection routine = anInspection(QStringLiteral("open"));
        QCOMPARE(inspectionRow(routine, true).stripe, Tone::accent);
        QCOMPARE(inspectionRow(routine, true).chipColour, Tone::accent);
        routine.reason = QStringLiteral("import");
        QCOMPARE(inspectionRow(routine, true).stripe, Tone::brandOrange);
        QCOMPARE(inspectionRow(routine, true).chipColour, Tone::accentColour);
        QelInspection done = anInspection(QStringLiteral("signed"));
        done.verdict = QStringLiteral("in_order");
        QCOMPARE(inspectionRow(done, true).stripe, Tone::good);
        QCOMPARE(inspectionRow(done, true).chipColour, Tone::muted);
        done.verdict = QStringLiteral("not_in_order");
        QCOMPARE(inspectionRow(done, true).chipColour, Tone::bad);
    }

    void inspectionTitleFallsBackToTheCode()
    {
        QelInspection i = anInspection(QStringLiteral("open"));
        QCOMPARE(inspectionRow(i, true).title, QStringLiteral("INS-0007"));
        i.application = QStringLiteral("APP-2026-011");
        QCOMPARE(inspectionRow(i, true).title, QStringLiteral("APP-2026-011"));
        i.site = std::nullopt;
        i.company = std::nullopt;
        QCOMPARE(inspectionRow(i, true).place, QStringLiteral("MAG-101"));
        QCOMPARE(inspectionRow(i, true).company, QString());
    }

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
        QCOMPARE(row.actionKind, mayInspect ? QStringLiteral("primary") : QString());
        QCOMPARE(row.actionKey, mayInspect ? QStringLiteral("request-start-APP-2026-011") : QString());
        QTEST(row.actionText, "actionText");
        QTEST(row.actionEnabled, "enabled");
    }

    void inspectionsCountsAndNotes()
    {
        QCOMPARE(inspectionsDescription(0).right(22), QStringLiteral("Nothing waits for you."));
        QVERIFY(inspectionsDescription(1).endsWith(QStringLiteral("signed. 1 waits for you.")));
        QVERIFY(inspectionsDescription(3).endsWith(QStringLiteral("signed. 3 wait for you.")));

        std::vector<QelInspection> inspections { anInspection(QStringLiteral("open")), anInspection(QStringLiteral("open")),
            anInspection(QStringLiteral("signed")) };
        inspections[1].mine = false;
        const std::vector<QelSpaceCheck> requests(1);
        QCOMPARE(waitingCount(requests, inspections), 3);
        QCOMPARE(waitingCount(requests, std::nullopt), 1);
        QCOMPARE(waitingCount({}, std::vector<QelInspection> {}), 0);

        QVERIFY(statusFilterKeeps(QStringLiteral("waiting"), inspections[0]));
        QVERIFY(!statusFilterKeeps(QStringLiteral("waiting"), inspections[2]));
        QVERIFY(statusFilterKeeps(QStringLiteral("done"), inspections[2]));
        QVERIFY(statusFilterKeeps(QStringLiteral("all"), inspections[0]));
        QCOMPARE(inspectionsEmptyNote(QStringLiteral("done")), QStringLiteral("None signed yet."));
        QVERIFY(inspectionsEmptyNote(QStringLiteral("all")).startsWith(QStringLiteral("Nothing waits for you. A company's")));
    }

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
        QTEST(InspectionsScreen::rowLayout(width), "rowLayout");
        QTEST(TodayScreen::tileColumns(width), "tiles");
    }

    void licenceRows_data()
    {
        QTest::addColumn<QelLicence>("licence");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<QString>("line3");

        QelLicence bare = aLicence();
        bare.company = std::nullopt;
        bare.lines = 1;
        QTest::newRow("nothing but the count") << bare << QStringLiteral("MAG-101 \u00B7 ") << QStringLiteral("1\u00A0line")
                                               << QStringLiteral("Not\u00A0inspected\u00A0on\u00A0VORDA\u00A0yet");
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
        full.lastInspected = utcAt(2026, 9, 1, 23, 30);
        QTest::newRow("every part")
            << full << QStringLiteral("MAG-101 \u00B7 Rand Blasting")
            << QStringLiteral("Rand\u00A0Quarry \u00B7 Gauteng \u00B7 Ref\u00A0LIC\u00A01/2024 \u00B7 issued\u00A010\u00A0Mar\u00A02024 \u00B7 2\u00A0lines")
            << QStringLiteral("Inspected\u00A02\u00A0Sep\u00A02026");
    }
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
        const QString searched = licenceSearchText(licence);
        QVERIFY(searched.contains(QStringLiteral("rc-001")));
        QVERIFY(!searched.contains(QStringLiteral("gauteng")));
        QCOMPARE(provinceName(QStringLiteral("kwazulu_natal")), QStringLiteral("KwaZulu-Natal"));
        QCOMPARE(provinceName(QStringLiteral("KWAZULU_NATAL")), QStringLiteral("KWAZULU_NATAL"));
    }

    void magazineRows()
    {
        QelMagazine m;
        m.id = QStringLiteral("m-1");
        m.number = QStringLiteral("M1");
        const MagazineRow bare = magazineRow(m, std::nullopt);
        QCOMPARE(bare.key, QStringLiteral("start-magazine-m-1"));
        QCOMPARE(bare.title, QStringLiteral("M1 \u00B7 "));
        QCOMPARE(bare.detail, QString());
        QVERIFY(!bare.chosen);
        m.company = QStringLiteral("Rand Blasting");
        m.site = QStringLiteral("Quarry");
        m.province = QStringLiteral("GP");
        const MagazineRow full = magazineRow(m, QStringLiteral("m-1"));
        QCOMPARE(full.title, QStringLiteral("M1 \u00B7 Rand Blasting"));
        QCOMPARE(full.detail, QStringLiteral("Quarry \u00B7 GP"));
        QVERIFY(full.chosen);
        QCOMPARE(magazineSearchText(m), QStringLiteral("m1 rand blasting quarry gp"));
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
        QTest::newRow("a year before") << utcAt(2025, 12, 10, 9, 0) << 0 << 0;
        QTest::newRow("local time without a zone") << DateTime::fromFields(2026, 12, 1, 0, 30, 0, 0, false) << 1 << 0;
    }
    void signedThisMonthCountsInLocalTime()
    {
        QFETCH(DateTime, signedAt);
        QelInspection signedOne = anInspection(QStringLiteral("signed"));
        signedOne.signedAt = signedAt;
        QelInspection open = anInspection(QStringLiteral("open"));
        open.signedAt = signedAt; // an open one never counts
        const std::vector<QelInspection> inspections { signedOne, open };
        // 1 December 00:10 local (30 November 22:10 UTC), and 30 November 23:50 local.
        const QDateTime december = QDateTime::fromMSecsSinceEpoch(utcAt(2026, 11, 30, 22, 10).micros() / 1000, Qt::UTC);
        const QDateTime november = QDateTime::fromMSecsSinceEpoch(utcAt(2026, 11, 30, 21, 50).micros() / 1000, Qt::UTC);
        QTEST(countToday(inspections, {}, {}, december).signedThisMonth, "inDecember");
        QTEST(countToday(inspections, {}, {}, november).signedThisMonth, "inNovember");
    }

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
        QelLicence stopped = aLicence();
        stopped.stopped = true;
        stopped.mine = true;
        QelLicence unknown = aLicence();
        unknown.mine = std::nullopt;

        const TodayCounts counts = countToday({ mineOpen, othersOpen, fromRequest, later }, requests, { stopped, unknown, stopped }, QDateTime());
        QCOMPARE(counts.requestCount, 1);
        QCOMPARE(counts.openCount, 1);
        QCOMPARE(counts.licencesSignedCount, 2);
        QCOMPARE(counts.stoppedLicences.size(), size_t(2));
        QCOMPARE(counts.signedInspections.size(), size_t(2));
        QCOMPARE(counts.signedInspections.front().id, QStringLiteral("later"));

        QCOMPARE(todayDescription(0), QStringLiteral("Nothing waits for you."));
        QCOMPARE(todayDescription(1), QStringLiteral("1 inspection waits for you."));
        QCOMPARE(todayDescription(2), QStringLiteral("2 inspections wait for you."));
    }

    void stoppedRows()
    {
        QelLicence licence = aLicence();
        licence.company = std::nullopt;
        const StoppedRow bare = stoppedRow(licence, std::nullopt);
        QCOMPARE(bare.key, QStringLiteral("today-stopped-m-1"));
        QCOMPARE(bare.left, QStringLiteral("MAG-101 \u00B7 "));
        QCOMPARE(bare.right, QString());
        licence.lastInspected = utcAt(2026, 10, 5, 23, 40);
        QCOMPARE(stoppedRow(licence, std::nullopt).right, QStringLiteral("Inspected\u00A06\u00A0Oct\u00A02026"));
        QCOMPARE(stoppedRow(licence, QStringLiteral("i-4")).right, QStringLiteral("Inspected\u00A06\u00A0Oct\u00A02026   Open \u2192"));
        licence.lastInspected = std::nullopt;
        QCOMPARE(stoppedRow(licence, QStringLiteral("i-4")).right, QStringLiteral("Open \u2192"));
    }
};

QTEST_GUILESS_MAIN(ListTextsTest)
#include "list_texts_test.moc"
