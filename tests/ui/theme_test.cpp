/*
 * Checks the light and dark themes against expected values written out by hand, then the QObject
 * front end that switches between them, and last the font files behind the text styles. The plain
 * theme data is read through lightTheme() and darkTheme(), while the Theme tests each build their
 * own object, so no dark or cross-fade setting carries over from one to another. Slots with a
 * matching _data slot run once per row, and the row name tells which case failed. A deliberate
 * change to a colour or a size has to be made here as well.
 */
#include "ui/fonts.h"
#include "ui/theme.h"
#include "ui/theme_data.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRawFont>
#include <QSignalSpy>
#include <QTest>

using namespace vorda;

Q_DECLARE_METATYPE(vorda::Brightness)

namespace {

using ColourOf = QColor (*)(const ThemeData &);

// One colour with a getter that picks it out of a theme and the value expected in each theme. The
// expected values are 0xRRGGBB with no alpha byte, so only fully opaque colours can be listed.
struct Entry {
    const char *name;
    ColourOf get;
    QRgb light;
    QRgb dark;
};

// The field name serves twice: as text for the row name and as the member that the lambda reads.
// The lambda captures nothing, which is what lets it convert to the plain function pointer in
// Entry.
#define PAL(field, l, d)                                                                                                                                       \
    Entry                                                                                                                                                      \
    {                                                                                                                                                          \
#field, [](const ThemeData &t) {                                                                                                                       \
            return t.palette.field;                                                                                                                            \
        }, l, d                                                                                                                                                \
    }
// Same as PAL but for the tokens. The "tokens." prefix keeps the row names apart, since muted,
// raisedSurface and ink exist in both the palette and the tokens.
#define TOK(field, l, d)                                                                                                                                       \
    Entry                                                                                                                                                      \
    {                                                                                                                                                          \
        "tokens." #field,                                                                                                                                      \
            [](const ThemeData &t) {                                                                                                                           \
                return t.tokens.field;                                                                                                                         \
            },                                                                                                                                                 \
            l, d                                                                                                                                               \
    }

// A new line here becomes a test row without further changes. The translucent scrim and tints are
// checked in fixedColours() instead, because an alpha value would be lost in this table.
const Entry kEntries[] = {
    PAL(accent, 0x5B2BD1, 0x9670F7),
    PAL(onAccent, 0xFFFFFF, 0x14082E),
    PAL(neutral, 0x60646C, 0xB0B4BA),
    PAL(onNeutral, 0xFFFFFF, 0x111113),
    PAL(neutralSoft, 0xE8E8EC, 0x2E3135),
    PAL(onNeutralSoft, 0x1C2024, 0xEDEEF0),
    PAL(amber, 0x7A4B00, 0xF2C14E),
    PAL(onAmber, 0xFFFFFF, 0x33260A),
    PAL(amberSoft, 0xFBEBCB, 0x33260A),
    PAL(onAmberSoft, 0x7A4B00, 0xF2C14E),
    PAL(red, 0xC62828, 0xFF6B6B),
    PAL(onRed, 0xFFFFFF, 0x3D1513),
    PAL(redSoft, 0xFCE8E5, 0x3D1513),
    PAL(onRedSoft, 0xB3261E, 0xFF9A93),
    PAL(pageBackground, 0xF6F3EC, 0x0E0B16),
    PAL(ink, 0x1B1524, 0xEFE9F8),
    PAL(surface, 0xFFFDF8, 0x16111F),
    PAL(panelSurface, 0xEDE7DA, 0x0A0810),
    PAL(raisedSurface, 0xE4DCCD, 0x231B30),
    PAL(greySurface, 0xE0E1E6, 0x363A3F),
    PAL(muted, 0x5F566B, 0xA197B3),
    PAL(outline, 0x857C91, 0x6F6582),
    PAL(hairline, 0xDDD5C6, 0x2B2338),
    PAL(inverseSurface, 0x1C2024, 0xEDEEF0),
    PAL(onInverse, 0xEDEEF0, 0x1C2024),
    PAL(border, 0xC9BFAE, 0x3A3049),
    TOK(good, 0x0B6B47, 0x3ECF8E),
    TOK(goodBackground, 0xDDF3E4, 0x0F2E1F),
    TOK(goodText, 0x0B6B47, 0x3ECF8E),
    TOK(pending, 0x7A4B00, 0xF2C14E),
    TOK(cautionBackground, 0xFBEBCB, 0x33260A),
    TOK(cautionText, 0x7A4B00, 0xF2C14E),
    TOK(bad, 0xC62828, 0xFF6B6B),
    TOK(badBackground, 0xFCE8E5, 0x3D1513),
    TOK(badText, 0xB3261E, 0xFF9A93),
    TOK(muted, 0x5F566B, 0xA197B3),
    TOK(raisedSurface, 0xE4DCCD, 0x231B30),
    TOK(ink, 0x1B1524, 0xEFE9F8),
};

} // namespace

