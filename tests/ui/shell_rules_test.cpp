/*
 * Checks the rules behind the shell by calling its C++ classes and free functions directly:
 * visible entries, redirects, texts, the company shortcut, notifications, theme rows and the
 * toast. In the table-driven tests a slot ending in _data fills the columns, and Qt Test runs the
 * slot of the same name once for each row; QFETCH reads the inputs and QTEST compares with the
 * named column. The navigation tests publish an access through FakeAccess, which reaches
 * ShellNavigation by way of ShellAccess, and then compare what FakeNavigator recorded. Redirects
 * wait for the event loop, so those tests process events before they look.
 */
#include "platform/preference_store.h"
#include "platform/vorda_log.h"
#include "shell_fakes.h"
#include "ui/notifications.h"
#include "ui/shell_items.h"
#include "ui/shell_navigation.h"
#include "ui/shell_rules.h"
#include "ui/toast.h"
#include "ui/ui_hooks.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

using namespace vorda;

namespace {

// Turns a list of keys into the predicate the free rule functions take. The lambda owns its copy
// of the access, so it stays valid after this function returns.
PermissionTest holding(const QStringList &keys)
{
    return [access = accessWith(keys)](const QString &key) {
        return access.hasPermission(key);
    };
}

// Keeps one string for each row, in row order; a row without a label gives an empty string instead
// of being dropped, so a comparison still shows it.
QStringList labelsOf(const QVariantList &rows)
{
    QStringList labels;
    for (const QVariant &row : rows)
        labels << row.toMap().value(QStringLiteral("label")).toString();
    return labels;
}

// One page's shell navigation over a published access, its moves recorded.
struct ShellOver {
    // The access is published before anything is connected, so a test starts with the navigation
    // already set up, and a spy made afterwards counts only later changes.
    explicit ShellOver(std::optional<AccessContext> published)
    {
        source.setAccess(std::move(published));
        access.setSource(&source);
        navigation.setNavigator(&navigator);
        navigation.setAccess(&access);
    }
    // The order of these members matters: they are destroyed from the last to the first, so the
    // navigation goes before the navigator and the access it points to, and the access before its
    // source.
    FakeAccess source;
    ShellAccess access;
    FakeNavigator navigator;
    ShellNavigation navigation;
};

} // namespace

// Makes the two optional types known to Qt's meta-type system, through which addColumn and QFETCH
// carry column values. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<vorda::AccessContext>)

class ShellRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Today needs no key. The key for all licences brings Inspections as well as Licences, while
    // the key for one's own brings Licences only. The last row gives the keys in another order
    // than the entries, to pin down that the result follows the navigation table and not the
    // user's key list.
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
        // This is the whole list in one piece; the split into top and bottom entries is made by
        // ShellNavigation and tested in shellEntriesFollowTheAccess.
        for (const NavItem &item : visibleNavItems(holding(permissions)))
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
        // Only a route that has an entry can be turned away. This one has none, so it passes even
        // with no key at all.
        QTest::newRow("a route of no entry") << "/inspections/inspection" << QStringList {} << "";
        QTest::newRow("today is always allowed") << "/today" << QStringList {} << "";
    }
    void redirects()
    {
        QFETCH(QString, route);
        QFETCH(QStringList, permissions);
        // No redirect comes back as an empty optional, which is mapped to the empty string so that
        // one column can hold both outcomes.
        QTEST(redirectFor(route, holding(permissions)).value_or(QString()), "target");
    }

    // Both limits belong to the wider step: 599 still has 16 at the sides and 600 has 32; 899
    // still has 32 and 900 has 56. The margins are given as left, top, right, bottom.
    void padding_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QMarginsF>("margins");
        QTest::newRow("599") << 599.0 << QMarginsF(16, 20, 16, 32);
        QTest::newRow("600") << 600.0 << QMarginsF(32, 32, 32, 48);
        // The width is that of the content, not of the window: of 1000 px, 248 are taken by the
        // rest of the shell, and 752 falls in the middle step.
        QTest::newRow("a 1000 px window leaves 752") << 752.0 << QMarginsF(32, 32, 32, 48);
        QTest::newRow("899") << 899.0 << QMarginsF(32, 32, 32, 48);
        QTest::newRow("900") << 900.0 << QMarginsF(56, 40, 56, 48);
    }
    void padding()
    {
        QFETCH(qreal, width);
        QTEST(paddingFor(width), "margins");
    }

    // Only the two states that need attention have a badge. An active section and an empty state
    // give no badge at all, which the table writes as two empty strings.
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
        // An optional: it has to be tested before its text or background is read.
        const auto badge = stateBadgeFor(state);
        QTEST(badge ? badge->text : QString(), "text");
        QTEST(badge ? badge->background : QString(), "background");
    }

    // The texts are built here, while the table is filled, so functions with different parameters
    // can share one comparing slot.
    void texts_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bell, empty") << bellTooltip(0) << "Notifications";
        QTest::newRow("bell, three") << bellTooltip(3) << "3 waiting on you";
        QTest::newRow("bell header, empty") << bellHeader(0) << "NOTIFICATIONS";
        QTest::newRow("bell header, three") << bellHeader(3) << "YOUR TURN · 3";
        QTest::newRow("person") << personTooltip("Ana", "Inspector") << "Ana, Inspector";
        // The separator stays even when both parts are empty; nothing is trimmed.
        QTest::newRow("person, nothing known") << personTooltip("", "") << ", ";
        QTest::newRow("profile line") << profileLine("Inspector", "North") << "Inspector · North";
        QTest::newRow("company, one place") << companyTooltip("Ana", "North", "Inspector", false) << "Ana · working in North as Inspector";
        // The last argument says whether the person has several places. Only then does a second
        // line name the shortcut, as with one place there is nothing to switch to.
        QTest::newRow("company, several") << companyTooltip("Ana", "North", "Inspector", true)
                                          << "Ana · working in North as Inspector\nSwitch company: Ctrl+Shift+S";
        QTest::newRow("update ready") << updateStripText("1.4.0", false, "") << "VORDA 1.4.0 is ready. Save what you are doing: VORDA restarts to put it in.";
        QTest::newRow("update, no version: two blanks")
            << updateStripText("", false, "") << "VORDA  is ready. Save what you are doing: VORDA restarts to put it in.";
        // A message takes the place of the whole "is ready" sentence, version included.
        QTest::newRow("update, the service's message")
            << updateStripText("1.4.0", false, "The update could not be applied. Try again later.") << "The update could not be applied. Try again later.";
        // Applying wins over a message: the text left from an earlier attempt is not shown while a
        // new one runs.
        QTest::newRow("update applying") << updateStripText("1.4.0", true, "old message") << "Downloading the update. VORDA restarts when it is done.";
        // The caption names what the button will do, not the present state, so a maximised window
        // offers "Restore".
        QTest::newRow("middle caption, normal") << middleCaption(false).label << "Maximise";
        QTest::newRow("middle caption, maximised") << middleCaption(true).label << "Restore";
    }
    void texts()
    {
        QFETCH(QString, actual);
        QTEST(actual, "expected");
    }

    // runWindowAction must keep an exception from the window to itself and log it. The first
    // argument is the name used in the log, the second picks the action.
    void failedWindowActionIsLogged()
    {
        FakeWindow window;
        UiHooks hooks(nullptr);
        hooks.setWindow(&window);
        LogCapture log;
        hooks.runWindowAction(QStringLiteral("Minimise"), QStringLiteral("minimise"));
        window.failWith = QStringLiteral("boom");
        hooks.runWindowAction(QStringLiteral("Close"), QStringLiteral("close"));
        // "close" is listed although it failed, because the fake records before it throws. The log
        // holds one line only: the successful minimise wrote none.
        QCOMPARE(window.calls, (QStringList { "minimise", "close" }));
        QCOMPARE(log.lines(), QStringList { QStringLiteral("window Close: boom") });
    }

    // The first row is the one that matches; each of the others changes a single thing about it:
    // the repeat flag, the event type, one modifier or the key.
    void companyShortcut_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("taken");
        const int both = int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+Shift+S") << int(QEvent::KeyPress) << int(Qt::Key_S) << both << false << true;
        // A held key sends more presses marked as repeats. If these matched, holding the shortcut
        // would set it off again and again.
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
        // The text is "s" in every row, even the one for D, so that row can only be refused by its
        // key code.
        const QKeyEvent event(QEvent::Type(type), key, Qt::KeyboardModifiers(modifiers), QStringLiteral("s"), repeat);
        QTEST(CompanySwitchShortcut::matches(&event), "taken");
    }

    // Notifications belong to the access they came with, so a new access must empty the list. The
    // signal follows the content: one for the first list, one for the emptying, none when nothing
    // changes.
    void notificationsEmptyOnEveryAccessChange()
    {
        FakeAccess published;
        ShellAccess access;
        access.setSource(&published);
        NotificationsController controller(&access);
        QSignalSpy changed(&controller, &NotificationsController::itemsChanged);
        controller.setItems({ NotificationItem { QStringLiteral("/today"), std::nullopt } });
        controller.setItems({ NotificationItem { QStringLiteral("/today"), std::nullopt } });
        QCOMPARE(changed.count(), 1); // the same list again tells nobody
        QCOMPARE(controller.count(), 1);
        // Even an access without any key counts as a change and clears the list.
        published.setAccess(accessWith({}));
        QCOMPARE(controller.count(), 0);
        QCOMPARE(changed.count(), 2);
        // The access changes once more, but the list was empty before and after, so the count
        // stays at 2.
        published.setAccess(std::nullopt); // already empty
        QCOMPARE(changed.count(), 2);
    }

    // A missing label and an empty one are different: only the missing one falls back to the
    // route, here with its query.
    void notificationRowsNameTheirRoute_data()
    {
        QTest::addColumn<std::optional<QString>>("label");
        QTest::addColumn<QString>("shown");
        QTest::newRow("its label") << std::optional<QString>(QStringLiteral("Sign MAG-0042")) << "Sign MAG-0042";
        QTest::newRow("no label: the route") << std::optional<QString>() << "/inspections/inspection?id=7";
        QTest::newRow("an empty label stays empty") << std::optional<QString>(QString()) << "";
    }
    void notificationRowsNameTheirRoute()
    {
        QFETCH(std::optional<QString>, label);
        NotificationsController controller(nullptr);
        controller.setItems({ NotificationItem { QStringLiteral("/inspections/inspection?id=7"), label } });
        // value(0) on an empty list gives an invalid QVariant and then an empty map, so a missing
        // row shows up as a failed comparison and not as a crash.
        const QVariantMap row = controller.itemRows().value(0).toMap();
        QTEST(row.value(QStringLiteral("label")).toString(), "shown");
        QCOMPARE(row.value(QStringLiteral("route")).toString(), QStringLiteral("/inspections/inspection?id=7"));
    }

    // The shell reads the published access itself: what it shows and what it allows
    // follow the one profile.
    void shellAccessReadsThePublishedAccess_data()
    {
        QTest::addColumn<std::optional<AccessContext>>("published");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusalTitle");
        QTest::addColumn<bool>("mayInspect");
        // The refusal is given a name and a key on purpose: the "refused" row expects an empty
        // name and no permission all the same.
        AccessContext refusal = refusalOf(QStringLiteral("Not part of an Explosives Section"), QStringLiteral("Ask your admin."));
        refusal.name = QStringLiteral("Ana Kovač");
        refusal.permissions = PermissionSet({ permission::inspect }); // a refusal holds no key, whatever it carries
        QTest::newRow("none yet") << std::optional<AccessContext>() << false << false << ""
                                  << "" << false;
        QTest::newRow("granted") << std::optional(accessWith({ permission::inspect })) << true << true << "Ana Kovač"
                                 << "" << true;
        QTest::newRow("granted without the key") << std::optional(accessWith({ permission::people })) << true << true << "Ana Kovač"
                                                 << "" << false;
        QTest::newRow("refused") << std::optional(refusal) << true << false << ""
                                 << "Not part of an Explosives Section" << false;
    }
    void shellAccessReadsThePublishedAccess()
    {
        QFETCH(std::optional<AccessContext>, published);
        FakeAccess source;
        ShellAccess access;
        // Has to exist before setSource, whose own signal is part of the count below.
        QSignalSpy changed(&access, &ShellAccess::changed);
        access.setSource(&source);
        source.setAccess(published);
        // One signal from setSource and one from setAccess. That holds for the "none yet" row too,
        // where the value is std::nullopt before and after.
        QCOMPARE(changed.count(), 2);
        QTEST(access.known(), "known");
        QTEST(access.granted(), "granted");
        // "Refused" needs a published access: before one arrives, the shell is neither granted nor
        // refused.
        QCOMPARE(access.refused(), access.known() && !access.granted());
        QTEST(access.displayName(), "name");
        QTEST(access.refusalTitle(), "refusalTitle");
        QTEST(access.hasPermission(permission::inspect), "mayInspect");
        // The shell and the source must give the same answer, or what is shown and what is allowed
        // would drift apart.
        QCOMPARE(access.hasPermission(permission::inspect), source.hasPermission(permission::inspect));
    }

    // Today, Inspections and Licences sit in the top group and People in the bottom one. One
    // published access gives one itemsChanged, even though here both groups change.
    void shellEntriesFollowTheAccess()
    {
        ShellOver shell(accessWith({ permission::inspect }));
        QSignalSpy moved(&shell.navigation, &ShellNavigation::itemsChanged);
        QCOMPARE(labelsOf(shell.navigation.topItems()), (QStringList { "Today", "Inspections" }));
        QCOMPARE(labelsOf(shell.navigation.bottomItems()), QStringList {});
        shell.source.setAccess(accessWith({ permission::people, permission::licencesOwn }));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(labelsOf(shell.navigation.topItems()), (QStringList { "Today", "Licences" }));
        QCOMPARE(labelsOf(shell.navigation.bottomItems()), QStringList { "People" });
    }

    // A page whose entry the user may not see goes to Today after the current frame;
    // a page of no entry, a visible one, or a shell without a granted access stays.
    void shellTurnsAwayFromAForbiddenPage_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<std::optional<AccessContext>>("published");
        QTest::addColumn<QStringList>("calls");
        // Wraps the keys in a granted access. granted({}) is therefore an access without keys,
        // which is not the same as the empty optional of the "no access" row.
        const auto granted = [](const QStringList &keys) {
            return std::optional(accessWith(keys));
        };
        QTest::newRow("people without its key") << "/people" << granted({ "qel.inspect" }) << QStringList { "replaceAll /today" };
        QTest::newRow("section without its key") << "/section" << granted({}) << QStringList { "replaceAll /today" };
        QTest::newRow("people with its key") << "/people" << granted({ "qel.people" }) << QStringList {};
        QTest::newRow("a route of no entry") << "/inspections/inspection" << granted({}) << QStringList {};
        // The key for People is missing here as well, but without a granted access there is no
        // move: the splash covers the page, and the route is kept.
        QTest::newRow("no access: the splash shows") << "/people" << std::optional<AccessContext>() << QStringList {};
        QTest::newRow("refused: the splash shows") << "/people" << std::optional(refusalOf(QStringLiteral("Refused"), QString())) << QStringList {};
    }
    void shellTurnsAwayFromAForbiddenPage()
    {
        QFETCH(QString, route);
        QFETCH(std::optional<AccessContext>, published);
        ShellOver shell(published);
        shell.navigation.setRoute(route);
        QCOMPARE(shell.navigator.calls, QStringList {}); // the page shows for a frame first
        // The move was queued by setRoute and runs here; without this line the list would be empty
        // in every row.
        QCoreApplication::processEvents();
        QTEST(shell.navigator.calls, "calls");
    }

    // The check must run again on an access change, not only when the route is set: the page was
    // allowed when it opened.
    void shellAsksAgainWhenTheAccessChanges()
    {
        ShellOver shell(accessWith({ permission::people }));
        shell.navigation.setRoute(QStringLiteral("/people"));
        QCoreApplication::processEvents();
        QCOMPARE(shell.navigator.calls, QStringList {});
        // A company switch to a place where the user may not see People, published twice: one move.
        shell.source.setAccess(accessWith({ permission::inspect }));
        // Published before the event loop runs, so both changes fall into one pending check.
        // Neither access holds the key for People, and a second move would show as a second
        // "replaceAll /today".
        shell.source.setAccess(accessWith({ permission::inspect, permission::licencesOwn }));
        QCoreApplication::processEvents();
        QCOMPARE(shell.navigator.calls, QStringList { "replaceAll /today" });
    }

    // "Its own page" is the page open on top of the stack, not the entry the page marks:
    // the pages below a list mark its entry, and that entry opens the list from them.
    void shellOpensEntriesAndNotifications_data()
    {
        // What the page hands to setRoute, and so the entry it marks; the next column is what the
        // navigator has on top.
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("open");
        QTest::addColumn<bool>("notification");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("calls");
        const QString inspection = QStringLiteral("/inspections/inspection?id=7");
        // An entry starts a new stack with replaceAll, while a notification is pushed, so that the
        // user can go back to the page they were on.
        QTest::newRow("entry: another page replaces the stack") << "/today"
                                                                << "/today" << false << "/licences" << QStringList { "replaceAll /licences" };
        QTest::newRow("entry: its own page does nothing") << "/today"
                                                          << "/today" << false << "/today" << QStringList {};
        QTest::newRow("entry: the list from its inspection page")
            << "/inspections" << inspection << false << "/inspections" << QStringList { "replaceAll /inspections" };
        QTest::newRow("entry: the list from its start page")
            << "/inspections"
            << "/inspections/start?magazine=m1" << false << "/inspections" << QStringList { "replaceAll /inspections" };
        QTest::newRow("entry: the list on the list does nothing") << "/inspections"
                                                                  << "/inspections" << false << "/inspections" << QStringList {};
        QTest::newRow("entry: people from the invite page") << "/people"
                                                            << "/people/invite" << false << "/people" << QStringList { "replaceAll /people" };
        QTest::newRow("entry: people on people does nothing") << "/people"
                                                              << "/people" << false << "/people" << QStringList {};
        QTest::newRow("notification: opens on top") << "/today"
                                                    << "/today" << true << inspection << QStringList { "push " + inspection };
        QTest::newRow("notification: its own page does nothing") << "/today"
                                                                 << "/today" << true << "/today" << QStringList {};
        QTest::newRow("notification: the open inspection does nothing") << "/inspections" << inspection << true << inspection << QStringList {};
        // The same page with another id is another page, because the route is compared with its
        // query: id=8 is not the open id=7.
        QTest::newRow("notification: another inspection opens")
            << "/inspections" << inspection << true << "/inspections/inspection?id=8" << QStringList { "push /inspections/inspection?id=8" };
        QTest::newRow("notification: the marked list opens from below it")
            << "/inspections" << inspection << true << "/inspections" << QStringList { "push /inspections" };
        QTest::newRow("notification: no route does nothing") << "/today"
                                                             << "/today" << true << "" << QStringList {};
    }
    void shellOpensEntriesAndNotifications()
    {
        QFETCH(QString, marked);
        QFETCH(QString, open);
        QFETCH(bool, notification);
        QFETCH(QString, target);
        // Holds the keys for Inspections and People, so that none of the marked pages is itself
        // forbidden.
        ShellOver shell(accessWith({ permission::inspect, permission::people }));
        shell.navigation.setRoute(marked);
        // The fake does not work this out from the route or from earlier moves, so each row sets
        // it.
        shell.navigator.open = open;
        if (notification)
            shell.navigation.openNotification(target);
        else
            shell.navigation.openEntry(target);
        // Read without processing events: opening is immediate, unlike the redirect of a forbidden
        // page.
        QTEST(shell.navigator.calls, "calls");
    }

    void themeRowsFollowTheService()
    {
        MemoryPreferenceStore preferences;
        ThemeModeService modes(preferences);
        UiHooks hooks(nullptr);
        QCOMPARE(hooks.themeModeRows(), QVariantList {}); // no service, no rows
        hooks.setThemeModes(&modes);
        // Made after the service is set, so it counts only what the two choices cause: "dark"
        // gives one change and the unknown "sepia" none.
        QSignalSpy changed(&hooks, &UiHooks::themeModesChanged);
        hooks.chooseThemeMode(QStringLiteral("dark"));
        hooks.chooseThemeMode(QStringLiteral("sepia")); // no such mode: nothing
        QCOMPARE(modes.themeMode(), ThemeModeService::ThemeMode::dark);
        QCOMPARE(changed.count(), 1);
        QStringList shown;
        for (const QVariant &row : hooks.themeModeRows()) {
            const QVariantMap map = row.toMap();
            // Puts mode and check mark into one string, so a single comparison covers the order of
            // the rows and that only the chosen one is checked.
            shown << map.value(QStringLiteral("mode")).toString() + (map.value(QStringLiteral("checked")).toBool() ? QStringLiteral(" *") : QString());
        }
        QCOMPARE(shown, (QStringList { "system", "light", "dark *" }));
    }

    // A toast shows for its time; a new one replaces it and has its own time.
    void toastShowsForItsTime()
    {
        // Time moves only through advance(), so the limits are exact and the test does not really
        // wait.
        TestClock clock;
        Toast toast(clock);
        toast.show(QStringLiteral("Not in that company"), QStringLiteral("Ask for a new invitation."), 3000);
        QVERIFY(toast.shown());
        clock.advance(2000);
        // At 2000 ms the second toast starts its own 3000 ms and is due to end at 5000. Had the
        // first one's timer stayed in force, it would have hidden this one at 3000.
        toast.show(QStringLiteral("Joined"), QString(), 3000);
        QCOMPARE(toast.title(), QStringLiteral("Joined"));
        // Now at 4999 ms, the last moment it shows; the next millisecond makes its time full and
        // hides it.
        clock.advance(2999);
        QVERIFY(toast.shown());
        clock.advance(1);
        QVERIFY(!toast.shown());
    }
};

// Supplies main() with the application object that event processing needs. The include below
// brings in the moc output, which a Q_OBJECT class defined in a .cpp file needs after its
// definition.
QTEST_MAIN(ShellRulesTest)
#include "shell_rules_test.moc"
