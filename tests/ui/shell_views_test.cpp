/*
 * Drives the shell and several of its QML parts with simulated mouse and key input, and checks
 * what becomes visible and which calls or signals come out. A test loads a piece of QML into a
 * KitScene, looks items up by key, and then reads their properties or the calls that the fakes
 * recorded. The fakes reach the QML through UiHooks, a registered object shared by the whole
 * process, so state set by one test would carry into the next. For that reason init() puts the
 * access, navigator, window and services back to a known start, while theme, motion and clock are
 * installed once for the run.
 */
#include "app/theme_mode_service.h"
#include "app/update_service.h"
#include "await_task.h"
#include "kit_scene.h"
#include "platform/preference_store.h"
#include "platform/vorda_log.h"
#include "shell_fakes.h"
#include "ui/fonts.h"
#include "ui/motion.h"
#include "ui/theme.h"
#include "ui/ui_clock.h"
#include "ui/ui_hooks.h"

#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <tuple>

// A statically linked QML plugin has to be imported by name, or the linker may drop it and its QML
// types would not be found when a scene loads.
Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)

using namespace vorda;
using vorda::testing::awaitTask;

namespace {
// The full set of permissions, granted by init() before each test. Tests about missing permissions
// replace it with a smaller list before they load their scene.
const QStringList kAllKeys { "qel.inspect", "qel.licences_all", "qel.licences_own", "qel.people", "qel.settings" };

// Wraps a page with one child, "body", whose visibility tells whether the shell is showing the
// page's own content. The route goes into the QML text as it is, so it must not contain a double
// quote.
QString shellAt(const QString &route)
{
    return QStringLiteral("ShellPage { anchors.fill: parent; route: \"%1\"; VText { objectName: \"body\"; text: \"Body\" } }").arg(route);
}
} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, with init() before each run.
class ShellViewsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test. The theme, clock and access are handed over as pointers to
    // members, so they stay valid for each scene that a test creates and destroys.
    void initTestCase()
    {
        registerFonts();
        Theme::setCurrent(&m_theme);
        // With reduced motion, tests can read final values such as opacity straight after a load.
        // A test that turns it off must turn it on again itself, because init() does not touch it.
        Motion::registered().setReduced(true);
        setUiClock(&m_clock);
        UiHooks::registered().access()->setSource(&m_access);
    }
    // Clears the recorded calls as well as the state of the fakes, so a test can compare the whole
    // call list and not just its last entry.
    void init()
    {
        m_navigator.calls.clear();
        m_navigator.open.clear();
        m_window.calls.clear();
        m_window.failWith.clear();
        m_window.setMaximised(false);
        m_window.setFullScreen(false);
        UiHooks &hooks = UiHooks::registered();
        hooks.setNavigator(&m_navigator);
        hooks.setWindow(&m_window);
        // The two services are locals of the tests that need them. A failed check returns from a
        // test early, past its own reset at the end, so the hooks are cleared here too.
        hooks.setUpdates(nullptr);
        hooks.setThemeModes(nullptr);
        m_access.setAccess(accessWith(kAllKeys));
    }

    void splashWhileAccessIsUnknownOrRefused_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("unknown") << false;
        QTest::newRow("refused") << true;
    }
    // An empty access means it is not known yet, and a refusal means the user was turned away.
    // Both show the splash, but only the refusal offers the sign-out button, which is why the
    // `refused` column doubles as the expected visibility.
    void splashWhileAccessIsUnknownOrRefused()
    {
        QFETCH(bool, refused);
        if (refused)
            m_access.setAccess(refusalOf(QStringLiteral("Not part of an Explosives Section"), QStringLiteral("Ask your admin.")));
        else
            m_access.setAccess(std::nullopt);
        KitScene scene;
        QVERIFY(scene.load(shellAt("/today")));
        QVERIFY(scene.find("startup-splash"));
        // The two kinds of check differ on purpose: the sidebar's and app bar's items must not
        // exist at all during the splash, while the body exists and is only hidden.
        QVERIFY(!scene.find("sidebar-who"));
        QVERIFY(!scene.find("app-bar"));
        QVERIFY(!scene.find("body")->isVisible());
        QCOMPARE(scene.find("splash-sign-out")->isVisible(), refused);
        // The access arrives: the same page now shows the shell around its body.
        m_access.setAccess(accessWith(kAllKeys));
        // Retried while events are processed, because the shell's items need not exist the moment
        // the access changes. Once they do, the body is checked directly.
        QTRY_VERIFY(scene.find("sidebar-who"));
        QVERIFY(scene.find("body")->isVisible());
        // Signed out and back: the page's own children survive the splash.
        m_access.setAccess(std::nullopt);
        QTRY_VERIFY(!scene.find("sidebar-who"));
        QVERIFY(!scene.find("body")->isVisible());
        m_access.setAccess(accessWith(kAllKeys));
        QTRY_VERIFY(scene.find("sidebar-who"));
        QVERIFY(scene.find("body")->isVisible());
        // Joins the QML warnings into the failure message, so a failed run shows what they were.
        QVERIFY2(scene.warnings.isEmpty(), qPrintable(scene.warnings.join('\n')));
    }

    void entriesFollowPermissions_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QStringList>("shown");
        // Without any permission one entry remains, "audit". "qel.licences_own" adds just
        // "magazines", whereas "qel.licences_all" adds "receive" as well.
        QTest::newRow("none") << QStringList {} << QStringList { "audit" };
        QTest::newRow("own licences") << QStringList { "qel.licences_own" } << QStringList { "audit", "magazines" };
        QTest::newRow("all licences") << QStringList { "qel.licences_all" } << QStringList { "audit", "receive", "magazines" };
        QTest::newRow("all") << kAllKeys << QStringList { "audit", "receive", "magazines", "people", "company" };
    }
    void entriesFollowPermissions()
    {
        QFETCH(QStringList, permissions);
        QFETCH(QStringList, shown);
        m_access.setAccess(accessWith(permissions));
        KitScene scene(QSize(1000, 700));
        QVERIFY(scene.load(shellAt("/today")));
        // Goes through all five entries, not only the expected ones, so an entry that shows up
        // without its permission fails too. With "own licences", for example, "receive" must be
        // absent or hidden.
        for (const QString &icon : QStringList { "audit", "receive", "magazines", "people", "company" }) {
            QQuickItem *entry = scene.find(QStringLiteral("sidebar-") + icon);
            QCOMPARE(entry != nullptr && entry->isVisible(), shown.contains(icon));
        }
        QVERIFY(scene.warnings.isEmpty());
    }

    void layoutByWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        // The two rows sit on either side of the limit: 600 is the narrowest width with a sidebar
        // and 599 the widest with a drawer.
        QTest::newRow("600: sidebar") << 600 << true;
        QTest::newRow("599: drawer") << 599 << false;
    }
    void layoutByWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        KitScene scene(QSize(width, 700));
        QVERIFY(scene.load(shellAt("/today")));
        QCOMPARE(scene.find("sidebar")->isVisible(), wide);
        QCOMPARE(scene.find("shell-menu")->isVisible(), !wide);
        QCOMPARE(scene.find("app-bar-place")->isVisible(), !wide);
        QCOMPARE(scene.find("page-body")->opacity(), 1.0); // no entry animation with reduced motion
    }

    // An entry does nothing only on the page that is open; a page below a list marks the
    // list's entry, and that entry takes the user back to the list.
    void sidebarOpensAllButTheOpenPage_data()
    {
        // `marked` is the route given to the page and decides which entry is selected. `open` is
        // the route the navigator reports as open and decides whether a tap does anything. `entry`
        // is the icon name that ends the item's key.
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("Today on today") << "/today"
                                        << "/today"
                                        << "audit" << QStringList {};
        QTest::newRow("Licences from today") << "/today"
                                             << "/today"
                                             << "magazines" << QStringList { "replaceAll /licences" };
        // The page is marked "/inspections" but the open route is "/inspections/inspection?id=7".
        // The two differ, so the tap must go to the list. In the next row both are "/inspections"
        // and the same tap must do nothing.
        QTest::newRow("Inspections from an inspection") << "/inspections"
                                                        << "/inspections/inspection?id=7"
                                                        << "receive" << QStringList { "replaceAll /inspections" };
        QTest::newRow("Inspections on the list") << "/inspections"
                                                 << "/inspections"
                                                 << "receive" << QStringList {};
        QTest::newRow("People from the invite page") << "/people"
                                                     << "/people/invite"
                                                     << "people" << QStringList { "replaceAll /people" };
        QTest::newRow("People on people") << "/people"
                                          << "/people"
                                          << "people" << QStringList {};
    }
    void sidebarOpensAllButTheOpenPage()
    {
        QFETCH(QString, marked);
        QFETCH(QString, open);
        QFETCH(QString, entry);
        m_navigator.open = open;
        KitScene scene(QSize(1000, 700));
        QVERIFY(scene.load(shellAt(marked)));
        QQuickItem *tapped = scene.find(QStringLiteral("sidebar-") + entry);
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(tapped).toPoint());
        // QTEST compares with the "calls" column of the current row, so that column needs no
        // QFETCH.
        QTEST(m_navigator.calls, "calls");
        // The page's own entry stays the marked one.
        QCOMPARE(tapped->property("selected").toBool(), marked == tapped->property("modelData").toMap().value("route").toString());
    }

    // The inspections route belongs to the "receive" entry. "audit" is checked as well, so that a
    // shell which marks two entries at once fails.
    void inspectionPagesMarkInspections()
    {
        KitScene scene(QSize(1000, 700));
        QVERIFY(scene.load(shellAt("/inspections")));
        QVERIFY(scene.find("sidebar-receive")->property("selected").toBool());
        QVERIFY(!scene.find("sidebar-audit")->property("selected").toBool());
    }

    // With "qel.inspect" alone the people page is not allowed, and the shell itself must replace
    // it with "/today" without any tap. The comparison is retried because the redirect may come
    // after the load has returned.
    void forbiddenPageGoesToToday()
    {
        m_access.setAccess(accessWith({ "qel.inspect" }));
        KitScene scene(QSize(1000, 700));
        QVERIFY(scene.load(shellAt("/people")));
        QTRY_COMPARE(m_navigator.calls, QStringList { "replaceAll /today" });
    }

    // Covers both outcomes of a tap in the drawer: the entry of the open page only closes it,
    // another entry also navigates. The "open" property is on the parent of "shell-drawer", not on
    // that item itself.
    void drawerClosesThenNavigates()
    {
        m_navigator.open = QStringLiteral("/today");
        KitScene scene(QSize(500, 700));
        QVERIFY(scene.load(shellAt("/today")));
        QQuickItem *drawer = scene.find("shell-drawer");
        QVERIFY(!drawer->parentItem()->property("open").toBool());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("shell-menu")).toPoint());
        QVERIFY(drawer->parentItem()->property("open").toBool());
        QVERIFY(scene.find("drawer-divider")->isVisible());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("drawer-audit")).toPoint());
        QVERIFY(!drawer->parentItem()->property("open").toBool());
        // Gives a navigation that was put off until after the closing the chance to arrive.
        // Without this, the empty call list below could pass merely because it was read too early.
        QCoreApplication::processEvents();
        QVERIFY(m_navigator.calls.isEmpty());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("shell-menu")).toPoint());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("drawer-people")).toPoint());
        // Retried because the navigation may follow the closing of the drawer. The list holds one
        // call, which also proves that the earlier tap on "audit" added none.
        QTRY_COMPARE(m_navigator.calls, QStringList { "replaceAll /people" });
    }

    // With "qel.inspect" alone no entries are left below the divider, so it must be hidden. The
    // drawer is opened first, since a divider in a closed drawer would prove nothing.
    void drawerHasNoDividerWithoutBottomEntries()
    {
        m_access.setAccess(accessWith({ "qel.inspect" }));
        KitScene scene(QSize(500, 700));
        QVERIFY(scene.load(shellAt("/today")));
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("shell-menu")).toPoint());
        QVERIFY(!scene.find("drawer-divider")->isVisible());
    }

    // The spy listens on the shared hooks object, because the QML asks for a sign-out there. The
    // row must be hidden before the menu opens and again after the click, so choosing it also
    // closes the menu.
    void personMenuSignsOut()
    {
        QSignalSpy signOut(&UiHooks::registered(), &UiHooks::signOutRequested);
        KitScene scene(QSize(1000, 700));
        QVERIFY(scene.load(shellAt("/today")));
        QVERIFY(!scene.find("app-bar-sign-out")->isVisible());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("app-bar-person")).toPoint());
        QQuickItem *row = scene.find("app-bar-sign-out");
        QVERIFY(row->isVisible());
        QCOMPARE(scene.find("app-bar-name")->property("text").toString(), QStringLiteral("Ana Kovač"));
        QVERIFY(!scene.find("app-bar-theme-light")); // no theme service, no theme rows
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(row).toPoint());
        QCOMPARE(signOut.count(), 1);
        QVERIFY(!row->isVisible());
    }

    // The service and its store are declared before the scene, so they are destroyed after it, and
    // the QML never outlives the service it is bound to.
    void themeRowsAskForAnotherMode()
    {
        MemoryPreferenceStore preferences;
        ThemeModeService modes(preferences);
        // Sets the starting mode and waits for it before the spy exists, so the counts below cover
        // only what the clicks cause.
        awaitTask(modes.setThemeMode(ThemeModeService::ThemeMode::light));
        UiHooks::registered().setThemeModes(&modes);
        QSignalSpy asked(&modes, &ThemeModeService::themeModeChanged);
        KitScene scene(QSize(1000, 700));
        QVERIFY(scene.load(shellAt("/today")));
        auto open = [&] {
            QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("app-bar-person")).toPoint());
        };
        open();
        QVERIFY(scene.find("app-bar-theme-light")->property("checked").toBool());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("app-bar-theme-light")).toPoint());
        // Picking the mode that is already in use must not announce a change. The count is
        // therefore still 0 here and becomes 1 only after the click on dark.
        QCOMPARE(asked.count(), 0);
        open();
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("app-bar-theme-dark")).toPoint());
        QCOMPARE(asked.count(), 1);
        QCOMPARE(modes.themeMode(), ThemeModeService::ThemeMode::dark);
        // The choice must reach the store as well as the service. It is read back as text right
        // after the click, without waiting.
        QCOMPARE(preferences.read(ThemeModeService::preferenceKey), std::optional(QStringLiteral("dark")));
        open();
        QVERIFY(scene.find("app-bar-theme-dark")->property("checked").toBool());
        QVERIFY(!scene.find("app-bar-theme-light")->property("checked").toBool());
        // Detaches the service while it still exists, because it is a local that goes away when
        // the function returns.
        UiHooks::registered().setThemeModes(nullptr);
    }

    void companySwitcherAndItsShortcut()
    {
        // Two places are needed for a choice. "p1" is the current one, as its checked row shows
        // further down.
        m_access.setAccess(accessWith(kAllKeys, { placeOf("p1", "North", "Inspector"), placeOf("p2", "Port", "Viewer") }));
        QSignalSpy switched(&UiHooks::registered(), &UiHooks::switchCompanyRequested);
        KitScene scene(QSize(500, 700));
        QVERIFY(scene.load(shellAt("/today")));
        QVERIFY(scene.find("app-bar-switch"));
        QVERIFY(!scene.find("app-bar-switch-p2")->isVisible());
        // Ctrl+S alone must leave the menu closed. Only together with Shift does it open, so the
        // first key press guards against a shortcut that ignores the missing modifier.
        QTest::keyClick(&scene.window, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!scene.find("app-bar-switch-p2")->isVisible());
        QTest::keyClick(&scene.window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(scene.find("app-bar-switch-p2")->isVisible());
        QVERIFY(scene.find("app-bar-switch-p1")->property("checked").toBool());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("app-bar-switch-p1")).toPoint());
        // Choosing the company already in use requests nothing. The menu is then opened again for
        // "p2", which must give exactly one request carrying that id.
        QCOMPARE(switched.count(), 0);
        QTest::keyClick(&scene.window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("app-bar-switch-p2")).toPoint());
        QCOMPARE(switched.count(), 1);
        QCOMPARE(switched.first().first().toString(), QStringLiteral("p2"));
    }

    // Covers the bell's empty case: no "app-bar-turns" item is visible beside it, and a click
    // still opens something, namely the text that nothing is new.
    void bellWithNothingNew()
    {
        KitScene scene(QSize(1000, 700));
        QVERIFY(scene.load(shellAt("/today")));
        QVERIFY(!scene.find("app-bar-turns")->isVisible());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("app-bar-notifications")).toPoint());
        QVERIFY(scene.find("app-bar-nothing-new")->isVisible());
    }

    // The middle button has two roles and takes its label from the window's state, not from its
    // own clicks. That is why the label is checked after a click and again after a change from
    // outside.
    void captionButtonsDriveTheWindow()
    {
        KitScene scene(QSize(800, 300));
        QVERIFY(scene.load("TitleBar { width: 800 }"));
        auto click = [&](const char *key) {
            QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find(key)).toPoint());
        };
        click("caption-minimise");
        QQuickItem *middle = scene.find("caption-maximise");
        QCOMPARE(middle->property("label").toString(), QStringLiteral("Maximise"));
        click("caption-maximise");
        QCOMPARE(middle->property("label").toString(), QStringLiteral("Restore"));
        QCOMPARE(middle->property("iconSize").toReal(), 12.0);
        click("caption-maximise");
        // Changes the state without a click. The label must follow, yet no call may be recorded,
        // so the final list has one "maximise" and one "restore".
        m_window.setMaximised(true); // the system maximised it
        QCOMPARE(middle->property("label").toString(), QStringLiteral("Restore"));
        click("caption-close");
        QCOMPARE(m_window.calls, (QStringList { "minimise", "maximise", "restore", "close" }));
    }

    // The title bar's move area and the launch intro are the same drag area.
    void dragAreaMovesAndMaximises_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QString>("failWith");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("log");
        const QString bar = QStringLiteral("TitleBar { width: 800 }");
        const QString intro = QStringLiteral("LaunchOverlay { width: 800; height: 300 }");
        // Crosses the two components with seven gestures, which gives 14 rows. The name is put in
        // front of each row's title so that a failure tells which component it came from.
        for (const auto &[name, qml, key] : { std::tuple { "title bar", bar, "title-bar-move" }, std::tuple { "intro", intro, "launch-overlay-move" } }) {
            QTest::addRow("%s: a drag moves the window once", name)
                << qml << key << "drag" << false << false << "" << QStringList { "startMove" } << QStringList {};
            QTest::addRow("%s: a twitch is no drag", name) << qml << key << "twitch" << false << false << "" << QStringList {} << QStringList {};
            QTest::addRow("%s: full screen stays put", name) << qml << key << "drag" << true << false << "" << QStringList {} << QStringList {};
            QTest::addRow("%s: a double click maximises", name)
                << qml << key << "double click" << false << false << "" << QStringList { "maximise" } << QStringList {};
            QTest::addRow("%s: a double click restores", name)
                << qml << key << "double click" << false << true << "" << QStringList { "restore" } << QStringList {};
            // A failing window still records the call, so the expected list is the same as in the
            // successful row. What differs is the log line, built from the action and the error
            // text: "window Move: boom".
            QTest::addRow("%s: a failed move is logged", name)
                << qml << key << "drag" << false << false << "boom" << QStringList { "startMove" } << QStringList { "window Move: boom" };
            QTest::addRow("%s: a failed maximise is logged", name)
                << qml << key << "double click" << false << false << "boom" << QStringList { "maximise" } << QStringList { "window Maximise: boom" };
        }
    }
    void dragAreaMovesAndMaximises()
    {
        QFETCH(QString, qml);
        QFETCH(QString, key);
        QFETCH(QString, gesture);
        QFETCH(bool, fullScreen);
        QFETCH(bool, maximised);
        QFETCH(QString, failWith);
        Motion::registered().setReduced(false); // the intro stays over the page while the clock stands
        m_window.setFullScreen(fullScreen);
        m_window.setMaximised(maximised);
        m_window.failWith = failWith;
        KitScene scene(QSize(800, 300));
        QVERIFY(scene.load(qml));
        QQuickItem *area = scene.find(key);
        QVERIFY(area);
        // The point is taken inside the area and mapped to the scene, because the mouse events
        // below expect window coordinates.
        const QPoint at = area->mapToScene(QPointF(40, 16)).toPoint();
        // Starts after the scene has loaded, so only lines logged from here on are compared.
        LogCapture log;
        if (gesture == QLatin1String("double click")) {
            QTest::mouseDClick(&scene.window, Qt::LeftButton, {}, at);
        } else {
            // A drag moves to 30 and then 60 pixels from the press, a twitch to 3 and then 6. The
            // second move of a drag must not start another window move, hence a single "startMove"
            // in the table.
            const int step = gesture == QLatin1String("drag") ? 30 : 3;
            QTest::mousePress(&scene.window, Qt::LeftButton, {}, at);
            QTest::mouseMove(&scene.window, at + QPoint(step, 0));
            QTest::mouseMove(&scene.window, at + QPoint(2 * step, 0));
            QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, at + QPoint(2 * step, 0));
        }
        // Restored before the comparisons, because a failed QTEST returns at once and would leave
        // motion switched on for the tests that follow.
        Motion::registered().setReduced(true);
        QTEST(m_window.calls, "calls");
        QTEST(log.lines(), "log");
    }

    void closeTurnsRedUnderThePointer()
    {
        KitScene scene(QSize(800, 300));
        QVERIFY(scene.load("TitleBar { width: 800 }"));
        QQuickItem *close = scene.find("caption-close");
        // Samples 3 pixels in from the button's corner, away from the icon in its middle, so the
        // pixel shows the background colour.
        const QPoint corner = close->mapToScene(QPointF(3, 3)).toPoint();
        QTest::mouseMove(&scene.window, QPoint(400, 200)); // a move to the same spot as before is dropped
        QTest::mouseMove(&scene.window, scene.centreOf(close).toPoint());
        QTRY_VERIFY(close->property("hovered").toBool());
        // Retried, because the hover state and the newly drawn colour do not have to arrive in the
        // same step.
        QTRY_COMPARE(scene.pixelAt(corner), QColor(QStringLiteral("#C42B1C")));
        QQuickItem *minimise = scene.find("caption-minimise");
        QTest::mouseMove(&scene.window, scene.centreOf(minimise).toPoint());
        // The neighbouring button gets the ordinary hover colour, so the red belongs to the close
        // button alone. The last check proves that the red goes away once the pointer has left.
        QTRY_COMPARE(scene.pixelAt(minimise->mapToScene(QPointF(3, 3)).toPoint()), m_theme.raisedSurface());
        QTRY_COMPARE(scene.pixelAt(corner), m_theme.pageBackground());
    }

    // In a window of 400 by 300, the point (2, 150) is on the left edge and (398, 298) in the
    // bottom right corner. The corner must pass both edges in one call: LeftEdge is 2, and
    // BottomEdge | RightEdge is 8 + 4 = 12.
    void edgesResizeTheFramelessWindow()
    {
        KitScene scene(QSize(400, 300));
        QVERIFY(scene.load("ResizeEdges { width: 400; height: 300 }"));
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPoint(2, 150));
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPoint(398, 298));
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPoint(200, 150)); // the middle is not a grip
        QCOMPARE(m_window.calls,
            (QStringList {
                QStringLiteral("startResize %1").arg(int(Qt::LeftEdge)), QStringLiteral("startResize %1").arg(int(Qt::BottomEdge | Qt::RightEdge)) }));
        // A maximised window must not be resized, so the same click on the left edge adds nothing
        // and the list still has two calls.
        m_window.setMaximised(true);
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPoint(2, 150));
        QCOMPARE(m_window.calls.size(), 2);
    }

    void updateStripShowsTheServicesState()
    {
        KitScene scene(QSize(800, 300));
        QVERIFY(scene.load("UpdateStrip { width: 800 }"));
        QQuickItem *strip = scene.find("update-strip");
        QVERIFY(!strip->isVisible());
        // A hidden strip must also have no height, or it would leave a gap in the layout.
        QCOMPARE(strip->height(), 0.0);
        // The framework and the service share the test's clock. Applying takes 1000 ms of that
        // clock and ends in an error, so the test decides when the installation fails.
        auto framework = std::make_shared<FakeUpdateFramework>(m_clock);
        framework->applyMs = 1000;
        framework->applyError = QStringLiteral("boom");
        UpdateService updates(DesktopUpdates { true, QStringLiteral("1.3.0"), framework }, m_clock);
        UiHooks::registered().setUpdates(&updates);
        QVERIFY(!strip->isVisible()); // nothing ready yet
        // Set only after the service is attached, so the strip could first be checked with a
        // service that has nothing to offer.
        framework->found = QStringLiteral("1.4.0");
        awaitTask(updates.checkForUpdate());
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->height(), 32.0);
        QVERIFY(scene.find("update-text")->property("text").toString().startsWith("VORDA 1.4.0 is ready."));
        // Install: the ring while it applies, then the failure with the button again.
        LogCapture log;
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("update-install")).toPoint());
        // Time stands still until the clock is advanced, so the progress state lasts as long as
        // the checks need it.
        QTRY_VERIFY(scene.find("update-progress")->isVisible());
        QVERIFY(!scene.find("update-install")->isVisible());
        QCOMPARE(scene.find("update-text")->property("text").toString(), QStringLiteral("Downloading the update. VORDA restarts when it is done."));
        // Exactly the time set in `applyMs`. The attempt now ends with its error, and the install
        // button returns so that the user can try again.
        m_clock.advance(1000);
        QTRY_VERIFY(scene.find("update-install")->isVisible());
        QCOMPARE(scene.find("update-text")->property("text").toString(), UpdateService::applyFailedMessage);
        QCOMPARE(framework->applies, 1);
        // The service is declared after the scene and is therefore destroyed first, so it must be
        // detached while both exist. The strip also has to hide when it has no service.
        UiHooks::registered().setUpdates(nullptr);
        QVERIFY(!strip->isVisible());
    }

    void tabStripSelects()
    {
        KitScene scene(QSize(800, 200));
        // The three tabs cover the badge's cases: a count of 12 shows it, while a count of 0 and
        // no count at all both hide it. `picked` gathers the selected keys in order.
        QVERIFY(
            scene.load("TabStrip { id: strip; width: 800; property var picked: []; selected: \"open\"; "
                       "tabs: [{key: \"open\", label: \"Open\", count: 12}, {key: \"signed\", label: \"Signed\", count: 0}, {key: \"all\", label: \"All\"}]; "
                       "onSelect: key => picked = picked.concat([key]) }"));
        QVERIFY(scene.find("tab-badge-open")->isVisible());
        QVERIFY(!scene.find("tab-badge-signed")->isVisible());
        QVERIFY(!scene.find("tab-badge-all")->isVisible());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("tab-open")).toPoint());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("tab-all")).toPoint());
        // "open" is already the selected tab, yet a tap on it is reported too, so the list holds
        // both keys.
        QCOMPARE(scene.root->property("picked").toStringList(), (QStringList { "open", "all" }));
    }

    // A badge's count that changes between press and release keeps the tab and the tap.
    void aTabKeepsItsTapThroughACountChange()
    {
        KitScene scene(QSize(800, 200));
        QVERIFY(scene.load("TabStrip { id: strip; width: 800; property var picked: []; selected: \"open\"; "
                           "tabs: [{key: \"open\", label: \"Open\", count: 12}, {key: \"signed\", label: \"Signed\"}]; "
                           "onSelect: key => picked = picked.concat([key]) }"));
        QQuickItem *signedTab = scene.find("tab-signed");
        QVERIFY(signedTab);
        const QPoint at = scene.centreOf(signedTab).toPoint();
        QTest::mousePress(&scene.window, Qt::LeftButton, {}, at);
        // Replaces the whole list while the button is held down. Only the count of the other tab
        // changes, from 12 to 13.
        QVERIFY(scene.root->setProperty("tabs",
            QVariantList {
                QVariantMap { { "key", "open" }, { "label", "Open" }, { "count", 13 } }, QVariantMap { { "key", "signed" }, { "label", "Signed" } } }));
        // Compares the item itself, not just its key. If the strip built its tabs anew, the
        // pressed item would be gone and the release would select nothing.
        QCOMPARE(scene.find("tab-signed"), signedTab);
        QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, at);
        QCOMPARE(scene.root->property("picked").toStringList(), QStringList { "signed" });
    }

    // Two limits apply one after the other: from 560 the title grows from 28 to 40 pixels, and
    // from 640 the actions move beside it. Each limit is tested at its value and one below.
    void pageHeaderByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("titleSize");
        QTest::addColumn<bool>("actionsBeside");
        QTest::newRow("559") << 559 << 28 << false;
        QTest::newRow("560") << 560 << 40 << false;
        QTest::newRow("639") << 639 << 40 << false;
        QTest::newRow("640") << 640 << 40 << true;
    }
    void pageHeaderByWidth()
    {
        QFETCH(int, width);
        QFETCH(int, titleSize);
        QFETCH(bool, actionsBeside);
        // The window stays 1200 wide in each row, so the layout has to follow the header's own
        // width and not the window's.
        KitScene scene(QSize(1200, 400));
        QVERIFY(scene.load(QStringLiteral("PageHeader { width: %1; kicker: \"SETTINGS\"; title: \"The section\"; description: \"A long text.\"; "
                                          "actions: PrimaryButton { objectName: \"act\"; text: \"Save\" } }")
                               .arg(width)));
        QQuickItem *title = scene.find("page-header-title");
        QCOMPARE(title->property("font").value<QFont>().pixelSize(), titleSize);
        QQuickItem *act = scene.find("act");
        QQuickItem *column = title->parentItem();
        // Beside the text, the button starts at the top, 20 pixels right of the title's column.
        // Otherwise it is at the left edge, 14 pixels below that column.
        if (actionsBeside) {
            QCOMPARE(act->y(), 0.0);
            QCOMPARE(act->x(), column->width() + 20);
        } else {
            QCOMPARE(act->x(), 0.0);
            QCOMPARE(act->y(), column->height() + 14);
        }
    }

    void descriptionStaysWithin760()
    {
        KitScene scene(QSize(1300, 400));
        // The text is 400 characters long and the header 1200 wide, so there is room for more than
        // 760 and only the limit can hold the description to that width.
        QVERIFY(scene.load("PageHeader { width: 1200; kicker: \"K\"; title: \"T\"; description: \"word \".repeat(80) }"));
        QCOMPARE(scene.find("page-header-description")->width(), 760.0);
    }

    // When both texts are set, the error takes the hint's place. Emptying the error at run time
    // must bring the hint back, so the field cannot decide this only once at creation.
    void labeledFieldShowsErrorOrHint()
    {
        KitScene scene(QSize(400, 300));
        QVERIFY(scene.load("LabeledField { width: 300; label: \"Magazine\"; hint: \"As on its door.\"; error: \"Required.\"; Item { height: 36 } }"));
        QVERIFY(scene.find("field-error")->isVisible());
        QVERIFY(!scene.find("field-hint")->isVisible());
        scene.root->setProperty("error", QString());
        QVERIFY(!scene.find("field-error")->isVisible());
        QVERIFY(scene.find("field-hint")->isVisible());
    }

private:
    // These members live as long as the test object and are shared by all tests. init() leaves the
    // clock alone, so time advanced in one test stays advanced in the next, and tests should rely
    // on steps, not on absolute times.
    Theme m_theme { nullptr };
    TestClock m_clock;
    FakeAccess m_access;
    FakeNavigator m_navigator;
    FakeWindow m_window;
};

// Provides main() with the application object that windows and events need. The include below it
// brings in the meta-object code, which is necessary because a class with Q_OBJECT is defined in a
// .cpp file.
QTEST_MAIN(ShellViewsTest)
#include "shell_views_test.moc"
