/*
 * Loads the kit's QML views in real windows and checks their content, layout, clicks and timing.
 * The views read shared state, namely the current theme, the motion setting, the UI hooks and the
 * UI clock, which is set once at the start or reset before each test. Time passes on a test clock
 * moved by hand, so delays can be checked to the millisecond, while the QTRY macros wait for work
 * done by the event loop. A test therefore sets the shared state first, then loads its view, then
 * advances the clock.
 */
#include "kit_scene.h"
#include "platform/clock.h"
#include "shell_fakes.h"
#include "ui/fonts.h"
#include "ui/motion.h"
#include "ui/shell_rules.h"
#include "ui/theme.h"
#include "ui/tooltip.h"
#include "ui/ui_clock.h"
#include "ui/ui_hooks.h"

#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

// Pulls the statically linked QML module into the program; without this reference the linker may
// drop it and the import of Vorda.Ui would fail.
Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)

using namespace vorda;

class KitViewsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(registerFonts().isEmpty());
        // Set once for the whole run; init() then changes the state of these objects but does not
        // replace them.
        Theme::setCurrent(&m_theme);
        UiHooks::registered().access()->setSource(&m_access);
    }
    // Runs before every test and every data row, so nothing a test leaves in the shared objects
    // reaches the next.
    void init()
    {
        m_clock = std::make_unique<TestClock>();
        setUiClock(m_clock.get());
        Motion::registered().setReduced(false);
        m_theme.setDark(false);
        m_access.setAccess(std::nullopt);
        UiHooks::registered().setSplashVariant(1);
        // What tooltips remember of the last hide belongs to no single view, so it has to be
        // cleared apart from the scenes.
        TooltipController::forgetLastHide();
    }
    void cleanup()
    {
        // The clock belongs to this test and is replaced in the next init(), so the UI must not
        // keep pointing at it.
        setUiClock(nullptr);
    }

    // Each view loads without a warning and shows its keys.
    void viewsLoad_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("text") << "VText { objectName: \"t\"; text: \"<b>x</b>\" }" << QStringList { "t" };
        QTest::newRow("chip") << "StateChip { objectName: \"c\"; text: \"ROUTINE\"; colour: Theme.tokens.good }" << QStringList { "c" };
        // A row may open with its own import because load() puts the body straight after its
        // import lines, before any object.
        QTest::newRow("icon gallery") << "import \"qrc:/gallery\"\nIconGallery {}" << QStringList { "icon-audit", "icon-stock" };
        QTest::newRow("mark") << "BrandMark { objectName: \"m\"; variant: VordaMarkVariant.Field; size: 40 }" << QStringList { "m" };
        QTest::newRow("empty note") << "EmptyNote { objectName: \"n\"; text: \"Nothing here.\" }" << QStringList { "n" };
        QTest::newRow("buttons") << "Row { VButton { objectName: \"b\"; text: \"Cancel\" } PrimaryButton { objectName: \"p\"; text: \"Start\" } }"
                                 << QStringList { "b", "p" };
        QTest::newRow("splash") << "StartupSplash { width: 600; height: 400 }" << QStringList { "startup-splash", "splash-mark", "splash-slow-note" };
        // The page is a child written inside the overlay, so this row also checks that the overlay
        // keeps its content.
        QTest::newRow("overlay") << "LaunchOverlay { width: 600; height: 400; Rectangle { objectName: \"page\"; anchors.fill: parent } }"
                                 << QStringList { "launch-overlay", "launch-intro", "page" };
        QTest::newRow("tooltip") << "Rectangle { width: 40; height: 40; AppTooltip { message: \"Menu\" } }" << QStringList { "vorda-tooltip" };
    }
    void viewsLoad()
    {
        QFETCH(QString, qml);
        QFETCH(QStringList, keys);
        KitScene scene;
        QVERIFY2(scene.load(qml), qPrintable(scene.warnings.join('\n')));
        for (const QString &key : keys)
            QVERIFY2(scene.find(key), qPrintable(key));
        // Lets queued work run first, so warnings that come after loading are counted as well.
        QCoreApplication::processEvents();
        QVERIFY2(scene.warnings.isEmpty(), qPrintable(scene.warnings.join('\n')));
    }

    void textIsPlainAndStyled()
    {
        KitScene scene;
        // The markup must be shown as typed: read as rich text, it would try to load an image.
        QVERIFY(scene.load("VText { objectName: \"t\"; textStyle: Theme.serif40; text: \"<img src='x'>\" }"));
        QQuickItem *text = scene.find("t");
        QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
        const QFont font = text->property("font").value<QFont>();
        QCOMPARE(font.family(), QStringLiteral("IBM Plex Serif"));
        QCOMPARE(font.pixelSize(), 40);
        QCOMPARE(text->property("lineHeight").toReal(), 48.0);
    }

    void chipNeverWraps()
    {
        KitScene scene;
        // The chip is squeezed to 60 on purpose. It must stay on one line and still report the
        // width its text would like, so a layout can give it more room.
        QVERIFY(scene.load("Item { width: 60; StateChip { objectName: \"c\"; width: 60; text: \"BEFORE AN IMPORT PERMIT\" } }"));
        // value(0) gives null for an empty list, so a chip without children fails the next check
        // instead of crashing.
        auto *label = scene.find("c")->childItems().value(0);
        QVERIFY(label);
        QCOMPARE(label->property("lineCount").toInt(), 1);
        QVERIFY(scene.find("c")->implicitWidth() > 150);
    }

    void galleryHoldsTheSixteenInOrder()
    {
        KitScene scene;
        QVERIFY(scene.load("import \"qrc:/gallery\"\nIconGallery { objectName: \"g\" }"));
        QQuickItem *row = scene.find("g");
        QStringList names;
        for (QQuickItem *child : row->childItems()) {
            // Children without a name are not icons; a Repeater, for one, is an item in its parent
            // too. From the others mid(5) cuts "icon-", so "icon-audit" becomes "audit".
            if (!child->objectName().isEmpty())
                names << child->objectName().mid(5);
        }
        QCOMPARE(names.size(), 16);
        QCOMPARE(names.first(), QStringLiteral("audit"));
        QCOMPARE(names.last(), QStringLiteral("stock"));
        // Sixteen icons of 20 each with no gaps give 320.
        QCOMPARE(row->width(), 16 * 20.0);
    }

    void splashShowsItsNoteAfterFourSeconds()
    {
        // With reduced motion the note's opacity jumps, so it can be compared with exactly 0 and 1
        // right after the clock moves.
        Motion::registered().setReduced(true);
        KitScene scene;
        QVERIFY(scene.load("StartupSplash { width: 600; height: 400 }"));
        QQuickItem *note = scene.find("splash-slow-note");
        QCOMPARE(note->opacity(), 0.0);
        // One millisecond before the limit the note must still be hidden; the next one shows it.
        m_clock->advance(kSplashSlowMs - 1);
        QCOMPARE(note->opacity(), 0.0);
        m_clock->advance(1);
        QCOMPARE(note->opacity(), 1.0);
        // This is the variant that init() put into the hooks.
        QCOMPARE(scene.find("splash-mark")->property("variant").toInt(), 1);
        QVERIFY(!scene.find("splash-sign-out")->isVisible());
    }

    void refusedUserCanSignOut()
    {
        // The refusal is in place before the splash loads, so it is there from the first binding
        // on.
        m_access.setAccess(refusalOf(QStringLiteral("Not part of an Explosives Section"), QStringLiteral("Your section's admin invites you by email.")));
        QSignalSpy signOut(&UiHooks::registered(), &UiHooks::signOutRequested);
        KitScene scene;
        QVERIFY(scene.load("StartupSplash { width: 600; height: 500 }"));
        QCOMPARE(scene.find("splash-refusal-title")->property("text").toString(), QStringLiteral("Not part of an Explosives Section"));
        // A refused user is not waiting for anything, so the note about a slow start must stay
        // away.
        QVERIFY(!scene.find("splash-slow-note")->isVisible());
        QQuickItem *button = scene.find("splash-sign-out");
        QVERIFY(button->isVisible());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(button).toPoint());
        QCOMPARE(signOut.count(), 1);
    }

    // The probe point (300, 176) is the middle of the tile: half of 600 across and 0.44 of 400
    // down, the same share that launch_intro_test.cpp expects. The clock stands still until it is
    // advanced, so the intro can't move on while the first picture is awaited.
    void overlayHoldsClicksUntilTheIntroIsDone()
    {
        KitScene scene(QSize(600, 400));
        QVERIFY(scene.load("LaunchOverlay { width: 600; height: 400; MouseArea { objectName: \"page\"; anchors.fill: parent; property int clicks: 0; "
                           "onClicked: clicks++ } }"));
        QQuickItem *page = scene.find("page");
        // The first picture is the page background with no tile yet.
        QTRY_COMPARE(scene.pixelAt(QPoint(300, 176)), m_theme.pageBackground());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPoint(300, 300));
        QCOMPARE(page->property("clicks").toInt(), 0);
        m_clock->advance(820); // the intro completes; the fade begins
        // Clicks must pass as soon as the fade begins, not when the overlay is gone.
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPoint(300, 300));
        QCOMPARE(page->property("clicks").toInt(), 1);
        // The test clock is not advanced again, so the fade and the removal must not depend on it.
        QTRY_VERIFY(!scene.find("launch-overlay"));
    }

    void overlayWithReducedMotionGoesAtOnce()
    {
        Motion::registered().setReduced(true);
        KitScene scene(QSize(600, 400));
        QVERIFY(scene.load("LaunchOverlay { width: 600; height: 400; Item { objectName: \"page\" } }"));
        // No time is added on the test clock: the overlay must leave without the intro's 820 ms.
        QTRY_VERIFY(!scene.find("launch-overlay"));
        QVERIFY(scene.find("page"));
    }

    void tooltipShowsBelowItsAnchor()
    {
        Motion::registered().setReduced(true);
        KitScene scene(QSize(400, 300));
        // The lower MouseArea starts at the anchor's bottom edge, so the bubble will lie over it.
        // That is what makes the click check further down meaningful.
        QVERIFY(scene.load("Item { anchors.fill: parent; Rectangle { objectName: \"anchor\"; x: 100; y: 50; width: 40; height: 40; "
                           "AppTooltip { message: \"Notifications\" } } MouseArea { objectName: \"below\"; x: 0; y: 90; width: 400; height: 210; "
                           "property int clicks: 0; onClicked: clicks++ } }"));
        QQuickItem *bubble = scene.find("vorda-tooltip");
        QVERIFY(!bubble->isVisible());
        // The middle of the anchor, which covers 100 to 140 across and 50 to 90 down.
        QTest::mouseMove(&scene.window, QPoint(120, 70));
        m_clock->advance(499);
        QVERIFY(!bubble->isVisible());
        m_clock->advance(1);
        QTRY_VERIFY(bubble->isVisible());
        // The anchor ends at 50 + 40 = 90 and the bubble keeps a gap of 4. Across, both are
        // centred on 100 + 20 = 120.
        QCOMPARE(bubble->y(), 94.0);
        QCOMPARE(bubble->x() + bubble->width() / 2, 120.0);
        QCOMPARE(scene.find("vorda-tooltip-text")->property("text").toString(), QStringLiteral("Notifications"));
        // The bubble takes no clicks: the view below gets them.
        QQuickItem *below = scene.find("below");
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(bubble).toPoint());
        QCOMPARE(below->property("clicks").toInt(), 1);
        // This point is outside the anchor, which must hide the bubble again.
        QTest::mouseMove(&scene.window, QPoint(300, 250));
        QTRY_VERIFY(!bubble->isVisible());
    }

    void longTooltipWrapsAt280()
    {
        Motion::registered().setReduced(true);
        KitScene scene(QSize(800, 300));
        QVERIFY(scene.load("Item { anchors.fill: parent; Rectangle { x: 300; y: 20; width: 40; height: 40; AppTooltip { id: tip; message: "
                           "\"Near the window's edge the bubble moves in and its arrow keeps pointing at the view it explains\" } } "
                           "function show() { tip.showBriefly() } }"));
        // An id can't be reached from C++, so the root item offers a function that calls the
        // tooltip. It shows without a pointer and without the 500 ms wait.
        QMetaObject::invokeMethod(scene.root, "show");
        QQuickItem *bubble = scene.find("vorda-tooltip");
        QTRY_VERIFY(bubble->isVisible());
        // The text may take 280; the remaining 18 leave room for the bubble's padding. The lower
        // limit catches a bubble that wraps far too early.
        QVERIFY2(bubble->width() <= 298 && bubble->width() > 250, qPrintable(QString::number(bubble->width())));
        QVERIFY(scene.find("vorda-tooltip-text")->property("lineCount").toInt() >= 2);
    }

    void darkThemeRecolours()
    {
        KitScene scene(QSize(200, 100));
        QVERIFY(scene.load("StartupSplash { width: 200; height: 100 }"));
        // A corner pixel shows the plain background, clear of the mark and the texts in the
        // middle.
        QTRY_COMPARE(scene.pixelAt(QPoint(5, 5)), QColor(QStringLiteral("#F6F3EC")));
        // The view is not loaded again, so the new colour must arrive through its bindings.
        m_theme.setDark(true);
        QTRY_COMPARE(scene.pixelAt(QPoint(5, 5)), QColor(QStringLiteral("#0E0B16")));
    }

private:
    // The theme and the access source are handed out by address, so they are members, which
    // outlive the scenes created inside the tests.
    Theme m_theme { nullptr };
    std::unique_ptr<TestClock> m_clock;
    FakeAccess m_access;
};

QTEST_MAIN(KitViewsTest)
#include "kit_views_test.moc"
