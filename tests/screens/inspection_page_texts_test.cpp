/*
 * Compares the display texts, tones, bar weights and edit results computed for an inspection
 * screen with exact expected values, without opening a window. Two builder functions supply a
 * routine and an import inspection, and the tests change just the fields they are about before
 * calling the function under test. Larger cases are tables: a data slot fills rows, and the slot
 * it is named after reads one row at a time. The local dates expected here assume the process runs
 * on Johannesburg time, which is set once before the tests, so a test that switches zone has to
 * put it back.
 */
#include "screens/inspection/inspection_page_texts.h"
#include "screens/local_days.h"

#include <QScopeGuard>
#include <QTest>
#include <ctime>

using namespace vorda;

// QTest::addColumn compiles just for types known to Qt's meta-type system, so custom types used as
// columns are declared here. The macro specialises a Qt template and must therefore stand at
// global scope, which is why the names carry their namespace. QList<Tone> needs no line of its
// own: Qt derives it once Tone is declared.
Q_DECLARE_METATYPE(vorda::Tone)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(vorda::SpaceBarWeights)
Q_DECLARE_METATYPE(vorda::QelInspection)
Q_DECLARE_METATYPE(vorda::QelInspectionLot)
Q_DECLARE_METATYPE(vorda::QelSpaceLine)

namespace {

// The separator expected between digit groups. It has to be this character and not a plain space:
// the two look alike in a failure message but do not compare equal.
const QChar nbsp(0x00A0);

// Builds a whole hour in UTC; the final true marks the fields as UTC, while the expiry rows of
// lotRows_data also pass false for local fields. Johannesburg is two hours ahead, so from hour 22
// on the local date is already the next day.
DateTime utc(int year, int month, int day, int hour = 0)
{
    return DateTime::fromFields(year, month, day, hour, 0, 0, 0, true);
}

// The baseline the other inspections start from. It is returned by value, so a test can reset or
// overwrite fields without touching another row. Changing a value here changes expected strings in
// many tests.
QelInspection routine()
{
    QelInspection i;
    i.code = QStringLiteral("INS-0001");
    i.magazine = QStringLiteral("MAG-101");
    i.site = QStringLiteral("Rand Blasting Quarry");
    i.company = QStringLiteral("Rand Blasting (Pty) Ltd");
    i.reason = QStringLiteral("routine");
    i.mode = QStringLiteral("every");
    i.state = QStringLiteral("open");
    i.startedAt = utc(2026, 12, 30, 7);
    i.startedByName = QStringLiteral("Thandi Mokoena");
    return i;
}

QelInspection import()
{
    QelInspection i = routine();
    i.reason = QStringLiteral("import");
    i.application = QStringLiteral("APP-2026-011");
    i.what = QStringLiteral("1 500 kg emulsion");
    return i;
}

// Builds a licence line whose position and description are fixed, because licenceLines() expects
// the same title for all its rows. An empty used stands for a line without a register count, which
// is different from a count of zero.
QelSpaceLine line(double quantity, std::optional<qint64> used, qint64 comes, const QString &kind = QStringLiteral("boxes"))
{
    QelSpaceLine l;
    l.position = 2;
    l.description = QStringLiteral("Class 1.4B detonators");
    l.quantity = quantity;
    l.used = used;
    l.comes = comes;
    l.unitKind = kind;
    return l;
}

} // namespace

