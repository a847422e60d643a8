/*
 * Runs the whole application start, startApp, against a test backend, with preferences and secrets
 * in memory, a temporary folder and a clock moved by hand. init() makes these parts and a window
 * for each test, setup() hands them to the start, and cleanup() takes everything down in a fixed
 * order, because the service registry, the repository, the environment and the UI clock are shared
 * by the process. The tests then look at the registered services, the router's route and the QML
 * items, found by object name. The backend and the private message bus live for all tests, so a
 * test that changes them puts them back.
 */
#include "app/env.h"
#include "app/invite_link_service.h"
#include "app/session_service.h"
#include "app/start_up.h"
#include "app/store_update_service.h"
#include "app/theme_mode_service.h"
#include "app/update_service.h"
#include "app/vorda_mark_variant.h"
#include "app/window_placement_store.h"
#include "await_task.h"
#include "backend/auth_client.h"
#include "backend/backend_client.h"
#include "backend/secret_store.h"
#include "demo_users.h"
#include "detach.h"
#include "find_item.h"
#include "http/nam_http_client.h"
#include "routes/router.h"
#include "start/start_app.h"
#include "start/ui_bridges.h"
#include "store/connection_watcher.h"
#include "store/refresh_and_reconcile.h"
#include "store/sync_status_service.h"
#include "store/sync_target.h"
#include "store/vorda_repository.h"
#include "test_backend.h"
#include "ui/theme.h"
#include "ui/ui_clock.h"
#include "ui/ui_hooks.h"
#include "vorda_log.h"
#include "wait_until.h"

#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>

// Needed where the QML modules are linked statically: the import refers to the plugin's symbol, so
// that the linker keeps it and the engine can find the module.
Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)
Q_IMPORT_QML_PLUGIN(Vorda_ScreensPlugin)

using namespace vorda;
using vorda::testing::ReceivedRequest;
using vorda::testing::TestBackend;
namespace demo = vorda::testing::demo;

namespace {

// The app-wide services, in the order of their steps, by the name a failure shows.
QStringList registeredServices(ServiceRegistry &registry)
{
    // The order of the checks fixes the order of the names, whatever the order of registration, so
    // a result can be compared as a list.
    QStringList names;
    if (registry.isRegistered<WindowPlacementStore>())
        names << QStringLiteral("WindowPlacementStore");
    if (registry.isRegistered<ThemeModeService>())
        names << QStringLiteral("ThemeModeService");
    if (registry.isRegistered<SessionService>())
        names << QStringLiteral("SessionService");
    if (registry.isRegistered<SyncStatusService>())
        names << QStringLiteral("SyncStatusService");
    if (registry.isRegistered<InviteLinkService>())
        names << QStringLiteral("InviteLinkService");
    if (registry.isRegistered<UpdateService>())
        names << QStringLiteral("UpdateService");
    if (registry.isRegistered<StoreUpdateService>())
        names << QStringLiteral("StoreUpdateService");
    return names;
}

// startApp to its end; none when it threw.
std::optional<bool> runStart(AppWindow &app, StartSetup setup)
{
    // Three outcomes are kept apart: true for a start that came up, false for one that startApp
    // ended itself with its failure window, and none for an exception that got out. A test that
    // expects false therefore also fails when startApp throws.
    try {
        return vorda::testing::awaitTask(startApp(app, std::move(setup)));
    } catch (const std::exception &e) {
        qWarning("startApp threw: %s", e.what());
        return std::nullopt;
    }
}

void typeText(QWindow &window, const char *text)
{
    // One press and release for each character, sent to the window and not to an item: the text
    // lands wherever the focus is.
    for (const char *c = text; *c; ++c)
        QTest::keyClick(&window, *c);
}

bool signIn(AuthClient &auth, const char *email = demo::inspectorEmail)
{
    // Goes straight to the auth client, past the sign-in page. A refusal becomes false plus a
    // warning in the output, so the QVERIFY around the call fails with its reason on record.
    try {
        vorda::testing::awaitTask(auth.signInWithPassword(QString::fromLatin1(email), QString::fromLatin1(demo::password)));
        return true;
    } catch (const std::exception &e) {
        qWarning("sign-in failed: %s", e.what());
        return false;
    }
}

QString textOf(QObject *root, const char *name)
{
    // A missing item gives a text such as "<no toast-title>" in place of a crash. A comparison
    // then names what was missing, and a polling one goes on until the item exists.
    QObject *item = root ? root->findChild<QObject *>(QLatin1String(name)) : nullptr;
    return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Bus name, object path and interface of the desktop portal. The class below repeats the interface
// as a literal, since Q_CLASSINFO takes no variable.
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalSettings = QStringLiteral("org.freedesktop.portal.Settings");

// The desktop's settings portal, as far as the colour scheme goes (1: prefer dark), on a
// message bus of the test's own: the system's scheme without the system's portal.
class FakeSettingsPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit FakeSettingsPortal(QDBusConnection bus)
        : m_bus(std::move(bus))
    {
    }

    // Changes the scheme and tells the listeners, as the portal does.
    void setDark(bool dark)
    {
        // Stored before the signal goes out, so a listener that answers it with a Read gets the
        // new value. It is 1 for dark and 0, no preference, otherwise.
        m_scheme = dark ? 1 : 0;
        QDBusMessage changed = QDBusMessage::createSignal(portalPath, portalSettings, QStringLiteral("SettingChanged"));
        // The value travels as a D-Bus variant around an unsigned integer; a bare uint would give
        // the signal another signature than the portal's.
        changed << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme") << QVariant::fromValue(QDBusVariant(m_scheme));
        m_bus.send(changed);
    }

public slots:
    // The portal wraps the value in a second variant.
    QDBusVariant Read(const QString &group, const QString &key)
    {
        // Any other setting is answered with 0 too, not with an error.
        const uint value = group == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("color-scheme") ? m_scheme : 0;
        return QDBusVariant(QVariant::fromValue(QDBusVariant(value)));
    }

private:
    QDBusConnection m_bus;
    uint m_scheme = 0;
};

} // namespace

