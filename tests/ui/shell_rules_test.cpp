#include "platform/vorda_log.h"
#include "shell_fakes.h"
#include "ui/notifications.h"
#include "ui/shell_items.h"
#include "ui/shell_rules.h"
#include "ui/ui_hooks.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

using namespace vorda;

class ShellRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void visibleEntries_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("no key: Today only") << QStringList {} << QStringList { "Today" };
        QTest::newRow("own licences") << QStringList { "qel.licences_own" } << QStringList { "Today", "Licences" };
        QTest::newRow("all licences") << QStringList { "qel.licences_all" } << QStringList { "Today", "Inspections", "Licences" };
        QTest::newRow("inspect only") << QStringList { "qel.inspect" } << QStringList { "Today", "Inspections" };
        QTest::newRow("people and settings") << QStringList { "qel.people", "qel.settings" } << QStringList { "Today", "People", "The section" };
        QTest::newRow("every key, table order") << QStringList { "qel.settings", "qel.people", "qel.licences_all", "qel.inspect", "qel.licences_own" }
                                                << QStringList { "Today", "Inspections", "Licences", "People", "The section" };
    }
    void visibleEntries()
    {
        QFETCH(QStringList, permissions);
        QStringList labels;
        for (const NavItem &item : visibleNavItems(permissions))
            labels << item.label;
        QTEST(labels, "labels");
    }

    void redirects_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QString>("target"); // empty: none
        QTest::newRow("people without its key") << "/people" << QStringList { "qel.inspect" } << "/today";
        QTest::newRow("people with its key") << "/people" << QStringList { "qel.people" } << "";
        QTest::newRow("section without its key") << "/section" << QStringList {} << "/today";
        QTest::newRow("a route of no entry") << "/inspections/inspection" << QStringList {} << "";
        QTest::newRow("today is always allowed") << "/today" << QStringList {} << "";
    }
    void redirects()
    {
        QFETCH(QString, route);
        QFETCH(QStringList, permissions);
        QTEST(redirectFor(route, permissions).value_or(QString()), "target");
    }

    void padding_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QMarginsF>("margins");
        QTest::newRow("599") << 599.0 << QMarginsF(16, 20, 16, 32);
        QTest::newRow("600") << 600.0 << QMarginsF(32, 32, 32, 48);
        QTest::newRow("a 1000 px window leaves 752") << 752.0 << QMarginsF(32, 32, 32, 48);
        QTest::newRow("899") << 899.0 << QMarginsF(32, 32, 32, 48);
        QTest::newRow("900") << 900.0 << QMarginsF(56, 40, 56, 48);
    }
    void padding()
    {
        QFETCH(qreal, width);
        QTEST(paddingFor(width), "margins");
    }

    void stateBadges_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("background");
        QTest::newRow("setting up") << "setting_up"
                                    << "SETTING UP"
                                    << "cautionBackground";
        QTest::newRow("restricted") << "restricted"
                                    << "RESTRICTED"
                                    << "badBackground";
        QTest::newRow("active: none") << "active"
                                      << ""
                                      << "";
        QTest::newRow("no state: none") << ""
                                        << ""
                                        << "";
    }
    void stateBadges()
    {
        QFETCH(QString, state);
        const auto badge = stateBadgeFor(state);
        QTEST(badge ? badge->text : QString(), "text");
        QTEST(badge ? badge->background : QString(), "background");
    }

    void texts_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bell, empty") << bellTooltip(0) << "Notifications";
        QTest::newRow("bell, three") << bellTooltip(3) << "3 waiting on you";
        QTest::newRow("bell header, empty") << bellHeader(0) << "NOTIFICATIONS";
        QTest::newRow("bell header, three") << bellHeader(3) << "YOUR TURN · 3";
        QTest::newRow("person") << personTooltip("Ana", "Inspector") << "Ana, Inspector";
        QTest::newRow("person, nothing known") << personTooltip("", "") << ", ";
        QTest::newRow("profile line") << profileLine("Inspector", "North") << "Inspector · North";
        QTest::newRow("company, one place") << companyTooltip("Ana", "North", "Inspector", false) << "Ana · working in North as Inspector";
        QTest::newRow("company, several") << companyTooltip("Ana", "North", "Inspector", true)
                                          << "Ana · working in North as Inspector\nSwitch company: Ctrl+Shift+S";
        QTest::newRow("update ready") << updateStripText("1.4.0", false, "") << "VORDA 1.4.0 is ready. Save what you are doing: VORDA restarts to put it in.";
        QTest::newRow("update, no version: two blanks")
            << updateStripText("", false, "") << "VORDA  is ready. Save what you are doing: VORDA restarts to put it in.";
        QTest::newRow("update, the service's message")
            << updateStripText("1.4.0", false, "The update could not be applied. Try again later.") << "The update could not be applied. Try again later.";
        QTest::newRow("update applying") << updateStripText("1.4.0", true, "old message") << "Downloading the update. VORDA restarts when it is done.";
        QTest::newRow("middle caption, normal") << middleCaption(false).label << "Maximise";
        QTest::newRow("middle caption, maximised") << middleCaption(true).label << "Restore";
    }
    void texts()
    {
        QFETCH(QString, actual);
        QTEST(actual, "expected");
    }

    void failedWindowActionIsLogged()
    {
        FakeWindow window;
        UiHooks::instance()->setWindow(&window);
        LogCapture log;
        UiHooks::instance()->runWindowAction(QStringLiteral("Minimise"), QStringLiteral("minimise"));
        window.failWith = QStringLiteral("boom");
        UiHooks::instance()->runWindowAction(QStringLiteral("Close"), QStringLiteral("close"));
        QCOMPARE(window.calls, (QStringList { "minimise", "close" }));
        QCOMPARE(log.lines(), QStringList { QStringLiteral("window Close: boom") });
        UiHooks::instance()->setWindow(nullptr);
    }

    void companyShortcut_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("taken");
        const int both = int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+Shift+S") << int(QEvent::KeyPress) << int(Qt::Key_S) << both << false << true;
        QTest::newRow("held down: repeats pass") << int(QEvent::KeyPress) << int(Qt::Key_S) << both << true << false;
        QTest::newRow("release") << int(QEvent::KeyRelease) << int(Qt::Key_S) << both << false << false;
        QTest::newRow("Ctrl+S") << int(QEvent::KeyPress) << int(Qt::Key_S) << int(Qt::ControlModifier) << false << false;
        QTest::newRow("Shift+S") << int(QEvent::KeyPress) << int(Qt::Key_S) << int(Qt::ShiftModifier) << false << false;
        QTest::newRow("Ctrl+Shift+D") << int(QEvent::KeyPress) << int(Qt::Key_D) << both << false << false;
    }
    void companyShortcut()
    {
        QFETCH(int, type);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, repeat);
        const QKeyEvent event(QEvent::Type(type), key, Qt::KeyboardModifiers(modifiers), QStringLiteral("s"), repeat);
        QTEST(CompanySwitchShortcut::matches(&event), "taken");
    }

    void notificationsEmptyOnEveryAccessChange()
    {
        ShellAccess access;
        NotificationsController controller(&access);
        controller.setItems({ QVariantMap { { "route", "/today" } } });
        QCOMPARE(controller.count(), 1);
        access.setGranted(accessWith({}));
        QCOMPARE(controller.count(), 0);
    }
};

QTEST_MAIN(ShellRulesTest)
#include "shell_rules_test.moc"
