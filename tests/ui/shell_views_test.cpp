#include "kit_scene.h"
#include "shell_fakes.h"
#include "ui/fonts.h"
#include "ui/motion.h"
#include "ui/theme.h"
#include "ui/ui_clock.h"
#include "ui/ui_hooks.h"

#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)

using namespace vorda;

namespace {
const QStringList kAllKeys { "qel.inspect", "qel.licences_all", "qel.licences_own", "qel.people", "qel.settings" };

QString shellAt(const QString &route)
{
    return QStringLiteral("ShellPage { anchors.fill: parent; route: \"%1\"; VText { objectName: \"body\"; text: \"Body\" } }").arg(route);
}
} // namespace

class ShellViewsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFonts();
        Theme::setCurrent(&m_theme);
        Motion::instance()->setReduced(true);
        setUiClock(&m_clock);
    }
    void init()
    {
        m_navigator.calls.clear();
        m_window.calls.clear();
        m_window.failWith.clear();
        m_window.setMaximised(false);
        UiHooks *hooks = UiHooks::instance();
        hooks->setNavigator(&m_navigator);
        hooks->setWindow(&m_window);
        hooks->setUpdates(nullptr);
        hooks->setThemeModes(nullptr);
        hooks->access()->setGranted(accessWith(kAllKeys));
    }

    void splashWhileAccessIsUnknownOrRefused_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("unknown") << false;
        QTest::newRow("refused") << true;
    }
    void splashWhileAccessIsUnknownOrRefused()
    {
        QFETCH(bool, refused);
        if (refused)
            UiHooks::instance()->access()->setRefusal(QStringLiteral("Not part of an Explosives Section"), QStringLiteral("Ask your admin."));
        else
            UiHooks::instance()->access()->clear();
        KitScene scene;
        QVERIFY(scene.load(shellAt("/today")));
        QVERIFY(scene.find("startup-splash"));
        QVERIFY(!scene.find("sidebar-who"));
        QVERIFY(!scene.find("app-bar"));
        QVERIFY(!scene.find("body")->isVisible());
        QCOMPARE(scene.find("splash-sign-out")->isVisible(), refused);
        // The access arrives: the same page now shows the shell around its body.
        UiHooks::instance()->access()->setGranted(accessWith(kAllKeys));
        QTRY_VERIFY(scene.find("sidebar-who"));
        QVERIFY(scene.find("body")->isVisible());
        // Signed out and back: the page's own children survive the splash.
        UiHooks::instance()->access()->clear();
        QTRY_VERIFY(!scene.find("sidebar-who"));
        QVERIFY(!scene.find("body")->isVisible());
        UiHooks::instance()->access()->setGranted(accessWith(kAllKeys));
        QTRY_VERIFY(scene.find("sidebar-who"));
        QVERIFY(scene.find("body")->isVisible());
        QVERIFY2(scene.warnings.isEmpty(), qPrintable(scene.warnings.join('\n')));
    }

    void entriesFollowPermissions_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("none") << QStringList {} << QStringList { "audit" };
        QTest::newRow("own licences") << QStringList { "qel.licences_own" } << QStringList { "audit", "magazines" };
        QTest::newRow("all licences") << QStringList { "qel.licences_all" } << QStringList { "audit", "receive", "magazines" };
        QTest::newRow("all") << kAllKeys << QStringList { "audit", "receive", "magazines", "people", "company" };
    }
    void entriesFollowPermissions()
    {
        QFETCH(QStringList, permissions);
        QFETCH(QStringList, shown);
        UiHooks::instance()->access()->setGranted(accessWith(permissions));
        KitScene scene(QSize(1000, 700));
        QVERIFY(scene.load(shellAt("/today")));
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

    void sidebarOpensOtherEntriesOnly()
    {
        KitScene scene(QSize(1000, 700));
        QVERIFY(scene.load(shellAt("/today")));
        QVERIFY(scene.find("sidebar-audit")->property("selected").toBool());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("sidebar-audit")).toPoint());
        QVERIFY(m_navigator.calls.isEmpty());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("sidebar-magazines")).toPoint());
        QCOMPARE(m_navigator.calls, QStringList { "replaceAll /licences" });
    }

    void inspectionPagesMarkInspections()
    {
        KitScene scene(QSize(1000, 700));
        QVERIFY(scene.load(shellAt("/inspections")));
        QVERIFY(scene.find("sidebar-receive")->property("selected").toBool());
        QVERIFY(!scene.find("sidebar-audit")->property("selected").toBool());
    }

    void forbiddenPageGoesToToday()
    {
        UiHooks::instance()->access()->setGranted(accessWith({ "qel.inspect" }));
        KitScene scene(QSize(1000, 700));
        QVERIFY(scene.load(shellAt("/people")));
        QTRY_COMPARE(m_navigator.calls, QStringList { "replaceAll /today" });
    }

    void drawerClosesThenNavigates()
    {
        KitScene scene(QSize(500, 700));
        QVERIFY(scene.load(shellAt("/today")));
        QQuickItem *drawer = scene.find("shell-drawer");
        QVERIFY(!drawer->parentItem()->property("open").toBool());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("shell-menu")).toPoint());
        QVERIFY(drawer->parentItem()->property("open").toBool());
        QVERIFY(scene.find("drawer-divider")->isVisible());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("drawer-audit")).toPoint());
        QVERIFY(!drawer->parentItem()->property("open").toBool());
        QCoreApplication::processEvents();
        QVERIFY(m_navigator.calls.isEmpty());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("shell-menu")).toPoint());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("drawer-people")).toPoint());
        QTRY_COMPARE(m_navigator.calls, QStringList { "replaceAll /people" });
    }

    void drawerHasNoDividerWithoutBottomEntries()
    {
        UiHooks::instance()->access()->setGranted(accessWith({ "qel.inspect" }));
        KitScene scene(QSize(500, 700));
        QVERIFY(scene.load(shellAt("/today")));
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("shell-menu")).toPoint());
        QVERIFY(!scene.find("drawer-divider")->isVisible());
    }

    void personMenuSignsOut()
    {
        QSignalSpy signOut(UiHooks::instance(), &UiHooks::signOutRequested);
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

    void themeRowsAskForAnotherMode()
    {
        ThemeModes modes;
        modes.setMode(QStringLiteral("light"));
        UiHooks::instance()->setThemeModes(&modes);
        QSignalSpy asked(&modes, &ThemeModes::modeRequested);
        KitScene scene(QSize(1000, 700));
        QVERIFY(scene.load(shellAt("/today")));
        auto open = [&] {
            QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("app-bar-person")).toPoint());
        };
        open();
        QVERIFY(scene.find("app-bar-theme-light")->property("checked").toBool());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("app-bar-theme-light")).toPoint());
        QCOMPARE(asked.count(), 0);
        open();
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("app-bar-theme-dark")).toPoint());
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().first().toString(), QStringLiteral("dark"));
        UiHooks::instance()->setThemeModes(nullptr);
    }

    void companySwitcherAndItsShortcut()
    {
        const QVariantList places { QVariantMap { { "id", "p1" }, { "name", "North" }, { "role", "Inspector" } },
            QVariantMap { { "id", "p2" }, { "name", "Port" }, { "role", "Viewer" } } };
        UiHooks::instance()->access()->setGranted(accessWith(kAllKeys, places));
        QSignalSpy switched(UiHooks::instance(), &UiHooks::switchCompanyRequested);
        KitScene scene(QSize(500, 700));
        QVERIFY(scene.load(shellAt("/today")));
        QVERIFY(scene.find("app-bar-switch"));
        QVERIFY(!scene.find("app-bar-switch-p2")->isVisible());
        QTest::keyClick(&scene.window, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!scene.find("app-bar-switch-p2")->isVisible());
        QTest::keyClick(&scene.window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(scene.find("app-bar-switch-p2")->isVisible());
        QVERIFY(scene.find("app-bar-switch-p1")->property("checked").toBool());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("app-bar-switch-p1")).toPoint());
        QCOMPARE(switched.count(), 0);
        QTest::keyClick(&scene.window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("app-bar-switch-p2")).toPoint());
        QCOMPARE(switched.count(), 1);
        QCOMPARE(switched.first().first().toString(), QStringLiteral("p2"));
    }

    void bellWithNothingNew()
    {
        KitScene scene(QSize(1000, 700));
        QVERIFY(scene.load(shellAt("/today")));
        QVERIFY(!scene.find("app-bar-turns")->isVisible());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("app-bar-notifications")).toPoint());
        QVERIFY(scene.find("app-bar-nothing-new")->isVisible());
    }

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
        m_window.setMaximised(true); // the system maximised it
        QCOMPARE(middle->property("label").toString(), QStringLiteral("Restore"));
        click("caption-close");
        QCOMPARE(m_window.calls, (QStringList { "minimise", "maximise", "restore", "close" }));
    }

    void closeTurnsRedUnderThePointer()
    {
        KitScene scene(QSize(800, 300));
        QVERIFY(scene.load("TitleBar { width: 800 }"));
        QQuickItem *close = scene.find("caption-close");
        const QPoint corner = close->mapToScene(QPointF(3, 3)).toPoint();
        QTest::mouseMove(&scene.window, QPoint(400, 200)); // a move to the same spot as before is dropped
        QTest::mouseMove(&scene.window, scene.centreOf(close).toPoint());
        QTRY_VERIFY(close->property("hovered").toBool());
        QTRY_COMPARE(scene.pixelAt(corner), QColor(QStringLiteral("#C42B1C")));
        QQuickItem *minimise = scene.find("caption-minimise");
        QTest::mouseMove(&scene.window, scene.centreOf(minimise).toPoint());
        QTRY_COMPARE(scene.pixelAt(minimise->mapToScene(QPointF(3, 3)).toPoint()), m_theme.raisedSurface());
        QTRY_COMPARE(scene.pixelAt(corner), m_theme.pageBackground());
    }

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
        m_window.setMaximised(true);
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPoint(2, 150));
        QCOMPARE(m_window.calls.size(), 2);
    }

    void updateStripOnlyWhenReady()
    {
        KitScene scene(QSize(800, 300));
        QVERIFY(scene.load("UpdateStrip { width: 800 }"));
        QQuickItem *strip = scene.find("update-strip");
        QVERIFY(!strip->isVisible());
        QCOMPARE(strip->height(), 0.0);
        UpdateState updates;
        UiHooks::instance()->setUpdates(&updates);
        QVERIFY(!strip->isVisible());
        updates.setVersion(QStringLiteral("1.4.0"));
        updates.setReady(true);
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->height(), 32.0);
        QVERIFY(scene.find("update-text")->property("text").toString().startsWith("VORDA 1.4.0 is ready."));
        QSignalSpy applied(&updates, &UpdateState::applyRequested);
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("update-install")).toPoint());
        QCOMPARE(applied.count(), 1);
        updates.setApplying(true);
        QVERIFY(scene.find("update-progress")->isVisible());
        QVERIFY(!scene.find("update-install")->isVisible());
        UiHooks::instance()->setUpdates(nullptr);
        QVERIFY(!strip->isVisible());
    }

    void tabStripSelects()
    {
        KitScene scene(QSize(800, 200));
        QVERIFY(
            scene.load("TabStrip { id: strip; width: 800; property var picked: []; selected: \"open\"; "
                       "tabs: [{key: \"open\", label: \"Open\", count: 12}, {key: \"signed\", label: \"Signed\", count: 0}, {key: \"all\", label: \"All\"}]; "
                       "onSelect: key => picked = picked.concat([key]) }"));
        QVERIFY(scene.find("tab-badge-open")->isVisible());
        QVERIFY(!scene.find("tab-badge-signed")->isVisible());
        QVERIFY(!scene.find("tab-badge-all")->isVisible());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("tab-open")).toPoint());
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(scene.find("tab-all")).toPoint());
        QCOMPARE(scene.root->property("picked").toStringList(), (QStringList { "open", "all" }));
    }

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
        KitScene scene(QSize(1200, 400));
        QVERIFY(scene.load(QStringLiteral("PageHeader { width: %1; kicker: \"SETTINGS\"; title: \"The section\"; description: \"A long text.\"; "
                                          "actions: PrimaryButton { objectName: \"act\"; text: \"Save\" } }")
                               .arg(width)));
        QQuickItem *title = scene.find("page-header-title");
        QCOMPARE(title->property("font").value<QFont>().pixelSize(), titleSize);
        QQuickItem *act = scene.find("act");
        QQuickItem *column = title->parentItem();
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
        QVERIFY(scene.load("PageHeader { width: 1200; kicker: \"K\"; title: \"T\"; description: \"word \".repeat(80) }"));
        QCOMPARE(scene.find("page-header-description")->width(), 760.0);
    }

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
    Theme m_theme { nullptr };
    TestClock m_clock;
    FakeNavigator m_navigator;
    FakeWindow m_window;
};

QTEST_MAIN(ShellViewsTest)
#include "shell_views_test.moc"