// Tests of the start and of what the user meets after it. Each one runs startApp itself, mostly
// through setup(), so it can first prepare preferences, files, backend rows or a failing step.
class StartAppTest : public QObject
{
    Q_OBJECT

    TestBackend m_backend;
    // The session bus of this test, with the fake portal on it; none without dbus-daemon.
    QProcess m_busDaemon;
    // Set only when each step of startPrivateBus() has worked. While it is null, the test of the
    // system's scheme is skipped and the others run as usual.
    std::unique_ptr<FakeSettingsPortal> m_portal;
    // Not reset by cleanup(): the next init() replaces it, and the old folder is removed with its
    // object.
    std::unique_ptr<QTemporaryDir> m_folder;
    // What one start builds on; cleanup lets them go in the order main does.
    std::unique_ptr<TestClock> m_clock;
    // Preferences and secrets outlive m_app, so a test that replaces the window and starts again
    // finds the stored session, as after a restart of the application.
    std::unique_ptr<MemoryPreferenceStore> m_preferences;
    std::unique_ptr<MemorySecretStore> m_secrets;
    std::unique_ptr<NamHttpClient> m_http;
    std::unique_ptr<AppWindow> m_app;

    QString file(const QString &name) const
    {
        return m_folder->filePath(name);
    }

    StartSetup setup() const
    {
        // Passes plain pointers, so the members keep the ownership and have to outlive the start
        // and the services it leaves running.
        StartSetup setup;
        setup.preferences = m_preferences.get();
        setup.secrets = m_secrets.get();
        setup.http = m_http.get();
        setup.clock = m_clock.get();
        setup.supportFolder = m_folder->path();
        return setup;
    }

    // The inspection page's route opens on the backend's first inspection; others as they are.
    QString withInspection(const QString &route)
    {
        if (route != QLatin1String("/inspections/inspection"))
            return route;
        // Gives "/inspections/inspection" an id parameter taken from the first row the backend
        // holds; the row is read without a check, so the backend must have at least one
        // inspection.
        return routeWithParameters(
            route, { { QStringLiteral("id"), m_backend.rows(QStringLiteral("qel_inspections")).first().value(QStringLiteral("id")).toString() } });
    }