// Qt Test finds the private slots by name through the meta-object: a slot ending in _data is not
// run as a test but fills the table for the slot with the same name before the ending. Rename the
// two together, or the test loses its rows and QFETCH finds no data.
class InspectionPageTextsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot before the first test function. Without it the expected dates would
    // depend on the zone of the machine, for example 31 Dec for a start at 23:00 UTC on the 30th.
    void initTestCase()
    {
        // Setting the variable alone is not enough for C library time functions that have already
        // read it; tzset makes them read it again.
        qputenv("TZ", "Africa/Johannesburg");
        tzset();
    }

    // Where a clock change skips midnight, the next day starts at its first instant
    // (here 01:00); a page waiting for it must not be woken again and again before then.
    void theNextLocalDayStartsAtItsFirstInstant_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QTime>("nextStarts");
        // The day given is the one before the clock change. In Havana the clock goes from 23:59:59
        // on 7 March straight to 01:00 on the 8th, so from noon the wait is 12 real hours although
        // the clock then reads 01:00. The Johannesburg row is the control, with an ordinary
        // midnight.
        QTest::newRow("Havana, midnight skipped") << QByteArray("America/Havana") << QDate(2026, 3, 7) << QTime(1, 0);
        QTest::newRow("Cairo, midnight skipped") << QByteArray("Africa/Cairo") << QDate(2026, 4, 23) << QTime(1, 0);
        QTest::newRow("Beirut, midnight skipped") << QByteArray("Asia/Beirut") << QDate(2026, 3, 28) << QTime(1, 0);
        QTest::newRow("Johannesburg, no change") << QByteArray("Africa/Johannesburg") << QDate(2026, 3, 7) << QTime(0, 0);
    }
    void theNextLocalDayStartsAtItsFirstInstant()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, day);
        QFETCH(QTime, nextStarts);
        // A failing QVERIFY or QCOMPARE returns from the function at once, so the zone is restored
        // by a guard and not by a last statement. Otherwise one failing row would leave a foreign
        // zone set for the tests after it.
        const auto restore = qScopeGuard([] {
            qputenv("TZ", "Africa/Johannesburg");
            tzset();
        });
        qputenv("TZ", zone);
        tzset();
        const QDateTime noon(day, QTime(12, 0), Qt::LocalTime);
        QVERIFY(noon.isValid());

        // addMSecs moves by elapsed time, so the sum shows which instant the wait really ends at,
        // and the local date and time of that instant are then checked separately. A wait that is
        // an hour off would show up in the time, or in the date if it ends too early.
        const QDateTime next = noon.addMSecs(msToNextLocalDay(noon)).toLocalTime();
        QCOMPARE(next.date(), day.addDays(1));
        QCOMPARE(next.time(), nextStarts);
        // Just before that instant, the wait is what is left of the day.
        const QDateTime late = next.addMSecs(-1500);
        QCOMPARE(msToNextLocalDay(late), 1500);
    }

    void theHead_data()
    {
        QTest::addColumn<QelInspection>("inspection");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("kicker");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<Tone>("reasonTone");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");

        // A routine inspection is identified by its own code in the breadcrumb, an import by its
        // application. A string literal streamed into a row is stored as a QString, so it matches
        // the QString columns.
        QTest::newRow("routine") << routine() << "INS-0001"
                                 << "MAG-101 · RAND BLASTING QUARRY"
                                 << "ROUTINE" << Tone::accent << "Rand Blasting (Pty) Ltd"
                                 << "Routine inspection, started 30 Dec 2026 by Thandi Mokoena.";
        // Covers the optional fields when they are absent: the kicker is then the magazine alone,
        // without the separator dot, and the title is empty.
        QelInspection bare = routine();
        bare.site.reset();
        bare.company.reset();
        bare.startedByName.reset();
        // Started late on the 30th in UTC: the 31st in local time.
        bare.startedAt = utc(2026, 12, 30, 23);
        // 23:00 UTC plus two hours is 01:00 on the 31st, so this row fails if the start date is
        // formatted in UTC.
        QTest::newRow("no site, company or starter") << bare << "INS-0001"
                                                     << "MAG-101"
                                                     << "ROUTINE" << Tone::accent << ""
                                                     << "Routine inspection, started 31 Dec 2026 by .";
        QTest::newRow("before an import") << import() << "APP-2026-011"
                                          << "MAG-101 · RAND BLASTING QUARRY"
                                          << "BEFORE AN IMPORT PERMIT" << Tone::accentColour << "Rand Blasting (Pty) Ltd"
                                          << "Before an import permit: 1 500 kg emulsion.";
        QelInspection nothingSaid = import();
        nothingSaid.what.reset();
        QTest::newRow("an import that says nothing of what comes") << nothingSaid << "APP-2026-011"
                                                                   << "MAG-101 · RAND BLASTING QUARRY"
                                                                   << "BEFORE AN IMPORT PERMIT" << Tone::accentColour << "Rand Blasting (Pty) Ltd"
                                                                   << "Before an import permit: .";
    }
    void theHead()
    {
        QFETCH(QelInspection, inspection);
        const InspectionHead head = inspectionHead(inspection);
        // QTEST compares a value with the named column of the current row, so columns that are
        // only compared need no QFETCH. The column type has to be the same as the type of the
        // value.
        QTEST(head.breadcrumbTail, "tail");
        QTEST(head.kicker, "kicker");
        QTEST(head.reasonText, "reason");
        QTEST(head.reasonTone, "reasonTone");
        QTEST(head.title, "title");
        QTEST(head.description, "description");
    }

    void theSignedVerdict_data()
    {
        QTest::addColumn<QelInspection>("inspection");
        QTest::addColumn<QString>("label");
        QTest::addColumn<Tone>("tone");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("space");

        // Of these rows just this one has stopsReceipts set, and it is the one that expects a stop
        // sentence; the others expect an empty text. The space sentence is likewise empty for the
        // routine inspections and filled for the imports.
        QelInspection stopped = routine();
        stopped.state = QStringLiteral("signed");
        stopped.verdict = QStringLiteral("not_in_order");
        stopped.stopsReceipts = true;
        QTest::newRow("not in order, stopped") << stopped << "Not in order" << Tone::bad
                                               << "New stock into MAG-101 is stopped until a later inspection finds it in order."
                                               << "";
        QelInspection unsignedClosed = routine();
        unsignedClosed.state = QStringLiteral("closed");
        QTest::newRow("closed without a verdict") << unsignedClosed << "Not signed" << Tone::good << ""
                                                  << "";
        QelInspection space = import();
        space.state = QStringLiteral("signed");
        space.verdict = QStringLiteral("remarks");
        space.spaceOk = true;
        QTest::newRow("an import with space") << space << "In order, with remarks" << Tone::good << ""
                                              << "Space for the new stock.";
        // Streaming an object into a row stores a copy, so the same variable can be changed for
        // the next row without altering the one before.
        space.spaceOk.reset();
        QTest::newRow("an import without a space answer") << space << "In order, with remarks" << Tone::good << ""
                                                          << "No space for the new stock.";
    }
    void theSignedVerdict()
    {
        QFETCH(QelInspection, inspection);
        const SignedVerdict verdict = signedVerdict(inspection);
        QTEST(verdict.label, "label");
        QTEST(verdict.tone, "tone");
        QTEST(verdict.stopSentence, "stop");
        QTEST(verdict.spaceSentence, "space");
    }

    void licenceLines_data()
    {
        QTest::addColumn<QelSpaceLine>("line");
        QTest::addColumn<std::optional<qint64>>("headroom");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Tone>("tone");
        QTest::addColumn<SpaceBarWeights>("weights");

        // Headroom is the licensed quantity less what is used and what comes: 100 - 60 - 25 = 15.
        // The weights are thousandths of the quantity for used, coming and free: 600, 250 and 150.
        QTest::newRow("room left") << line(100, 60, 25) << std::optional<qint64>(15) << "15 free after" << Tone::good << SpaceBarWeights { 600, 250, 150 };
        // 12.7 - 10 - 3 is -0.3, and the expected headroom is -1: a fraction of a box is never
        // counted as room. In the bar, 10 / 12.7 gives 787; the import would be 236 but is cut to
        // the 213 that remain, so nothing is free.
        QTest::newRow("over, the import cut to what is left")
            << line(12.7, 10, 3) << std::optional<qint64>(-1) << "1 over" << Tone::bad << SpaceBarWeights { 787, 213, 0 };
        QTest::newRow("grouped digits") << line(20000, 7655, 0, QStringLiteral("units")) << std::optional<qint64>(12345)
                                        << QStringLiteral("12") + nbsp + QStringLiteral("345 free after") << Tone::good << SpaceBarWeights { 383, 0, 617 };
        // A quantity of zero must not lead to a division that spoils the bar: the used part fills
        // it completely and the import gets no share.
        QTest::newRow("a licence of nothing") << line(0, 5, 2) << std::optional<qint64>(-7) << "7 over" << Tone::bad << SpaceBarWeights { 1000, 0, 0 };
        // A headroom of zero still has the good tone; the bad tone starts at one over.
        QTest::newRow("exactly full") << line(40, 30, 10) << std::optional<qint64>(0) << "0 free after" << Tone::good << SpaceBarWeights { 750, 250, 0 };
        // The last two rows have no headroom, once because of the unit kind and once because the
        // used count is missing. Their empty weights are placeholders, since licenceLines()
        // compares weights for countable lines only.
        QTest::newRow("mass is not counted") << line(1500, 800, 1500, QStringLiteral("mass")) << std::optional<qint64>() << "not counted" << Tone::good
                                             << SpaceBarWeights {};
        QTest::newRow("no register count") << line(100, std::nullopt, 25) << std::optional<qint64>() << "not counted" << Tone::good << SpaceBarWeights {};
    }
    void licenceLines()
    {
        QFETCH(QelSpaceLine, line);
        QFETCH(std::optional<qint64>, headroom);
        QFETCH(SpaceBarWeights, weights);
        // The namespace is needed here: QFETCH has just declared a local variable named headroom,
        // which hides the function.
        QCOMPARE(vorda::headroom(line), headroom);
        const HeadroomText text = headroomText(headroom);
        QTEST(text.text, "text");
        QTEST(text.tone, "tone");
        // Ties two functions together: a line is countable exactly when it has a headroom. If one
        // of them gains a condition, the other has to follow.
        QCOMPARE(isCountable(line), headroom.has_value());
        if (isCountable(line))
            QCOMPARE(spaceBarWeights(line), weights);
        QCOMPARE(licenceLineTitle(line), QStringLiteral("Line 2 · Class 1.4B detonators"));
    }

    void spaceBarShares_data()
    {
        QTest::addColumn<double>("now");
        QTest::addColumn<double>("comes");
        QTest::addColumn<SpaceBarWeights>("weights");
        QTest::newRow("empty") << 0.0 << 0.0 << SpaceBarWeights { 0, 0, 1000 };
        // The held share is cut to the whole bar first, so 1.7 becomes 1000 and nothing remains
        // for the 0.5 that comes.
        QTest::newRow("more held than allowed") << 1.7 << 0.5 << SpaceBarWeights { 1000, 0, 0 };
        QTest::newRow("shares below zero count as none") << -0.2 << -1.0 << SpaceBarWeights { 0, 0, 1000 };
        // 62.5 rounds to 63 and the remaining 937.5 to 938. Each part is rounded by itself, so the
        // three weights can add up to 1001 and callers must not count on exactly 1000.
        QTest::newRow("halves away from zero") << 0.0625 << 0.0 << SpaceBarWeights { 63, 0, 938 };
        // NaN fails every ordered comparison, so what a clamp makes of it depends on how it is
        // written. The expected result treats it as a share of zero: 0, then 250, and 750 left.
        QTest::newRow("not a number") << std::nan("") << 0.25 << SpaceBarWeights { 0, 250, 750 };
    }
    void spaceBarShares()
    {
        QFETCH(double, now);
        QFETCH(double, comes);
        QTEST(spaceBarWeights(now, comes), "weights");
    }

    void theSentenceWithoutLines()
    {
        // For an import the sentence names the magazine that has no lines; for a routine
        // inspection it says where the lines are checked instead.
        QCOMPARE(noLicenceLinesSentence(import()), QStringLiteral("No licence lines on VORDA for MAG-101."));
        QCOMPARE(noLicenceLinesSentence(routine()),
            QStringLiteral("Licence lines are checked against the register in 3 · The rules. The space bars show only before an import permit."));
    }

    void countTiles_data()
    {
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<qint64>("found");
        QTest::addColumn<qint64>("extra");
        QTest::addColumn<qint64>("odd"); // elsewhere + unknown, split 1 and the rest
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<Tone>>("tones");

        // Five more found than expected must show 0 as not found, not -5. The surplus appears in
        // the extra tile, which is highlighted when its number is above zero and muted at zero.
        QTest::newRow("more found than expected") << qint64(120) << qint64(125) << qint64(5) << qint64(0) << "open" << QStringList { "125", "0", "5", "0" }
                                                  << QStringList { "FOUND OF 120", "NOT FOUND YET", "EXTRA", "ELSEWHERE OR UNKNOWN" }
                                                  << QList<Tone> { Tone::good, Tone::muted, Tone::brandOrange, Tone::muted };
        // 1500 - 1499 leaves one not found. The state changes the caption as well: while the
        // inspection is open it ends in YET, and once signed that word is gone.
        QTest::newRow("one short, signed") << qint64(1500) << qint64(1499) << qint64(0) << qint64(3) << "signed"
                                           << QStringList { QStringLiteral("1") + nbsp + QStringLiteral("499"), "1", "0", "3" }
                                           << QStringList { QStringLiteral("FOUND OF 1") + nbsp + QStringLiteral("500"), "NOT FOUND", "EXTRA",
                                                  "ELSEWHERE OR UNKNOWN" }
                                           << QList<Tone> { Tone::good, Tone::bad, Tone::muted, Tone::bad };
    }
    void countTiles()
    {
        QFETCH(qint64, expected);
        QFETCH(qint64, found);
        QFETCH(qint64, extra);
        QFETCH(qint64, odd);
        QFETCH(QString, state);
        QelInspection inspection = routine();
        inspection.boxesExpected = expected;
        inspection.boxesFound = found;
        inspection.boxesExtra = extra;
        // Splits the odd count over two fields to prove that the tile adds them: 3 becomes 1
        // elsewhere and 2 unknown, and the tile must read 3. With 0 both fields are zero.
        inspection.boxesElsewhere = odd > 0 ? 1 : 0;
        inspection.boxesUnknown = odd > 0 ? odd - 1 : 0;
        inspection.state = state;
        QStringList numbers;
        QStringList captions;
        QList<Tone> tones;
        // The qualified name is needed because this slot has the same name and hides the function.
        // Collecting the tiles into lists also checks their order and number, since a missing or
        // additional tile makes the lists differ.
        for (const CountTile &tile : vorda::countTiles(inspection)) {
            numbers.append(tile.number);
            captions.append(tile.caption);
            tones.append(tile.tone);
        }
        QTEST(numbers, "numbers");
        QTEST(captions, "captions");
        QTEST(tones, "tones");
    }

    void waitingNotes()
    {
        // Zero waiting cases give an empty text in both forms. One and two are both tested because
        // verb and pronoun change along with the noun: "waits" and "it goes" against "wait" and
        // "they go". The second argument selects the wording for another inspector's cases.
        QCOMPARE(waitingNote(0), QString());
        QCOMPARE(waitingNote(1), QStringLiteral("1 scanned case is kept on this device, sent when VORDA can be reached."));
        QCOMPARE(waitingNote(2), QStringLiteral("2 scanned cases are kept on this device, sent when VORDA can be reached."));
        QCOMPARE(waitingNote(0, true), QString());
        QCOMPARE(waitingNote(1, true), QStringLiteral("1 scanned case of another inspector waits on this device: it goes when that inspector signs in here."));
        QCOMPARE(waitingNote(2, true), QStringLiteral("2 scanned cases of another inspector wait on this device: they go when that inspector signs in here."));
        QCOMPARE(modeSentence(QStringLiteral("spot")), QStringLiteral("A spot check: the lots VORDA drew at the start are counted; the others are not."));
        QCOMPARE(modeSentence(QStringLiteral("every")), QStringLiteral("Every box: each case label against what the register says each lot holds."));
    }

    void lotRows_data()
    {
        QTest::addColumn<QelInspectionLot>("lot");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("count");
        QTest::addColumn<Tone>("tone");
        QTest::addColumn<bool>("dimmed");

        // One lot is changed step by step through the rows, so a row inherits what the earlier
        // ones set: the last still has an expected count of 1500.
        QelInspectionLot lot;
        lot.productName = QStringLiteral("Booster 400 g");
        lot.batch = QStringLiteral("B17");
        lot.expected = 5;
        lot.found = 3;
        lot.extra = 2;
        lot.sampled = true;
        QTest::newRow("short, with extras") << lot << "B17"
                                            << "3/5 +2 extra" << Tone::ink << false;
        // The expiry as stored: late on the 30th in UTC is the 1st in Johannesburg.
        lot.expiresOn = DateTime::fromFields(2027, 4, 30, 23, 30, 0, 0, true);
        lot.found = 1500;
        lot.expected = 1500;
        lot.extra = 0;
        // The date is expected as its stored fields give it. Converted to local time, 23:30 UTC on
        // 30 April would be 01:30 on 1 May and the row would fail. Counts are not grouped here,
        // unlike in the tiles, and the extra part disappears at zero.
        QTest::newRow("all found, ungrouped, with its expiry") << lot << "B17 · ends 30 Apr 2027"
                                                               << "1500/1500" << Tone::good << false;
        lot.sampled = false;
        lot.expiresOn = DateTime::fromFields(2027, 5, 1, 0, 30, 0, 0, false);
        lot.found = 0;
        // The same rule from the other side: 00:30 local on 1 May is still 30 April in UTC, but
        // the text has to say 1 May. A lot that is not sampled is dimmed and says so at the end of
        // its detail.
        QTest::newRow("not drawn, local expiry") << lot << "B17 · ends 1 May 2027 · not in this spot check"
                                                 << "0/1500" << Tone::ink << true;
    }
    void lotRows()
    {
        QFETCH(QelInspectionLot, lot);
        const LotRow row = lotRow(lot);
        // The key is built from the batch, which no row changes, so one expected value serves them
        // all.
        QCOMPARE(row.key, QStringLiteral("lot-B17"));
        QCOMPARE(row.name, QStringLiteral("Booster 400 g"));
        QTEST(row.detail, "detail");
        QTEST(row.count, "count");
        QTEST(row.countTone, "tone");
        QTEST(row.dimmed, "dimmed");
    }

    void registerChecks()
    {
        // The time is passed in, so the result does not depend on the day the test runs. The last
        // count below falls on 30 November in local time, which is as far as one calendar month
        // back from 31 December reaches, November having no 31st. Read in UTC it would be a day
        // earlier.
        const QDateTime now = QDateTime(QDate(2026, 12, 31), QTime(10, 0), Qt::UTC);
        QelInspection inspection = routine();
        inspection.ruleLinesOk = true;
        inspection.ruleMaster = QStringLiteral("S. Nkosi");
        inspection.ruleLastCount = utc(2026, 11, 29, 22);
        auto checks = vorda::registerChecks(inspection, now);
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments. The checks are addressed by index, so their order is part of what is
        // tested.
        QCOMPARE(checks[0], (RegisterCheck { true, QStringLiteral("Every licence line holds no more than it allows"), QStringLiteral("Licence lines") }));
        QCOMPARE(checks[1], (RegisterCheck { true, QStringLiteral("Nothing past its expiry date in the magazine"), QStringLiteral("None expired") }));
        QCOMPARE(checks[2], (RegisterCheck { true, QStringLiteral("A magazine master appointed"), QStringLiteral("S. Nkosi") }));
        // 22:00 UTC is past midnight in Johannesburg.
        QCOMPARE(checks[3], (RegisterCheck { true, QStringLiteral("The register counted in the last month"), QStringLiteral("Counted 30 Nov 2026") }));

        // Now the failing side of the four checks. A text in ruleExpired both fails its check and
        // becomes the value shown, while a missing master or last count fails with a fixed text.
        inspection.ruleLinesOk = false;
        inspection.ruleExpired = QStringLiteral("2 lots of B22-114");
        inspection.ruleMaster.reset();
        inspection.ruleLastCount.reset();
        checks = vorda::registerChecks(inspection, now);
        QCOMPARE(checks[0].passed, false);
        QCOMPARE(checks[1], (RegisterCheck { false, QStringLiteral("Nothing past its expiry date in the magazine"), QStringLiteral("2 lots of B22-114") }));
        QCOMPARE(checks[2], (RegisterCheck { false, QStringLiteral("A magazine master appointed"), QStringLiteral("None appointed") }));
        QCOMPARE(checks[3], (RegisterCheck { false, QStringLiteral("The register counted in the last month"), QStringLiteral("Never counted") }));
    }

    void siteChecksCarryTheirAnswers_data()
    {
        QTest::addColumn<std::optional<bool>>("answer");
        // Three states matter: unanswered is not the same as answered with no, and the check has
        // to carry the difference through.
        QTest::newRow("none") << std::optional<bool>();
        QTest::newRow("no") << std::optional<bool>(false);
        QTest::newRow("yes") << std::optional<bool>(true);
    }
    void siteChecksCarryTheirAnswers()
    {
        QFETCH(std::optional<bool>, answer);
        QelInspection inspection = routine();
        inspection.siteApart = answer;
        const auto checks = siteChecks(inspection);
        QCOMPARE(checks[2].key, QStringLiteral("apart"));
        QCOMPARE(checks[2].answer, answer);
        // On an optional, the exclamation mark asks whether it is empty, not whether the answer is
        // no. An answer to one check must not leak into another.
        QVERIFY(!checks[0].answer);
    }

    void theVerdictForm()
    {
        QelInspection inspection = routine();
        // The flag decides between the form and the notice that the inspection is under way while
        // it is open. Once the state is signed, the signed view is expected even though the flag
        // is false.
        QCOMPARE(verdictView(inspection, true), VerdictView::form);
        QCOMPARE(verdictView(inspection, false), VerdictView::underWay);
        // With stopDefault false the note ends in "off", and without a company name the last
        // sentence falls back to "the company".
        inspection.stopDefault = false;
        inspection.company.reset();
        VerdictFormTexts texts = verdictFormTexts(inspection, QStringLiteral("Thandi Mokoena"), QDate(2026, 12, 31));
        QCOMPARE(texts.heading, QStringLiteral("4 · YOUR VERDICT"));
        QCOMPARE(texts.question, QStringLiteral("Is MAG-101 in order?"));
        QCOMPARE(texts.stopTitle, QStringLiteral("Stop new stock into MAG-101"));
        QCOMPARE(texts.stopNote, QStringLiteral("Until a later inspection finds it in order. Your section starts this off."));
        QCOMPARE(texts.signer, QStringLiteral("THANDI MOKOENA · 31 DEC 2026"));
        QCOMPARE(texts.sendsTo, QStringLiteral("Signed, it goes to the company at once. Nobody changes it after."));

        // The texts are built a second time from the same inspection, so the changed heading comes
        // from the state and the changed note from stopDefault.
        inspection.state = QStringLiteral("signed");
        inspection.stopDefault = true;
        QCOMPARE(verdictView(inspection, false), VerdictView::signedView);
        texts = verdictFormTexts(inspection, QString(), QDate(2026, 12, 31));
        QCOMPARE(texts.heading, QStringLiteral("4 · THE VERDICT"));
        QCOMPARE(texts.stopNote, QStringLiteral("Until a later inspection finds it in order. Your section starts this on."));
        QCOMPARE(texts.signer, QStringLiteral(" · 31 DEC 2026"));
    }

    // The cursor comes as the field has it after the edit, and goes where the kept text ends.
    void editsKeptToTheLimit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<qsizetype>("cursor");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<qsizetype>("keptCursor");
        QTest::newRow("fits") << "abcd"
                              << "abcde" << qsizetype(5) << "abcde" << qsizetype(5);
        QTest::newRow("one typed past the limit") << "abcde"
                                                  << "abcdef" << qsizetype(6) << "abcde" << qsizetype(5);
        // The text around the edit wins over what was typed: X is dropped rather than the final e,
        // and the cursor goes back to 2, where X would have started.
        QTest::newRow("typed in the middle") << "abcde"
                                             << "abXcde" << qsizetype(3) << "abcde" << qsizetype(2);
        // "ab" and "c" take three of the five places, so two of the four pasted characters fit.
        // The cursor lands after them, at 4.
        QTest::newRow("a paste cut to what fits") << "abc"
                                                  << "ab1234c" << qsizetype(6) << "ab12c" << qsizetype(4);
        // The paste replaced "bcd", so just "a" and "e" have to stay. That leaves three places,
        // filled with "123".
        QTest::newRow("a paste over a selection") << "abcde"
                                                  << "a123456e" << qsizetype(7) << "a123e" << qsizetype(4);
        // One place is free, but the character takes two QChars, so it is left out whole instead
        // of leaving a lone surrogate. The literal is split because a hex escape takes in the hex
        // digits that follow, and c and d are such digits.
        QTest::newRow("half a character is not kept") << "abcd" << QStringLiteral("ab") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("cd")
                                                      << qsizetype(4) << "abcd" << qsizetype(2);
        // When the old text was already over the limit, keeping all of it is impossible, so the
        // result is cut at the end to five.
        QTest::newRow("too long to begin with") << "abcdefg"
                                                << "abcdefgh" << qsizetype(8) << "abcde" << qsizetype(5);
        // Deleting the first letter leaves seven, still two too many. They are cut from the end,
        // and the cursor stays at 0, where the deletion took place.
        QTest::newRow("a deletion that still does not fit") << "abcdefgh"
                                                            << "bcdefgh" << qsizetype(0) << "bcdef" << qsizetype(0);
    }
    void editsKeptToTheLimit()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(qsizetype, cursor);
        QFETCH(QString, kept);
        QFETCH(qsizetype, keptCursor);
        // The limit of 5 is fixed here and the rows are written for it, so another limit would
        // need new expected texts and cursors.
        const LimitedEdit edit = limitedEdit(before, after, cursor, 5);
        QCOMPARE(edit.text, kept);
        QCOMPARE(edit.cursor, keptCursor);
    }
};

// This main creates a QCoreApplication without any GUI, so the tests run without a display. The
// moc output is included after it because the class with Q_OBJECT is defined in a source file and
// not in a header.
QTEST_GUILESS_MAIN(InspectionPageTextsTest)
#include "inspection_page_texts_test.moc"
