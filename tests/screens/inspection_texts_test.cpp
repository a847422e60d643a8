/*
 * Holds the inspection page's wordings to fixed texts: each table gives stored values and the text
 * they must become, and the function of the same name without _data compares one call per row. The
 * last test sends the same kinds of value round through variants and a JavaScript object, as a
 * view hands them back. Days are shown in local time, so the time zone set before the first test
 * is state that the signed lines depend on.
 */
#include "records/record_variant.h"
#include "screens/inspection/inspection_controller.h"
#include "screens/inspection/inspection_screen.h"
#include "screens/inspection/inspection_texts.h"
#include "screens/inspection_state.h"

#include <QJSEngine>
#include <QTest>
#include <ctime>

using namespace vorda;

// Test data columns are stored by metatype, so the types given to addColumn and QFETCH are
// declared here, at global scope and ahead of the class that uses them.
Q_DECLARE_METATYPE(vorda::Tone)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<QDateTime>)

namespace {

// Shown dates are joined with no-break spaces; an expected text typed with plain blanks would look
// the same and still not compare equal.
const QChar nbsp(0x00A0);

// The trailing Z of the text makes the result a UTC time, so a row means the same instant in
// whatever zone the test runs; a text that does not parse gives an invalid QDateTime.
QDateTime utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
}

} // namespace

class InspectionTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Thirteen hours ahead of UTC in November: a signing late in the UTC day falls
        // on the next local day.
        qputenv("TZ", "Pacific/Auckland");
        // Makes the C library take up the changed TZ. QTest runs this function once, ahead of the
        // tests.
        tzset();
    }

    void scanResultLabels_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("label");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("found") << "found"
                               << "Found" << Tone::good;
        QTest::newRow("extra") << "extra"
                               << "Extra: more than the register says" << Tone::accentColour;
        QTest::newRow("elsewhere") << "elsewhere"
                                   << "Not of a lot in this magazine" << Tone::bad;
        QTest::newRow("waiting") << "waiting"
                                 << "Kept on this phone: checked when VORDA is reached" << Tone::pending;
        QTest::newRow("unknown") << "unknown"
                                 << "Not a VORDA label of this company" << Tone::bad;
        // Result codes are matched with their case: Found with a capital is not the code found, so
        // it gets the answer of a code the function does not know.
        QTest::newRow("compared exactly") << "Found"
                                          << "Not a VORDA label of this company" << Tone::bad;
        QTest::newRow("empty") << ""
                               << "Not a VORDA label of this company" << Tone::bad;
    }
    void scanResultLabels()
    {
        QFETCH(QString, result);
        QFETCH(QString, label);
        QFETCH(Tone, tone);
        QCOMPARE(scanResultLabel(result), (ScanResultLabel { label, tone }));
    }

    void caseCodesAreGroupedAsPrinted_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        // Only a code of exactly 15 characters is split, into 3, 4, 7 and 1: ABC, 1234, 567890X,
        // Y. Those of 14 and 16 characters come back unchanged.
        QTest::newRow("15 characters") << "ABC1234567890XY"
                                       << "ABC 1234 567890X Y";
        QTest::newRow("14 characters") << "ABC1234567890X"
                                       << "ABC1234567890X";
        QTest::newRow("16 characters") << "ABC1234567890XYZ"
                                       << "ABC1234567890XYZ";
        // Blanks count as characters and are kept: the third and eighth are blanks, so the groups
        // are "AB ", "1234", " 67890X" and "Y", and joining them with one blank gives the doubled
        // ones.
        QTest::newRow("15 with blanks inside") << "AB 1234 67890XY"
                                               << "AB  1234  67890X Y";
        QTest::newRow("empty") << ""
                               << "";
    }
    void caseCodesAreGroupedAsPrinted()
    {
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QCOMPARE(caseCodeGrouping(code), shown);
    }

    void notFoundCounts_data()
    {
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<qint64>("found");
        QTest::addColumn<qint64>("notFound");
        // 120 - 125 would be -5; more found than expected counts as nothing missing.
        QTest::newRow("more found than expected") << qint64(120) << qint64(125) << qint64(0);
        QTest::newRow("one short") << qint64(1500) << qint64(1499) << qint64(1);
        QTest::newRow("none found") << qint64(20) << qint64(0) << qint64(20);
        // 20 - (-5) would be 25, but no more can be missing than was expected, so the result stays
        // between 0 and expected.
        QTest::newRow("a found count below zero is cut to expected") << qint64(20) << qint64(-5) << qint64(20);
        QTest::newRow("nothing expected") << qint64(0) << qint64(0) << qint64(0);
    }
    void notFoundCounts()
    {
        QFETCH(qint64, expected);
        QFETCH(qint64, found);
        QFETCH(qint64, notFound);
        QCOMPARE(notFoundCount(expected, found), notFound);
    }

    void verdictLabels_data()
    {
        QTest::addColumn<std::optional<QString>>("verdict");
        QTest::addColumn<QString>("label");
        QTest::newRow("in order") << std::optional<QString>("in_order") << "In order";
        QTest::newRow("remarks") << std::optional<QString>("remarks") << "In order, with remarks";
        QTest::newRow("not in order") << std::optional<QString>("not_in_order") << "Not in order";
        QTest::newRow("none") << std::optional<QString>() << "Not signed";
        // Verdict codes are matched with their case as well, and an unknown one reads the same as
        // none at all.
        QTest::newRow("another code") << std::optional<QString>("In_order") << "Not signed";
    }
    void verdictLabels()
    {
        QFETCH(std::optional<QString>, verdict);
        QFETCH(QString, label);
        QCOMPARE(verdictLabel(verdict), label);
    }

    void signedLines_data()
    {
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<std::optional<QDateTime>>("at");
        QTest::addColumn<QString>("line");
        const QString day = QStringLiteral("12") + nbsp + QStringLiteral("Nov") + nbsp + QStringLiteral("2026");
        QTest::newRow("name and day") << std::optional<QString>("Thandi Mokoena") << std::optional<QDateTime>(utc("2026-11-12T08:15:00.000Z"))
                                      << QStringLiteral("Signed by Thandi Mokoena · ") + day;
        // 20:00 UTC on 11 November is 09:00 on the 12th at thirteen hours ahead, so the line shows
        // the 12th; the row above is 21:15 on that same local day.
        QTest::newRow("the day in local time") << std::optional<QString>("Thandi Mokoena") << std::optional<QDateTime>(utc("2026-11-11T20:00:00.000Z"))
                                               << QStringLiteral("Signed by Thandi Mokoena · ") + day;
        // A missing name leaves its place empty, hence the two blanks; a missing time drops the
        // separator along with the day.
        QTest::newRow("no name") << std::optional<QString>() << std::optional<QDateTime>(utc("2026-11-12T08:15:00.000Z"))
                                 << QStringLiteral("Signed by  · ") + day;
        QTest::newRow("no signing time") << std::optional<QString>("Thandi Mokoena") << std::optional<QDateTime>() << "Signed by Thandi Mokoena";
    }
    void signedLines()
    {
        QFETCH(std::optional<QString>, name);
        QFETCH(std::optional<QDateTime>, at);
        QFETCH(QString, line);
        QCOMPARE(signedLine(name, at), line);
    }

    void lastCounts_data()
    {
        QTest::addColumn<std::optional<QDateTime>>("lastCount");
        QTest::addColumn<bool>("passes");
        QTest::newRow("never counted") << std::optional<QDateTime>() << false;
        QTest::newRow("31 days and some hours") << std::optional<QDateTime>(utc("2026-11-29T18:00:00.000Z")) << true;
        // Age is counted in whole days back from 2026-12-31T00:00Z, and 31 is the last that
        // passes: this row is 31 days and a fraction, one millisecond earlier makes 32.
        QTest::newRow("a millisecond short of 32 days") << std::optional<QDateTime>(utc("2026-11-29T00:00:00.001Z")) << true;
        QTest::newRow("32 whole days") << std::optional<QDateTime>(utc("2026-11-29T00:00:00.000Z")) << false;
        QTest::newRow("counted today") << std::optional<QDateTime>(utc("2026-12-31T08:00:00.000Z")) << true;
        // A count later than now has a negative age and passes, as does the row above, which lies
        // eight hours ahead.
        QTest::newRow("dated ahead of now") << std::optional<QDateTime>(utc("2027-03-01T00:00:00.000Z")) << true;
    }
    void lastCounts()
    {
        QFETCH(std::optional<QDateTime>, lastCount);
        QFETCH(bool, passes);
        // Now is handed in as an argument, so the limits hold on whatever day the test runs.
        QCOMPARE(lastCountPasses(lastCount, utc("2026-12-31T00:00:00.000Z")), passes);
    }

    // The views hand back what the controller published: a record as a map of its
    // fields, a scan as its gadget, none as an empty value.
    void theViewsGetTheSameTexts()
    {
        QelInspection inspection;
        inspection.boxesExpected = 1500;
        inspection.boxesFound = 1499;
        inspection.signedByName = QStringLiteral("Lerato Dlamini");
        // QDateTime counts milliseconds; the factor 1000 turns them into the microseconds that
        // DateTime::utc is given here.
        inspection.signedAt = DateTime::utc(QDateTime(QDate(2026, 10, 5), QTime(11, 40), Qt::UTC).toMSecsSinceEpoch() * 1000);
        const QelInspection published = recordFromVariantMap<QelInspection>(recordToVariantMap(inspection));
        QCOMPARE(notFoundCount(published), qint64(1));
        // Both sides go through signedLine, so this shows that name and signing time survive the
        // round trip through a map, not how the line is worded.
        QCOMPARE(signedLine(published), signedLine(inspection));
        QCOMPARE(verdictLabel(std::nullopt), QStringLiteral("Not signed"));

        // The again flag adds "scanned before" to the label while the tone stays that of found;
        // the lot is left unset and must come out as an empty text.
        ScanHeard heard;
        heard.again = true;
        heard.code = QStringLiteral("ABC1234567890XY");
        heard.result = QStringLiteral("found");
        const QVariantMap card = InspectionScreen::heardCard(QVariant::fromValue(heard));
        QCOMPARE(card.value("label").toString(), QStringLiteral("Found · scanned before"));
        QCOMPARE(card.value("tone").toString(), QStringLiteral("good"));
        QCOMPARE(card.value("code").toString(), QStringLiteral("ABC 1234 567890X Y"));
        QCOMPARE(card.value("lot").toString(), QString());
        // Nothing heard yet gives an empty map, not the card of an unknown code.
        QVERIFY(InspectionScreen::heardCard(QVariant()).isEmpty());

        // The same fields as a view's JavaScript object.
        QJSEngine engine;
        // The parentheses make the braces an object literal; without them JavaScript would read a
        // block.
        const QJSValue fromView = engine.evaluate(QStringLiteral("({ result: 'extra', code: 'ABC1234567890XY', lot: 'Lot 7', again: false })"));
        // This variant wraps a QJSValue and not a ScanHeard, so heardCard has to cope with a
        // second kind of input holding the same fields.
        const QVariantMap viewCard = InspectionScreen::heardCard(QVariant::fromValue(fromView));
        QCOMPARE(viewCard.value("code").toString(), QStringLiteral("ABC 1234 567890X Y"));
        QCOMPARE(viewCard.value("lot").toString(), QStringLiteral("Lot 7"));
        QVERIFY(!viewCard.value("label").toString().isEmpty());
    }
};

// No window is opened, so a core application is enough; QJSEngine needs at least that to exist.
QTEST_GUILESS_MAIN(InspectionTextsTest)
#include "inspection_texts_test.moc"