    // Before anything asks for the session bus: the process takes the first address it sees.
    void startPrivateBus()
    {
        // The daemon stays in the foreground with --nofork, so this QProcess is the bus itself and
        // can end it later. It writes its address to standard output, from where it is read below.
        m_busDaemon.start(QStringLiteral("dbus-daemon"), { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1") });
        if (!m_busDaemon.waitForStarted(5000))
            return;
        // The address may arrive in pieces, so reading goes on until the line break. A silence of
        // five seconds or the end of the daemon also ends the loop, with whatever has come.
        QByteArray address;
        while (!address.contains('\n') && m_busDaemon.waitForReadyRead(5000))
            address += m_busDaemon.readAllStandardOutput();
        address = address.trimmed();
        if (address.isEmpty())
            return;
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        // A connection with a name of its own, apart from QDBusConnection::sessionBus(): portal
        // and application are then two parties on the bus, as on a desktop.
        QDBusConnection portalBus = QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("fake-portal"));
        if (!portalBus.isConnected() || !portalBus.registerService(portalService))
            return;
        auto portal = std::make_unique<FakeSettingsPortal>(portalBus);
        if (!portalBus.registerObject(portalPath, portal.get(), QDBusConnection::ExportAllSlots))
            return;
        // The application's side reaches the same bus.
        if (QDBusConnection::sessionBus().interface()->serviceOwner(portalService).value() != portalBus.baseService())
            return;
        // Reached when the application's own session bus sees the fake as the owner of the
        // portal's name. Had the process been on another bus already, the owner would differ and
        // the portal would stay null.
        m_portal = std::move(portal);
    }

private slots:
    void initTestCase()
    {
        // The bus comes before the backend so that as little as possible can have asked for the
        // session bus earlier.
        startPrivateBus();
        QVERIFY(m_backend.start());
    }

    void cleanupTestCase()
    {
        // The portal goes before its connection and the connection before the daemon, so neither
        // outlives what it stands on. The daemon gets five seconds to end.
        m_portal.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
        if (m_busDaemon.state() != QProcess::NotRunning) {
            m_busDaemon.terminate();
            m_busDaemon.waitForFinished(5000);
        }
    }

    void init()
    {
        // The portal is shared by the tests, and one of them leaves it dark.
        if (m_portal)
            m_portal->setDark(false);
        m_folder = std::make_unique<QTemporaryDir>();
        // The backend's token times are real ones.
        m_clock = std::make_unique<TestClock>(QDateTime::currentMSecsSinceEpoch());
        // In place before the window is made below, so that the window and what it builds find the
        // test clock from the beginning.
        setUiClock(m_clock.get());
        m_preferences = std::make_unique<MemoryPreferenceStore>();
        m_secrets = std::make_unique<MemorySecretStore>();
        m_http = std::make_unique<NamHttpClient>();
        m_app = std::make_unique<AppWindow>();
        // Repository and environment belong to the process, so what an earlier test left is
        // replaced here. The name devl given to Env comes back in the files the tests look for,
        // such as vorda_devl.env.
        VordaRepository::resetForTests();
        Env::selectForTests(
            Env(QStringLiteral("devl"), m_backend.baseUrl().toString(), TestBackend::publicKey(), QStringLiteral("https://site.example"), QString()));
    }

    void cleanup()
    {
        // The work of a sync run still on its way holds refresh slots and resumes later;
        // the reset below would pull them from under it.
        if (ServiceRegistry::app().isRegistered<SyncStatusService>())
            QTRY_VERIFY_WITH_TIMEOUT(!ServiceRegistry::app().find<SyncStatusService>().isRunning(), 20000);
        // The window goes first, while the services behind its pages are still registered. The
        // registry, the repository and the HTTP client follow, in that order, so users go before
        // what they use.
        m_app.reset();
        ServiceRegistry::app().releaseAtExit();
        VordaRepository::resetForTests();
        // A sync run still on its way holds refresh slots it never gives back.
        resetRefreshesForTests();
        m_http.reset();
        // The backend serves the next test too; a delay or failure left in it would show up there.
        m_backend.clearFaults();
        // The process-wide pointer is cleared before the clock it points to is destroyed.
        setUiClock(nullptr);
        m_clock.reset();
        Env::clearForTests();
    }

    // Takes a list of the registered services after each step and works out from these lists where
    // each service came in. It also covers the clean-up of leftover files, the hooks given to the
    // UI kit and the first page.
    void servicesAreStartedInOrderBeforeTheRootView()
    {
        AppWindow &app = *m_app;
        ServiceRegistry &registry = ServiceRegistry::app();
        QMap<int, QStringList> seen;
        bool configuredBeforeSession = false;
        StartSetup setup = this->setup();
        // Called with the number of each finished step. Step 10 is the one where SessionService is
        // first found, so the repository must be configured by then.
        setup.stepDone = [&](int step) {
            seen.insert(step, registeredServices(registry));
            if (step == 10)
                configuredBeforeSession = VordaRepository::isConfigured();
        };
        // A file left without its marker by an upload that never finished, and one that still waits.
        const QString waiting = file(QStringLiteral("vorda_devl_files/people-pictures/u1"));
        QVERIFY(QDir().mkpath(waiting));
        // stale.jpg has no marker and must be deleted; kept.jpg has kept.jpg.waiting beside it and
        // must stay.
        for (const char *name : { "stale.jpg", "kept.jpg", "kept.jpg.waiting" }) {
            QFile f(waiting + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Filled at the moment the root view comes up. A list taken after runStart could not tell
        // whether a service was there in time.
        QStringList atRoot;
        connect(&app, &AppWindow::rootUp, this, [&] {
            atRoot = registeredServices(registry);
        });

        QCOMPARE(runStart(app, setup), std::optional(true));

        QCOMPARE(seen.keys(), QList<int>({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 }));
        // The step at which each service is first found.
        const QMap<QString, int> expected { { QStringLiteral("WindowPlacementStore"), 6 }, { QStringLiteral("ThemeModeService"), 9 },
            { QStringLiteral("SessionService"), 10 }, { QStringLiteral("SyncStatusService"), 11 }, { QStringLiteral("InviteLinkService"), 12 },
            { QStringLiteral("UpdateService"), 14 }, { QStringLiteral("StoreUpdateService"), 15 } };
        // Searches the steps in ascending order and stops at the first list with the service in
        // it. ThemeModeService is missing up to step 8 and present at 9, which gives 9; a service
        // that is nowhere gives 0 and fails against its expected step.
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            int first = 0;
            for (auto step = seen.begin(); step != seen.end() && !first; ++step) {
                if (step.value().contains(it.key()))
                    first = step.key();
            }
            QVERIFY2(first == it.value(), qPrintable(QStringLiteral("%1 first at step %2").arg(it.key()).arg(first)));
        }
        QVERIFY(configuredBeforeSession);
        for (const QString &name : expected.keys())
            QVERIFY2(atRoot.contains(name), qPrintable(name + QStringLiteral(" missing when the root view ran")));

        // The clean-up ran without holding the start up.
        QTRY_VERIFY(!QFile::exists(waiting + QStringLiteral("/stale.jpg")));
        QVERIFY(QFile::exists(waiting + QStringLiteral("/kept.jpg")));

        // What the kit is handed.
        UiHooks &hooks = registry.find<UiHooks>();
        // The hooks must point at the very objects in the registry, not at others of the same
        // type; hence the comparison of addresses.
        QVERIFY(hooks.window() && hooks.navigator());
        QCOMPARE(hooks.updates(), &registry.find<UpdateService>());
        QCOMPARE(hooks.themeModes(), &registry.find<ThemeModeService>());
        QCOMPARE(hooks.access()->source(), &findSession()->accessLoader());
        QCOMPARE(hooks.splashVariant(), int(VordaMarkVariant::inspect));

        // Nobody is signed in: the initial route sends the visitor to sign in.
        QVERIFY(app.router());
        QCOMPARE(app.router()->currentRoute(), QStringLiteral("/sign-in"));
        QCOMPARE(app.content()->objectName(), QStringLiteral("root-view"));
        QCOMPARE(app.window().title(), QStringLiteral("VORDA Inspect"));
        QVERIFY(app.window().isVisible());
        QCOMPARE(app.window().minimumSize(), QSize(360, 640));
    }

    // The stamp in the support folder names another server than the environment does. The start
    // has to end with false, say which server the data came from, and leave the folder as it was.
    void aMirrorOfAnotherServerStopsTheStartAndSaysWhy()
    {
        QVERIFY(QDir().mkpath(m_folder->path()));
        const QByteArray stamp = "devl https://elsewhere.example";
        {
            // The inner block closes the file, so its content is on disk before the start reads
            // it.
            QFile f(file(QStringLiteral("vorda_devl.env")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(stamp);
        }
        AppWindow &app = *m_app;
        LogCapture log;

        QCOMPARE(runStart(app, setup()), std::optional(false));

        const QString error = textOf(app.content(), "start-failed-error");
        QVERIFY2(error.startsWith(QStringLiteral("This device holds a devl copy of the data from https://elsewhere.example")), qPrintable(error));
        QVERIFY2(log.contains(QStringLiteral("start failed: ") + error), qPrintable(log.lines().join(QLatin1Char('\n'))));
        // The start stopped at the session: no page, no later service, and the window
        // shows the message (the held frame is let through).
        QCOMPARE(app.content()->objectName(), QStringLiteral("start-failed"));
        QCOMPARE(app.content()->size(), QSizeF(app.window().size()));
        QVERIFY(!app.router());
        // The list is compared as a whole: the two services of steps 6 and 9 are there, and
        // nothing from step 10 on.
        QCOMPARE(registeredServices(ServiceRegistry::app()), QStringList({ QStringLiteral("WindowPlacementStore"), QStringLiteral("ThemeModeService") }));
        QVERIFY(app.window().contentItem()->isVisible());
        // Nothing deleted or made.
        QFile kept(file(QStringLiteral("vorda_devl.env")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), stamp);
        // No database file either: the start gave up before it opened a mirror for the wrong
        // server.
        QVERIFY(!QFile::exists(file(QStringLiteral("vorda_devl_offline.sqlite"))));

        // Saves a picture for the eye when the variable names a folder; no check depends on it.
        if (const QString shots = qEnvironmentVariable("VORDA_TEST_SHOTS"); !shots.isEmpty())
            app.window().grabWindow().save(shots + QStringLiteral("/start-failed.png"));
        QSignalSpy quit(&app, &AppWindow::quitRequested);
        QObject *button = app.content()->findChild<QObject *>(QStringLiteral("start-failed-quit"));
        QVERIFY(button);
        // Emits the button's clicked signal through the meta-object, so its handler runs without a
        // mouse position or a drawn frame.
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        QCOMPARE(quit.count(), 1);
    }

    void aFailureAtAnyLaterStepShowsTheStartFailedWindow_data()
    {
        // The steps stand for different depths of the start: at 6 the window's placement store is
        // just registered, at 11 the sync service, and 17 is the last step of all.
        QTest::addColumn<int>("step");
        QTest::newRow("before the window is placed") << 6;
        QTest::newRow("after the mirror opened") << 11;
        QTest::newRow("after the root view ran") << 17;
    }

    void aFailureAtAnyLaterStepShowsTheStartFailedWindow()
    {
        QFETCH(int, step);
        AppWindow &app = *m_app;
        StartSetup setup = this->setup();
        // An exception thrown from this callback comes out inside startApp, right after the chosen
        // step, and so takes the way of a service that failed there.
        setup.stepDone = [step](int done) {
            if (done == step)
                throw std::runtime_error("the service did not start");
        };
        LogCapture log;

        // False and not none: the exception was caught inside the start and turned into the
        // failure window.
        QCOMPARE(runStart(app, setup), std::optional(false));

        QVERIFY2(log.contains(QStringLiteral("start failed: the service did not start")), qPrintable(log.lines().join(QLatin1Char('\n'))));
        QCOMPARE(app.content()->objectName(), QStringLiteral("start-failed"));
        QCOMPARE(textOf(app.content(), "start-failed-error"), QStringLiteral("the service did not start"));
        QVERIFY(app.window().isVisible());
        QVERIFY(app.window().contentItem()->isVisible());
        // Step 6 fails before the window has been placed, and it must have a size to show the
        // message in all the same.
        QVERIFY(!app.window().size().isEmpty());
        QCOMPARE(app.content()->size(), QSizeF(app.window().size()));
        QSignalSpy quit(&app, &AppWindow::quitRequested);
        QVERIFY(QMetaObject::invokeMethod(app.content()->findChild<QObject *>(QStringLiteral("start-failed-quit")), "clicked"));
        QCOMPARE(quit.count(), 1);
    }

    void theThemeFollowsTheModeTheUserChooses()
    {
        // Written before the start, because the theme has to be dark by the time runStart returns;
        // the check below does not poll.
        m_preferences->write(ThemeModeService::preferenceKey, QStringLiteral("dark"));
        QCOMPARE(runStart(*m_app, setup()), std::optional(true));
        QVERIFY(m_app->theme().dark());
        UiHooks &hooks = ServiceRegistry::app().find<UiHooks>();
        QCOMPARE(hooks.themeModes()->themeMode(), ThemeModeService::ThemeMode::dark);

        hooks.chooseThemeMode(QStringLiteral("light"));
        QTRY_VERIFY(!m_app->theme().dark());
        // The choice is also stored, so the next start finds light.
        QCOMPARE(m_preferences->read(ThemeModeService::preferenceKey), std::optional(QStringLiteral("light")));
        QCOMPARE(hooks.themeModes()->themeMode(), ThemeModeService::ThemeMode::light);
    }

    void theSystemModeFollowsTheSystemsSchemeAtOnce()
    {
        if (!m_portal)
            QSKIP("no message bus of the test's own (dbus-daemon) to put a desktop portal on");
        // Dark before the start, so the first check covers the reading of the scheme and the later
        // ones the change signal. With nothing in the fresh preferences the mode is system.
        m_portal->setDark(true);
        QCOMPARE(runStart(*m_app, setup()), std::optional(true));
        QCOMPARE(ServiceRegistry::app().find<UiHooks>().themeModes()->themeMode(), ThemeModeService::ThemeMode::system);
        QTRY_VERIFY(m_app->theme().dark());

        m_portal->setDark(false);
        QTRY_VERIFY(!m_app->theme().dark());
        m_portal->setDark(true);
        QTRY_VERIFY(m_app->theme().dark());
    }

    // Pins the toast's time to the millisecond on the test clock: it is still there at toastMs - 1
    // and goes with the one that follows. The polls cover the time QML needs to make and remove
    // the items.
    void theLinksToastShowsOverThePagesForItsTime()
    {
        AppWindow &app = *m_app;
        QCOMPARE(runStart(app, setup()), std::optional(true));
        ServiceRegistry::app().find<InviteLinkService>().showNotInCompany(QStringLiteral("Ask the section's admin for a new invitation."));
        QTRY_COMPARE(textOf(app.content(), "toast-title"), QStringLiteral("Not in that company"));
        QCOMPARE(textOf(app.content(), "toast-text"), QStringLiteral("Ask the section's admin for a new invitation."));
        // Past the launch intro, the toast still shows.
        m_clock->advance(InviteLinkService::toastMs - 1);
        QTRY_VERIFY(!app.content()->findChild<QObject *>(QStringLiteral("launch-overlay")));
        QVERIFY(app.content()->findChild<QObject *>(QStringLiteral("toast")));
        if (const QString shots = qEnvironmentVariable("VORDA_TEST_SHOTS"); !shots.isEmpty())
            app.window().grabWindow().save(shots + QStringLiteral("/toast.png"));
        m_clock->advance(1);
        QTRY_VERIFY(!app.content()->findChild<QObject *>(QStringLiteral("toast")));
    }

    // The first start serves to leave a signed-in session in the secrets. The second, with the
    // cached access removed, must show the page's splash at once and not hold the window until the
    // access has come.
    void aSignedInUserSeesTheRootViewBeforeTheAccessArrives()
    {
        QCOMPARE(runStart(*m_app, setup()), std::optional(true));
        QVERIFY(signIn(findSession()->backendClient().auth()));
        // A restart with the backend session kept and no cached access.
        m_app.reset();
        ServiceRegistry::app().releaseAtExit();
        VordaRepository::resetForTests();
        m_preferences->remove(QStringLiteral("vorda.access"));
        m_app = std::make_unique<AppWindow>();
        AppWindow &app = *m_app;
        // Both begin as the opposite of what is expected, so the test also fails when the signal
        // is not emitted during the start.
        bool signedInAtRoot = false;
        bool accessKnownAtRoot = true;
        connect(&app, &AppWindow::rootUp, this, [&] {
            signedInAtRoot = isSignedIn(findSession());
            accessKnownAtRoot = findSession()->isAccessKnown();
        });

        QCOMPARE(runStart(app, setup()), std::optional(true));

        QVERIFY(signedInAtRoot);
        QVERIFY(!accessKnownAtRoot);
        QCOMPARE(app.router()->currentRoute(), QStringLiteral("/today"));
        // The route is already /today while the access is unknown; the splash stands in for the
        // page until the grant arrives below.
        QVERIFY(app.content()->findChild<QObject *>(QStringLiteral("startup-splash")));
        QTRY_VERIFY_WITH_TIMEOUT(findSession()->accessLoader().isAccessGranted(), 10000);
        QTRY_VERIFY(!app.content()->findChild<QObject *>(QStringLiteral("startup-splash")));
    }

    // Ends the user's memberships in the backend's rows and then runs the one sync target that
    // reads them. The refusal must reach both the session's access and the hooks the shell shows.
    void aMembershipEndedOnTheServerReachesTheShellThroughTheAccessTarget()
    {
        QCOMPARE(runStart(*m_app, setup()), std::optional(true));
        SessionService *session = findSession();
        SyncStatusService &sync = ServiceRegistry::app().find<SyncStatusService>();
        QTRY_VERIFY(sync.isOnline());
        QVERIFY(signIn(session->backendClient().auth()));
        // Made before the load, because the run that the granted access starts could otherwise end
        // unseen.
        QSignalSpy ran(&sync, &SyncStatusService::runEnded);
        vorda::testing::awaitTask(session->accessLoader().loadAccessProfile());
        UiHooks &hooks = ServiceRegistry::app().find<UiHooks>();
        QVERIFY(hooks.access()->granted());
        // The granted access started a run, whose own reloads would race the one below.
        QTRY_VERIFY_WITH_TIMEOUT(!ran.isEmpty() && !sync.isRunning(), 20000);

        // A copy of all rows, which the guard writes back however the test ends, a failed check
        // included: the backend keeps its rows for the tests that follow.
        const QList<QJsonObject> memberships = m_backend.rows(QStringLiteral("memberships"));
        const auto restore = qScopeGuard([&] {
            m_backend.setRows(QStringLiteral("memberships"), memberships);
        });
        for (const QJsonObject &m : memberships) {
            if (m.value(QStringLiteral("user_id")).toString() == session->userIdText())
                m_backend.updateRows(QStringLiteral("memberships"), m.value(QStringLiteral("id")).toString(), { { "ended_at", "2026-01-01T00:00:00Z" } });
        }
        const auto target = std::find_if(syncTargets().cbegin(), syncTargets().cend(), [](const SyncTarget &t) {
            return t.name == QLatin1String("memberships");
        });
        QVERIFY(target != syncTargets().cend());
        // Refreshes this target by itself, so the refusal can be traced to it and not to another
        // part of a full run.
        vorda::testing::awaitTask(target->refresh());
        QVERIFY(session->accessLoader().access() && session->accessLoader().access()->isRefusal());
        QVERIFY(hooks.access()->refused());
    }

    // Checks that the connection probe does not queue behind the downloads of a sync run. If it
    // did, a busy sync would look like a lost connection.
    void theConnectionProbeAnswersWhileTheSyncHoldsEveryConnection()
    {
        QCOMPARE(runStart(*m_app, setup()), std::optional(true));
        SyncStatusService &sync = ServiceRegistry::app().find<SyncStatusService>();
        QTRY_VERIFY(sync.isOnline());
        SessionService *session = findSession();
        QVERIFY(signIn(session->backendClient().auth()));
        // Every page download of the sync stalls far beyond the probe's time-out.
        const auto pageDownloads = [this] {
            const QList<ReceivedRequest> received = m_backend.receivedRequests();
            return std::count_if(received.cbegin(), received.cend(), [](const ReceivedRequest &r) {
                return r.method == "GET" && r.path.startsWith(QLatin1String("/rest/v1/")) && r.path != QLatin1String("/rest/v1/users");
            });
        };
        for (const QString &table : m_backend.tableNames()) {
            if (table != QLatin1String("users"))
                m_backend.delayAnswers(QStringLiteral("/rest/v1/") + table, 20000);
        }
        // After the delays are set and before the load, so the count holds requests of the stalled
        // run and none from before.
        m_backend.clearReceivedRequests();
        vorda::testing::awaitTask(session->accessLoader().loadAccessProfile());
        QVERIFY(session->accessLoader().isAccessGranted());
        // The granted access started a run whose downloads take every connection the
        // backend client may open to the server.
        QTRY_VERIFY_WITH_TIMEOUT(pageDownloads() >= 6, 10000);
        QVERIFY(sync.isRunning());

        // Asked while the downloads still hang: their answers are 20 s away, and the wait above
        // gives up after 10 s.
        QCOMPARE(vorda::testing::awaitTask(sync.watcher()->checkConnection()), true);
        QVERIFY(sync.isOnline());

        // The stalled downloads fail and the run ends.
        m_backend.clearFaults();
        // Going down ends the downloads that already wait for their answers, so the run need not
        // sit out the 20 s. The backend comes back at once, since later tests use it too.
        m_backend.goDown();
        QVERIFY(m_backend.comeBack());
        QTRY_VERIFY_WITH_TIMEOUT(!sync.isRunning(), 20000);
    }

    void aSignOutFromAnyPageEndsAtSignIn_data()
    {
        QTest::addColumn<QString>("route");
        for (const char *route :
            { "/today", "/inspections", "/inspections/start", "/inspections/inspection", "/licences", "/people", "/people/invite", "/section" })
            QTest::newRow(route) << QString::fromLatin1(route);
    }

    // The access goes first, and the page's frame gives way to the splash in that step
    // while the sync still runs; then the sign-in page replaces the page. Round by round
    // the sign-out is the person menu's or the session's, and the page opens with the
    // access known or before it is (the splash first, then the shell, as after a sign-in
    // on the sign-in page).
    void aSignOutFromAnyPageEndsAtSignIn()
    {
        // Needs the sign-out to work with a page on screen, its bindings still reading the access
        // that goes away. The four rounds run in one window, so what a round leaves behind meets
        // the next.
        QFETCH(QString, route);
        route = withInspection(route);
        AppWindow &app = *m_app;
        QCOMPARE(runStart(app, setup()), std::optional(true));
        QQuickWindow &window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        SessionService *session = findSession();
        SyncStatusService &sync = ServiceRegistry::app().find<SyncStatusService>();
        UiHooks &hooks = ServiceRegistry::app().find<UiHooks>();
        const auto onSignIn = [&app] {
            return app.router()->currentRoute() == QLatin1String("/sign-in");
        };
        for (int round = 0; round < 4; ++round) {
            // The two flags give each combination once: round 0 is menu and access first, 1
            // session and splash first, 2 menu and splash first, 3 session and access first.
            const bool fromMenu = round == 0 || round == 2;
            const bool accessFirst = round == 0 || round == 3;
            QVERIFY(signIn(session->backendClient().auth(), demo::adminEmail));
            if (accessFirst)
                vorda::testing::awaitTask(session->accessLoader().loadAccessProfile());
            QVERIFY(app.router()->replaceAll(route));
            // The current route comes without its query, so "/inspections/inspection?id=..." is
            // cut at the question mark before the comparison.
            QCOMPARE(app.router()->currentRoute(), route.section(QLatin1Char('?'), 0, 0));
            if (!accessFirst) {
                // The splash has to be seen before the access is loaded; afterwards the shell
                // takes its place.
                QTRY_VERIFY(app.content()->findChild<QObject *>(QStringLiteral("startup-splash")));
                vorda::testing::awaitTask(session->accessLoader().loadAccessProfile());
            }
            QVERIFY(hooks.access()->granted());
            QCOMPARE(app.router()->currentRoute(), route.section(QLatin1Char('?'), 0, 0));
            // The page stands in the shell and has been drawn.
            QTRY_VERIFY(app.content()->findChild<QObject *>(QStringLiteral("app-shell")));
            // Waits for a frame that was asked for after the shell stood there, so that the
            // sign-out hits a page that has really been drawn.
            QSignalSpy drawn(&window, &QQuickWindow::frameSwapped);
            window.update();
            QTRY_VERIFY(!drawn.isEmpty());

            if (fromMenu)
                hooks.signOutToSignIn();
            else
                detach(QStringLiteral("test sign out"), vorda::signOutToSignIn());
            // The wipe's steps hop to the database thread and back: a loop that wakes at once.
            QVERIFY2(vorda::testing::waitUntil(onSignIn, 10000), qPrintable(app.router()->currentRoute()));
            QVERIFY(!isSignedIn(session));
            QVERIFY(!hooks.access()->known());
            // The route changes before the sync has wound down, so the end of the run is polled
            // for. After it no context may be left that would sync for the user who is gone.
            QTRY_VERIFY_WITH_TIMEOUT(!sync.isRunning(), 20000);
            QVERIFY(!sync.syncContext());
            // Asks for one more frame: the scene must still render once the page and its access
            // are gone.
            drawn.clear();
            window.update();
            QTRY_VERIFY(!drawn.isEmpty());
        }
    }

    // The pages below a list mark the list's entry; a click on it takes the user to the
    // list. On the list itself the entry does nothing.
    void theMarkedEntryOpensItsListFromAPageBelowIt_data()
    {
        // The object name of the Inspections entry is sidebar-receive. The rows on the list pages
        // have an empty target, as their entry leads to the page that is already open.
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("after"); // empty: the page stays, nothing is replaced
        QTest::newRow("Inspections on an inspection") << "/inspections/inspection"
                                                      << "sidebar-receive"
                                                      << "/inspections";
        QTest::newRow("Inspections on the start page") << "/inspections/start"
                                                       << "sidebar-receive"
                                                       << "/inspections";
        QTest::newRow("Inspections on the list") << "/inspections"
                                                 << "sidebar-receive"
                                                 << "";
        QTest::newRow("People on the invite page") << "/people/invite"
                                                   << "sidebar-people"
                                                   << "/people";
        QTest::newRow("People on the list") << "/people"
                                            << "sidebar-people"
                                            << "";
    }
    // Clicks the marked sidebar entry with a real mouse event and follows the router. On a page
    // below the list the stack is replaced once; on the list itself not at all.
    void theMarkedEntryOpensItsListFromAPageBelowIt()
    {
        QFETCH(QString, route);
        QFETCH(QString, entry);
        QFETCH(QString, after);
        route = withInspection(route);
        AppWindow &app = *m_app;
        QCOMPARE(runStart(app, setup()), std::optional(true));
        QQuickWindow &window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.width() >= 600); // the sidebar, not the drawer
        SessionService *session = findSession();
        QVERIFY(signIn(session->backendClient().auth(), demo::adminEmail));
        vorda::testing::awaitTask(session->accessLoader().loadAccessProfile());
        QVERIFY(app.router()->replaceAll(route));
        // The launch intro plays out, so that the click reaches the page.
        m_clock->advance(3000);
        QTRY_VERIFY(!app.content()->findChild<QObject *>(QStringLiteral("launch-overlay")));

        // The open page's own entry: a page that was replaced may not have gone yet.
        QQuickItem *tapped = nullptr;
        // The search is repeated with each poll, so tapped ends up as the entry of the last one.
        // Demanding selected keeps out the sidebar of a page that is on its way out, where another
        // entry is marked.
        QTRY_VERIFY((tapped = vorda::testing::findShownItem(app.content(), entry)) && tapped->property("selected").toBool());
        // Made after the page was opened, so that replacement is not counted.
        QSignalSpy replaced(app.router(), &Router::stackReplaced);
        // The middle of the item, mapped to the scene, since mouseClick takes a position in the
        // window and not in the item.
        QTest::mouseClick(&window, Qt::LeftButton, {}, tapped->mapToScene(QPointF(tapped->width() / 2, tapped->height() / 2)).toPoint());
        if (after.isEmpty()) {
            // Gives a queued replacement the chance to happen before its absence is checked.
            QCoreApplication::processEvents();
            QVERIFY(replaced.isEmpty());
            QCOMPARE(app.router()->currentRoute(), route);
        } else {
            QTRY_COMPARE(app.router()->currentRoute(), after);
            QCOMPARE(replaced.count(), 1);
        }
    }

    // What the shell takes for the open page: the route's path and its query, in any order.
    void theNavigatorKnowsTheOpenPageByPathAndQuery()
    {
        // The same two parameters in the other order are still the same page. A different value, a
        // missing query or the parent path makes it another one.
        QCOMPARE(runStart(*m_app, setup()), std::optional(true));
        SessionService *session = findSession();
        QVERIFY(signIn(session->backendClient().auth(), demo::adminEmail));
        vorda::testing::awaitTask(session->accessLoader().loadAccessProfile());
        QVERIFY(m_app->router()->replaceAll(QStringLiteral("/inspections/start?magazine=m1&from=today")));
        const RouterNavigator navigator(*m_app->router());
        QVERIFY(navigator.isOpen(QStringLiteral("/inspections/start?magazine=m1&from=today")));
        QVERIFY(navigator.isOpen(QStringLiteral("/inspections/start?from=today&magazine=m1")));
        QVERIFY(!navigator.isOpen(QStringLiteral("/inspections/start?magazine=m2&from=today")));
        QVERIFY(!navigator.isOpen(QStringLiteral("/inspections/start")));
        QVERIFY(!navigator.isOpen(QStringLiteral("/inspections")));
    }

    void aDemoUserSignsInWithTheKeyboardAlone_data()
    {
        QTest::addColumn<bool>("atOnce");
        // Typed before the intro lets the first frame through: the keys wait for it.
        QTest::newRow("at once, while the first frame is held") << true;
        QTest::newRow("once the window shows") << false;
    }
    // Goes from the first key to a signed-out window without the test clicking anything or calling
    // the auth client, so focus, form, session, router, shell and sync have to work together.
    void aDemoUserSignsInWithTheKeyboardAlone()
    {
        QFETCH(bool, atOnce);
        AppWindow &app = *m_app;
        QCOMPARE(runStart(app, setup()), std::optional(true));
        QQuickWindow &window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(app.router()->currentRoute(), QStringLiteral("/sign-in"));
        // The e-mail field has the focus from the start: nothing is clicked.
        QTRY_VERIFY(window.activeFocusItem() && window.activeFocusItem()->parentItem());
        // The two rows must really differ: in the first the frame is still held when the typing
        // begins, in the second the test waits until it has been released.
        if (atOnce)
            QVERIFY(heldFirstFrame());
        else
            QTRY_VERIFY(!heldFirstFrame());
        typeText(window, demo::inspectorEmail);
        // Tab has to move the focus from the e-mail field to the password field, and Return there
        // has to submit the form.
        QTest::keyClick(&window, Qt::Key_Tab);
        typeText(window, demo::password);
        QTest::keyClick(&window, Qt::Key_Return);

        SessionService *session = findSession();
        QVERIFY(session);
        // The sign-in goes over the network to the test backend, and the route and the access
        // follow it separately, so each gets its own wait.
        QTRY_VERIFY_WITH_TIMEOUT(isSignedIn(session), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(app.router()->currentRoute(), QStringLiteral("/today"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(session->accessLoader().isAccessGranted(), 10000);
        // The shell shows the access the session published.
        UiHooks &hooks = ServiceRegistry::app().find<UiHooks>();
        QVERIFY(hooks.access()->granted());
        // The kit's name must equal the one in the session's access, which shows that the bridge
        // passed the published access on.
        QCOMPARE(hooks.access()->displayName(), session->accessLoader().access()->nameText());
        // The launch intro plays out; then the page is the shell's.
        m_clock->advance(3000);
        QTRY_VERIFY(!app.content()->findChild<QObject *>(QStringLiteral("launch-overlay")));
        if (const QString shots = qEnvironmentVariable("VORDA_TEST_SHOTS"); !shots.isEmpty())
            window.grabWindow().save(shots + QStringLiteral("/signed-in.png"));

        // The granted access started sync for the user's section.
        QTRY_VERIFY(ServiceRegistry::app().find<SyncStatusService>().syncContext().has_value());

        // The person menu's sign-out ends at the sign-in page with nothing of the user left.
        hooks.signOutToSignIn();
        const auto onSignIn = [&app] {
            return app.router()->currentRoute() == QLatin1String("/sign-in");
        };
        QVERIFY2(vorda::testing::waitUntil(onSignIn, 10000), qPrintable(app.router()->currentRoute()));
        QVERIFY(!isSignedIn(session));
        QVERIFY(!hooks.access()->known());
        QVERIFY(!ServiceRegistry::app().find<SyncStatusService>().syncContext());
    }
};

// With a GUI application, unlike the session tests, as these open windows, send keys and draw
// frames.
QTEST_MAIN(StartAppTest)
#include "start_app_test.moc"