// Each private slot is a test that Qt Test finds through the meta-object, so a test moved out of
// this section would no longer run.
class ThemeTest : public QObject
{
    Q_OBJECT

private slots:
    void everyColourOfBothThemes_data()
    {
        // The row carries an index rather than the Entry itself, because a column type has to be
        // known to the meta-type system and int already is.
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kEntries)); ++i)
            QTest::newRow(kEntries[i].name) << i;
    }
    void everyColourOfBothThemes()
    {
        QFETCH(int, index);
        const Entry &e = kEntries[index];
        const QColor light = e.get(lightTheme());
        const QColor dark = e.get(darkTheme());
        // QColor::fromRgb ignores the alpha bits and yields an opaque colour. Comparing rgba()
        // therefore also fails if a theme colour has the right red, green and blue but is
        // translucent.
        QCOMPARE(light.rgba(), QColor::fromRgb(e.light).rgba());
        QCOMPARE(dark.rgba(), QColor::fromRgb(e.dark).rgba());
    }

    // Covers colours that do not fit the table: brand constants and those with alpha.
    void fixedColours()
    {
        QCOMPARE(kBrandOrange, QColor(QStringLiteral("#FF6A1A")));
        QCOMPARE(kOnBrandOrange, QColor(QStringLiteral("#1A0D00")));
        // On light the accent is a darker orange than the brand colour; on dark it is the brand
        // orange itself.
        QCOMPARE(accentColourFor(Brightness::light), QColor(QStringLiteral("#B84300")));
        QCOMPARE(accentColourFor(Brightness::dark), QColor(QStringLiteral("#FF6A1A")));
        // The scrim is black in both themes but denser on dark: 82 of 255 is about 32 percent, 153
        // is 60 percent.
        QCOMPARE(lightTheme().palette.scrim, QColor(0, 0, 0, 82));
        QCOMPARE(darkTheme().palette.scrim, QColor(0, 0, 0, 153));
        // The light tints are existing palette colours made translucent: hoverTint has the red,
        // green and blue of ink (0x1B1524) and selectedTint those of accent (0x5B2BD1).
        QCOMPARE(lightTheme().hoverTint, QColor(0x1B, 0x15, 0x24, 10));
        QCOMPARE(lightTheme().selectedTint, QColor(0x5B, 0x2B, 0xD1, 31));
        QVERIFY(themeFor(Brightness::light) == lightTheme());
        QVERIFY(!(lightTheme() == darkTheme()));
    }

    // Places count from 1, as Theme::style() does. Numbers in qreal columns need their decimal
    // point: Qt Test checks the type of each streamed value, and a bare 48 would be an int and
    // stop the run.
    void textStyles_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("family");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<qreal>("lineHeight");
        QTest::addColumn<qreal>("spacing");
        const QString serif = kSerifFamily, sans = kSansFamily;
        QTest::newRow("1 serif 48") << 1 << serif << 48.0 << 600 << 56.0 << 0.0;
        QTest::newRow("2 serif 40") << 2 << serif << 40.0 << 600 << 48.0 << 0.0;
        QTest::newRow("3 serif 32") << 3 << serif << 32.0 << 600 << 40.0 << 0.0;
        QTest::newRow("4 serif 28") << 4 << serif << 28.0 << 600 << 36.0 << 0.0;
        QTest::newRow("5 serif 26") << 5 << serif << 26.0 << 600 << 34.0 << 0.0;
        QTest::newRow("6 serif 24, the one spaced style") << 6 << serif << 24.0 << 600 << 32.0 << -0.3;
        QTest::newRow("7 sans 20") << 7 << sans << 20.0 << 600 << 28.0 << 0.0;
        QTest::newRow("8 sans 14") << 8 << sans << 14.0 << 400 << 20.0 << 0.0;
        QTest::newRow("9 sans 13/600") << 9 << sans << 13.0 << 600 << 20.0 << 0.0;
        QTest::newRow("10 sans 14") << 10 << sans << 14.0 << 400 << 20.0 << 0.0;
        QTest::newRow("11 sans 13/400") << 11 << sans << 13.0 << 400 << 20.0 << 0.0;
        QTest::newRow("12 sans 12/500") << 12 << sans << 12.0 << 500 << 16.0 << 0.0;
        QTest::newRow("13 sans 13/600") << 13 << sans << 13.0 << 600 << 20.0 << 0.0;
        QTest::newRow("14 sans 12/600") << 14 << sans << 12.0 << 600 << 16.0 << 0.0;
        QTest::newRow("15 sans 11/600") << 15 << sans << 11.0 << 600 << 16.0 << 0.0;
    }
    void textStyles()
    {
        QFETCH(int, place);
        // Both themes must have the same metrics at a place, so one row serves for both; only the
        // colour differs, and it is the ink of the theme in hand.
        for (const ThemeData *theme : { &lightTheme(), &darkTheme() }) {
            // Turns the place, 1 to 15, into an array index, 0 to 14.
            const TextStyle &s = theme->styles[size_t(place - 1)];
            QTEST(s.family, "family");
            QTEST(s.size, "size");
            QTEST(s.weight, "weight");
            QTEST(s.lineHeight, "lineHeight");
            QTEST(s.letterSpacing, "spacing");
            QCOMPARE(s.colour, theme->palette.ink);
        }
    }

    // With no further arguments the style takes the theme's muted colour and size 11.
    void monoStyle()
    {
        const TextStyle plain = monoTextStyle(lightTheme());
        QCOMPARE(plain.family, kMonoFamily);
        QCOMPARE(plain.size, 11.0);
        QCOMPARE(plain.weight, 500);
        QCOMPARE(plain.letterSpacing, 1.3);
        QCOMPARE(plain.lineHeight, 16.0);
        QCOMPARE(plain.colour, lightTheme().palette.muted);
        const TextStyle big = monoTextStyle(darkTheme(), QColor(Qt::red), 13);
        // The line height grows in proportion to the size, from 16 at size 11: 13 * 16 / 11 is
        // about 18.9, not rounded to a whole pixel.
        QCOMPARE(big.lineHeight, 13.0 * 16.0 / 11.0);
        QCOMPARE(big.colour, QColor(Qt::red));
    }

    // Only one state gives the overlay, in the order pressed, hovered, focused; the alphas are not
    // added up.
    void buttonOverlays_data()
    {
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<int>("alpha"); // -1: no overlay
        QTest::newRow("idle") << false << false << false << -1;
        QTest::newRow("pressed") << true << false << false << 26;
        QTest::newRow("hovered") << false << true << false << 20;
        QTest::newRow("focused") << false << false << true << 26;
        QTest::newRow("pressed wins over hovered") << true << true << false << 26;
        // This row proves that order, not strength, decides: focus alone would give 26, yet the
        // weaker hover value of 20 is expected.
        QTest::newRow("hovered wins over focused") << false << true << true << 20;
    }
    void buttonOverlays()
    {
        QFETCH(bool, pressed);
        QFETCH(bool, hovered);
        QFETCH(bool, focused);
        QFETCH(int, alpha);
        const ButtonStyle primary = primaryButtonStyle(lightTheme());
        const auto overlay = primary.overlayFor({ pressed, hovered, focused });
        // An idle button must return no value at all, not a transparent colour.
        QCOMPARE(overlay.has_value(), alpha >= 0);
        if (overlay) {
            // rgb() leaves alpha out, so the hue and the strength are compared separately.
            QCOMPARE(overlay->rgb(), kOnBrandOrange.rgb());
            QCOMPARE(overlay->alpha(), alpha);
        }
        // A style made without settings has no overlay in any of the row's states.
        QVERIFY(!makeButtonStyle().overlayFor({ pressed, hovered, focused }));
    }

    // The height comes from minimumSize, not from the padding: the vertical padding is 0 and a
    // line is 20 high, which is less than 36. A minimum width of 0 leaves the width to the label
    // and the 14 on either side.
    void primaryButton()
    {
        const ButtonStyle s = primaryButtonStyle(darkTheme());
        QCOMPARE(*s.background, kBrandOrange);
        QCOMPARE(*s.foreground, kOnBrandOrange);
        QCOMPARE(*s.padding, QMarginsF(14, 0, 14, 0));
        QCOMPARE(*s.minimumSize, QSizeF(0, 36));
        QCOMPARE(*s.radius, 4.0);
        QCOMPARE(s.textStyle->size, 13.0);
        QCOMPARE(s.textStyle->weight, 600);
        QCOMPARE(s.textStyle->lineHeight, 20.0);
    }

    void tokensLerp()
    {
        const ThemeTokens &a = lightTheme().tokens;
        const ThemeTokens &b = darkTheme().tokens;
        // A missing partner leaves the tokens as they are, whatever the fraction. The two ends
        // must give the exact source values, with no rounding drift.
        QVERIFY(a.lerp(nullptr, 0.7) == a);
        QVERIFY(a.lerp(&b, 0) == a);
        QVERIFY(a.lerp(&b, 1) == b);
        // #0B6B47 and #3ECF8E meet at 36.5, 157, 106.5: halves round up.
        QCOMPARE(a.lerp(&b, 0.5).good, QColor(37, 157, 107));
        // The channel sums for ink are 266, 254 and 284, all even, so the middle is exactly 133,
        // 127, 142. The added 1 vanishes in the integer division.
        QCOMPARE(a.lerp(&b, 0.5).ink, QColor((0x1B + 0xEF + 1) / 2, (0x15 + 0xE9) / 2, (0x24 + 0xF8) / 2));
    }

    // Cross-fade is not turned on here, so the new colours can be read straight after setDark()
    // with no event loop running.
    void qmlThemeFollowsDark()
    {
        Theme theme(nullptr);
        QSignalSpy changed(&theme, &Theme::changed);
        QCOMPARE(theme.pageBackground(), QColor(QStringLiteral("#F6F3EC")));
        // The tooltip takes its colours from different palette entries per theme: inverseSurface
        // with an invisible border on light, greySurface with ink text and a hairline border on
        // dark.
        QCOMPARE(theme.tipFill(), QColor(QStringLiteral("#1C2024")));
        QCOMPARE(theme.tipBorder().alpha(), 0);
        theme.setDark(true);
        // Setting the same value again must not emit changed; the count of 1 below depends on it.
        theme.setDark(true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(theme.pageBackground(), QColor(QStringLiteral("#0E0B16")));
        QCOMPARE(theme.accentColour(), QColor(QStringLiteral("#FF6A1A")));
        QCOMPARE(theme.tipFill(), QColor(QStringLiteral("#363A3F")));
        QCOMPARE(theme.tipText(), QColor(QStringLiteral("#EFE9F8")));
        QCOMPARE(theme.tipBorder(), QColor(QStringLiteral("#2B2338")));
        QCOMPARE(theme.tokens().value(QStringLiteral("good")).value<QColor>(), QColor(QStringLiteral("#3ECF8E")));
        QCOMPARE(theme.style(6).value(QStringLiteral("letterSpacing")).toReal(), -0.3);
        // Places outside 1 to 15 give an empty map, so a caller that reads a key from it gets an
        // invalid value.
        QVERIFY(theme.style(0).isEmpty());
        QVERIFY(theme.style(16).isEmpty());
        QCOMPARE(theme.mono().value(QStringLiteral("colour")).value<QColor>(), QColor(QStringLiteral("#A197B3")));
        // An invalid base colour gives a fully transparent result even with a state flag set.
        QCOMPARE(theme.buttonOverlay(QColor(), true, false, false).alpha(), 0);
    }

    // Blend runs from 0 for light to 1 for dark. dark() reports the target at once, while blend()
    // and the colours catch up as the event loop runs.
    void crossFadeMixesTheThemes()
    {
        Theme theme(nullptr);
        theme.setCrossFade(true);
        theme.setDark(true);
        QVERIFY(theme.dark());
        // Holds because nothing has let the event loop run since setDark(); a wait placed before
        // this line could let the fade finish.
        QVERIFY(theme.blend() < 1);
        QTRY_COMPARE(theme.blend(), 1.0);
        QCOMPARE(theme.pageBackground(), QColor(QStringLiteral("#0E0B16")));
        QCOMPARE(theme.style(8).value(QStringLiteral("colour")).value<QColor>(), QColor(QStringLiteral("#EFE9F8")));
        theme.setDark(false);
        // Polls until the fade back is seen part way. The fade must last long enough for one poll
        // to land between 0.2 and 0.8; a much shorter one would make this line time out.
        QTRY_VERIFY(theme.blend() > 0.2 && theme.blend() < 0.8);
        const QColor mid = theme.pageBackground();
        QVERIFY(mid.red() < 0xF6 && mid.red() > 0x0E);
        // Fuzzy comparison is relative and gives no leeway around zero, so the fade has to end on
        // exactly 0.
        QTRY_COMPARE(theme.blend(), 0.0);
        QCOMPARE(theme.pageBackground(), QColor(QStringLiteral("#F6F3EC")));
    }

    // Every face the styles use resolves to a bundled file, not a fallback or a
    // synthetic bold.
    void bundledFacesLoad_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("styleName");
        QTest::newRow("sans 400") << kSansFamily << 400 << "Regular";
        QTest::newRow("sans 500") << kSansFamily << 500 << "Medium";
        QTest::newRow("sans 600") << kSansFamily << 600 << "SemiBold";
        QTest::newRow("sans 700") << kSansFamily << 700 << "Bold";
        QTest::newRow("serif 600") << kSerifFamily << 600 << "SemiBold";
        QTest::newRow("mono 500") << kMonoFamily << 500 << "Medium";
        QTest::newRow("mono 600") << kMonoFamily << 600 << "SemiBold";
    }
    void bundledFacesLoad()
    {
        // Static, so the fonts are registered once for the process although this slot runs for
        // each row. The result is still checked in every row.
        static const QStringList failed = registerFonts();
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char(' '))));
        QFETCH(QString, family);
        QFETCH(int, weight);
        QVERIFY(QFontDatabase::families().contains(family));
        QFont font(family);
        font.setPixelSize(13);
        font.setWeight(QFont::Weight(weight));
        // QRawFont reports the face that was really chosen. A fallback would show up as another
        // family name, and a missing weight as another style name.
        const QRawFont raw = QRawFont::fromFont(font);
        QCOMPARE(raw.familyName(), family);
        QTEST(raw.styleName(), "styleName");
    }
};

// Fonts need a GUI application object, which this macro creates before it runs the tests. The moc
// file is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ThemeTest)
#include "theme_test.moc"
