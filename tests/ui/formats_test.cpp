/*
 * Checks the functions that turn numbers, dates and names into display text, mostly through tables
 * of input and expected output. The test methods carry the names of the functions they check, so
 * the calls are written with vorda:: in front; unqualified, the name would find the test method
 * itself. Two rules for initials are tested side by side: initialsOf drops ranks at the start and
 * may return nothing, while rowInitials keeps them and falls back to a question mark.
 */
#include "ui/formats.h"

#include <QTest>
#include <limits>

using namespace vorda;

class FormatsTest : public QObject
{
    Q_OBJECT

private slots:
    void groupDigits_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("expected"); // '_' stands for U+00A0
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("three digits") << qint64(100) << "100";
        QTest::newRow("largest without a group") << qint64(999) << "999";
        QTest::newRow("first group") << qint64(1000) << "1_000";
        QTest::newRow("negative, no group") << qint64(-999) << "-999";
        QTest::newRow("negative, one group") << qint64(-1234) << "-1_234";
        QTest::newRow("millions") << qint64(1234567) << "1_234_567";
        QTest::newRow("largest 64-bit") << std::numeric_limits<qint64>::max() << "9_223_372_036_854_775_807";
        // The magnitude of this value is one more than the largest qint64, so it can't be had by
        // negating the number in 64 signed bits.
        QTest::newRow("most negative 64-bit") << std::numeric_limits<qint64>::min() << "-9_223_372_036_854_775_808";
    }
    void groupDigits()
    {
        QFETCH(qint64, n);
        QFETCH(QString, expected);
        // The underscore makes the no-break space visible in the table: "-1_234" is compared as a
        // minus sign, 1, U+00A0 and 234.
        expected.replace(QLatin1Char('_'), QChar(0x00A0));
        QCOMPARE(vorda::groupDigits(n), expected);
    }

    void formatDay_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("new year, day unpadded") << QDate(2026, 1, 1) << "1 Jan 2026";
        QTest::newRow("year end") << QDate(2025, 12, 31) << "31 Dec 2025";
        QTest::newRow("march") << QDate(2026, 3, 5) << "5 Mar 2026";
        QTest::newRow("every month name") << QDate(2024, 9, 10) << "10 Sep 2024";
        // A default QDate is invalid and must give empty text, not a made-up day.
        QTest::newRow("invalid") << QDate() << "";
    }
    void formatDay()
    {
        QFETCH(QDate, date);
        // QTEST fetches the expected column by its name, which is why only the input is fetched
        // above.
        QTEST(vorda::formatDay(date), "expected");
    }

    void initialsOf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("first and last word") << "Ana Kovač"
                                             << "AK";
        QTest::newRow("middle names left out") << "Ana Maria Kovač"
                                               << "AK";
        QTest::newRow("one word") << "ann"
                                  << "A";
        // Both words of the rank go, which leaves Ann and Bell.
        QTest::newRow("ranks at the start are skipped") << "Warrant Officer Ann Bell"
                                                        << "AB";
        // Skipping stops at the first word that is no rank, so Major counts as a surname here.
        QTest::newRow("a rank after a name stays") << "John Major"
                                                   << "JM";
        QTest::newRow("ranks in any case, blanks in any number") << "SGT  Ann"
                                                                 << "A";
        // The full stop keeps "Lt." from matching a rank, so it supplies the first initial.
        QTest::newRow("a rank with a full stop is a name") << "Lt. Ann Bell"
                                                           << "LB";
        QTest::newRow("white space around and between") << "  \tAnn\n Bell "
                                                        << "AB";
        QTest::newRow("a no-break space splits") << QStringLiteral("Sgt\u00A0Ann Bell") << QStringLiteral("AB");
        // The spaces are U+2003, U+2009, U+3000 and U+00A0, also at both ends, so splitting on the
        // ASCII blank alone would not do.
        QTest::newRow("em, thin and ideographic spaces split") << QStringLiteral("\u2003Sgt\u2009Ann\u3000\u00A0Bell\u2003") << QStringLiteral("AB");
        QTest::newRow("a line separator splits") << QStringLiteral("Ann\u2028Bell") << QStringLiteral("AB");
        QTest::newRow("only no-break spaces") << QStringLiteral("\u00A0\u00A0") << QString();
        // U+200B does not split, so this is one word and gives one letter.
        QTest::newRow("a zero-width space is no white space") << QStringLiteral("Ann\u200BBell") << QStringLiteral("A");
        // When the ranks use up the whole name, the result is empty and does not fall back to the
        // rank's letter.
        QTest::newRow("only ranks") << "Captain"
                                    << "";
        QTest::newRow("only blanks") << "   "
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
        // Each of these letters takes two QChars, so the result is four QChars long. Taking the
        // first QChar of a word would leave half a surrogate pair.
        QTest::newRow("a letter outside the basic plane stays whole") << QStringLiteral("\U0001D49C \U0001D4A9") << QStringLiteral("\U0001D49C\U0001D4A9");
    }
    void initialsOf()
    {
        QFETCH(QString, name);
        QTEST(vorda::initialsOf(name), "initials");
    }

    // The people page's circle: single blanks split, no rank skipped, "?" for no name.
    void rowInitials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        // The middle part gives no letter, so "van" is passed over between Pieter and Wyk.
        QTest::newRow("first and last part") << "Pieter van Wyk"
                                             << "PW";
        QTest::newRow("one part, small letters") << "ann"
                                                 << "A";
        QTest::newRow("a rank is a name here") << "Captain Ann"
                                               << "CA";
        // The empty part between the two blanks must not count as a name.
        QTest::newRow("two blanks between") << "Sgt  Ann"
                                            << "SA";
        QTest::newRow("no name") << ""
                                 << "?";
        QTest::newRow("blanks only") << "   "
                                     << "?";
    }
    void rowInitials()
    {
        QFETCH(QString, name);
        QTEST(vorda::rowInitials(name), "initials");
    }

    void noBreakBlanks()
    {
        QCOMPARE(vorda::noBreakBlanks(QStringLiteral("invited 5 Mar 2026")), QStringLiteral("invited\u00A05\u00A0Mar\u00A02026"));
    }

    void monthNamesInOrder()
    {
        const QStringList months { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
        // Months count from 1 and the list from 0, so month 1 is compared with months[0]. The
        // fixed English names must not follow the machine's locale.
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(vorda::formatDay(QDate(2026, m, 2)), QStringLiteral("2 %1 2026").arg(months[m - 1]));
    }
};

// Runs without a GUI application, so the functions tested here must not come to need one.
QTEST_GUILESS_MAIN(FormatsTest)
#include "formats_test.moc"
