/*
 * Loads the ScanHeardCard QML component into a small scene once per data row, hands it a ScanHeard
 * value and reads the resulting items back by object name. A row gives the theme, the layout and
 * the scan, and what must then be seen: label, code, lot and colour. One Theme object serves every
 * row, so the dark flag is set anew before each scene is loaded. A row also fails when the card
 * left a QML warning.
 */
#include "kit_scene.h"
#include "screens/inspection/inspection_controller.h"
#include "ui/fonts.h"
#include "ui/theme.h"

#include <QtQml/qqmlextensionplugin.h>

// The modules are linked in statically, so without these imports the engine would not find their
// plugins when the test's QML says "import Vorda.Screens".
Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)
Q_IMPORT_QML_PLUGIN(Vorda_ScreensPlugin)

using namespace vorda;

// The card of the last scan as the inspection and camera pages show it.
class ScanHeardCardTest : public QObject
{
    Q_OBJECT

    Theme m_theme { nullptr };

private slots:
    void initTestCase()
    {
        // Done before any scene is made, because the position and height checks depend on how the
        // texts are laid out.
        QVERIFY(registerFonts().isEmpty());
        // The theme is handed over by pointer. As a member of the test object it outlives the
        // scenes of all the rows.
        Theme::setCurrent(&m_theme);
    }

    void showsTheScanInItsColour_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<bool>("again");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("lot"); // empty: none
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shownCode");
        QTest::addColumn<QColor>("colour");

        // Expected colours come from the theme's own tokens, so those rows follow a change of the
        // palette. The "extra" row alone pins a literal colour.
        const ThemeTokens &light = lightTheme().tokens;
        const ThemeTokens &dark = darkTheme().tokens;
        QTest::newRow("found with its lot") << false << false << false << "found"
                                            << "VRD-001-01"
                                            << "Emulsion cartridge 32 mm · lot B24-001"
                                            << "Found"
                                            << "VRD-001-01" << light.good;
        // The fifteen characters come out in groups of 3, 4, 7 and 1, while the codes of the other
        // rows are shown as they are given. The label's second half comes from the again flag.
        QTest::newRow("a repeat, dark") << true << false << true << "found"
                                        << "ABC1234567890XY"
                                        << ""
                                        << "Found · scanned before"
                                        << "ABC 1234 567890X Y" << dark.good;
        QTest::newRow("kept on the device") << false << false << false << "waiting"
                                            << "VRD-002-07"
                                            << ""
                                            << "Kept on this phone: checked when VORDA is reached"
                                            << "VRD-002-07" << light.pending;
        QTest::newRow("extra, in the light orange") << false << false << false << "extra"
                                                    << "VRD-001-04"
                                                    << ""
                                                    << "Extra: more than the register says"
                                                    << "VRD-001-04" << QColor(0xB8, 0x43, 0x00);
        // Read as rich text this code would show as a bold X with its tags gone. It is also the
        // one row that checks the stacked layout.
        QTest::newRow("markup in a code stays text, stacked") << false << true << false << "unknown"
                                                              << "<b>X</b>"
                                                              << ""
                                                              << "Not a VORDA label of this company"
                                                              << "<b>X</b>" << light.bad;
    }
    void showsTheScanInItsColour()
    {
        QFETCH(bool, dark);
        QFETCH(bool, stacked);
        QFETCH(bool, again);
        QFETCH(QString, result);
        QFETCH(QString, code);
        QFETCH(QString, lot);
        QFETCH(QString, label);
        QFETCH(QString, shownCode);
        QFETCH(QColor, colour);
        // The flag stays on the shared theme from row to row: without this line the row after the
        // dark one would still be dark.
        m_theme.setDark(dark);

        ScanHeard heard;
        heard.again = again;
        heard.code = code;
        heard.result = result;
        // An empty column leaves the field untouched, so the card meets a scan without a lot and
        // not one whose lot is an empty text.
        if (!lot.isEmpty())
            heard.lot = lot;
        KitScene scene(QSize(480, 200));
        QVERIFY2(scene.load(QStringLiteral("import Vorda.Screens\nScanHeardCard { width: 420 }"), false), qPrintable(scene.warnings.join('\n')));
        QQuickItem *card = scene.root;
        // Both properties are set on a finished card, so its bindings have to follow a change and
        // not only the values present at creation.
        card->setProperty("stacked", stacked);
        card->setProperty("heard", QVariant::fromValue(heard));
        scene.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scene.window));

        QCOMPARE(card->objectName(), QStringLiteral("scan-heard"));
        // A border is a grouped property: it reads back as an object, whose own color is then
        // asked for. Border and label must have the same colour.
        QCOMPARE(card->property("border").value<QObject *>()->property("color").value<QColor>(), colour);
        QQuickItem *labelText = testing::findItem(card, QStringLiteral("scan-heard-label"));
        QQuickItem *codeText = testing::findItem(card, QStringLiteral("scan-heard-code"));
        QQuickItem *lotText = testing::findItem(card, QStringLiteral("scan-heard-lot"));
        QCOMPARE(labelText->property("text").toString(), label);
        QCOMPARE(labelText->property("color").value<QColor>(), colour);
        QCOMPARE(codeText->property("text").toString(), shownCode);
        QCOMPARE(codeText->property("textFormat").toInt(), int(Qt::PlainText));
        // The item exists with or without a lot; without one it must be hidden and its text empty.
        QCOMPARE(lotText->isVisible(), !lot.isEmpty());
        QCOMPARE(lotText->property("text").toString(), lot);
        // Side by side the code sits on the label's row; stacked it stands below.
        const qreal codeY = codeText->mapToItem(card, QPointF()).y();
        // Both edges are mapped into the card, so they compare whatever items the texts sit in. On
        // one row the code starts above the label's bottom edge, which makes the comparison below
        // false.
        const qreal labelBottom = labelText->mapToItem(card, QPointF(0, labelText->height())).y();
        QCOMPARE(codeY >= labelBottom, stacked);
        // A lower bound, not the exact height: with a label 20 high the card must ask for at least
        // 44.
        QVERIFY(card->implicitHeight() >= labelText->height() + 24);
        QVERIFY2(scene.warnings.isEmpty(), qPrintable(scene.warnings.join('\n')));
    }
};

// The scene shows a real window, which needs the GUI application that this main creates.
QTEST_MAIN(ScanHeardCardTest)
#include "scan_heard_card_test.moc"
