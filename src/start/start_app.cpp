#include "start_app.h"

#include "app/env.h"
#include "app/invite_link_service.h"
#include "app/repository_session.h"
#include "app/route_table.h"
#include "app/router_page_stack.h"
#include "app/session_service.h"
#include "app/start_up.h"
#include "app/store_update_service.h"
#include "app/theme_mode_service.h"
#include "app/update_service.h"
#include "app/vorda_mark_variant.h"
#include "app/window_placement_store.h"
#include "desktop/app_lifecycle.h"
#include "desktop/system_color_scheme.h"
#include "detach.h"
#include "links/link_receiver.h"
#include "screens/data/section_data.h"
#include "screens/inspection/inspection_route.h"
#include "screens/screen_pages.h"
#include "start/ui_bridges.h"
#include "store/install_id.h"
#include "store/sync_status_service.h"
#include "store/sync_target.h"
#include "store/vorda_files.h"
#include "store/vorda_repository.h"
#include "ui/launch_intro.h"
#include "ui/motion.h"
#include "ui/notifications.h"
#include "ui/theme.h"
#include "ui/ui_hooks.h"
#include "updates/store_updater.h"
#include "vorda_log.h"
#include "window/qt_window_adapter.h"

#include <QPointer>
#include <QQuickWindow>

namespace vorda {

namespace {

const QString inspectEdition = QStringLiteral("inspect");

template<typename T> using Factory = std::function<QCoro::Task<std::shared_ptr<T>>()>;

RepositoryOptions repositoryOptions(const StartSetup &setup, Clock &clock)
{
    RepositoryOptions options;
    options.environment = [] {
        return RepositoryEnvironment { Env::name(), Env::backendBase(), Env::publicKey() };
    };
    options.supportFolder = setup.supportFolder;
    options.preferences = setup.preferences;
    options.innerClient = setup.http;
    options.secrets = setup.secrets;
    options.clock = &clock;
    return options;
}

QCoro::Task<> uploadWaitingFiles()
{
    co_await VordaFiles::app().uploadWaitingFiles();
}

QCoro::Task<std::shared_ptr<SessionService>> startSessionService(SessionRepository *repository, PreferenceStore *preferences, Clock *clock, PageStack *pages)
{
    auto service = std::make_shared<SessionService>(*repository, *preferences, backendAccessFetcher(*repository), *clock);
    service->navigator().setPageStack(pages);
    service->accessLoader().setUploadStarter(&uploadWaitingFiles);
    co_await service->startSession();
    co_return service;
}

QCoro::Task<std::shared_ptr<ThemeModeService>> startThemeMode(PreferenceStore *preferences, SystemColorScheme *scheme)
{
    auto service = std::make_shared<ThemeModeService>(*preferences, scheme);
    co_await service->restoreThemeMode();
    co_return service;
}

QCoro::Task<std::shared_ptr<InviteLinkService>> startInviteLinks(InviteSession *session, LinkReceiver *links, AppWindow *app, Clock *clock)
{
    auto service = std::make_shared<InviteLinkService>(
        *session, links,
        [app] {
            app->adapter().showAndFocus();
        },
        [app, clock] {
            return app->afterRootFrame(*clock);
        });
    co_await service->startInviteLinks();
    co_return service;
}

QCoro::Task<std::shared_ptr<UpdateService>> startUpdateService(DesktopUpdates updates, Clock *clock)
{
    auto service = std::make_shared<UpdateService>(std::move(updates), *clock);
    co_await service->startUpdates();
    co_return service;
}

QCoro::Task<std::shared_ptr<StoreUpdateService>> startStoreUpdates(AppLifecycle *lifecycle)
{
    auto service = std::make_shared<StoreUpdateService>(std::make_shared<NoStoreUpdater>(), lifecycle);
    co_await service->startStoreUpdates();
    co_return service;
}

// Sync as the session drives it: the company kept in the session's slot, syncing
// (re)started for it.
class SessionSyncBridge final : public SessionSync
{
public:
    SessionSyncBridge(SessionService &session, SyncStatusService &sync)
        : m_session(session)
        , m_sync(sync)
    {
    }
    QCoro::Task<> switchSyncCompany(std::optional<QString> company) override
    {
        if (!company || company == m_session.syncedCompany())
            co_return;
        const bool syncing = m_session.syncedCompany().has_value();
        m_session.setSyncedCompany(company);
        // Kept by this switch, not by the bridge: the bridge, the session or the sync service
        // may go while it waits.
        const QPointer<SessionService> session(&m_session);
        const QPointer<SyncStatusService> sync(&m_sync);
        if (syncing) {
            auto stopping = sync->stopSyncing();
            co_await std::move(stopping);
            // A sign-out or another switch meanwhile: that one decides.
            if (!session || !sync || session->syncedCompany() != company)
                co_return;
        }
        if (!sync->preferences())
            throw StateError(QStringLiteral("syncing needs the preference store of the install id"));
        auto starting = sync->startSyncing(InstallId::installId(*sync->preferences()), company);
        co_await std::move(starting);
    }
    QCoro::Task<> stopSyncing() override
    {
        return m_sync.stopSyncing();
    }

private:
    SessionService &m_session;
    SyncStatusService &m_sync;
};

QCoro::Task<std::shared_ptr<SyncStatusService>> startSyncStatus(const StartSetup *setup, Clock *clock)
{
    SyncStatusOptions options;
    options.clock = clock;
    options.preferences = setup->preferences;
    // The probe keeps a client of its own (the watcher makes it): behind the sync's page
    // downloads it would time out and tell a false "offline".
    options.uploadWaitingFiles = &uploadWaitingFiles;
    return SyncStatusService::create(std::move(options));
}

} // namespace

SessionService *findSession(ServiceRegistry &registry)
{
    return registry.isRegistered<SessionService>() ? &registry.find<SessionService>() : nullptr;
}

bool isSignedIn(const SessionService *session)
{
    return session && session->isSignedIn();
}

namespace {

// The refresh of the sync's access targets: a reload of the access of the session
// registered then (nothing without one).
QCoro::Task<> reloadSessionAccess()
{
    if (SessionService *session = findSession())
        co_await session->accessLoader().loadAccessProfile();
}

// The steps of the start-up, in their order; any failure ends it there.
QCoro::Task<> runStartSequence(AppWindow &app, StartSetup &setup)
{
    Clock &clock = setup.clock ? *setup.clock : Clock::system();
    ServiceRegistry &registry = ServiceRegistry::app();
    const auto done = [&setup](int step) {
        if (setup.stepDone)
            setup.stepDone(step);
    };

    // 1. The home route, before anything reads it.
    setHomeRoute(routes::today);
    done(1);

    // 2. The kit's own services; the splash shows this edition's mark from now on.
    UiHooks &hooks = registry.registerService(std::make_shared<UiHooks>(nullptr));
    registry.registerService(std::make_shared<Motion>(nullptr));
    registry.registerService(std::make_shared<NotificationsController>(hooks.access()));
    app.bridges().attach(hooks);
    hooks.setSplashVariant(int(VordaMarkVariant::inspect));
    done(2);

    // 3. Desktop updates: local set-up only; a failure leaves them off.
    DesktopUpdates desktopUpdates = setUpDesktopUpdates(updateFeedUrl(inspectEdition), setup.updates);
    done(3);

    // 4. The start-up stopwatch, which the launch intro reads.
    startStartupStopwatch(clock);
    done(4);

    // 5. The window shows nothing of its own until the intro lets the first frame through.
    holdFirstFrame(&app.window());
    holdFirstFrame(std::function<void()>(&releaseHeldWindow));
    done(5);

    // 6. The window's placement store, and the caption buttons over the window.
    auto placement = std::make_shared<WindowPlacementStore>(inspectEdition, app.adapter(), *setup.preferences, clock);
    registry.registerService<WindowPlacementStore>(placement);
    app.bridges().setWindow(app.window(), app.adapter());
    done(6);

    // 7. The window takes its kept size and place, then shows.
    std::function<void()> restore = [store = placement.get()] {
        store->restorePlacement();
    };
    co_await placement->prepareWindow(std::move(restore));
    done(7);

    // 8. From now on the window's moves and resizes are kept.
    placement->attachPlacementListeners();
    done(8);

    // 9. The theme mode, restored; the theme follows it from now on.
    // "System" follows the platform's scheme, which is read here unless the caller has its own.
    SystemColorScheme *scheme = setup.colorScheme ? setup.colorScheme : app.keep(std::make_shared<SystemColorScheme>());
    Factory<ThemeModeService> makeThemeMode = [&setup, scheme] {
        return startThemeMode(setup.preferences, scheme);
    };
    const std::shared_ptr<ThemeModeService> themeMode = co_await registerService<ThemeModeService>(std::move(makeThemeMode), registry);
    app.theme().setDark(themeMode->isDark());
    QObject::connect(themeMode.get(), &ThemeModeService::darkChanged, &app.theme(), [&app, mode = themeMode.get()] {
        app.theme().setDark(mode->isDark());
    });
    hooks.setThemeModes(themeMode.get());
    done(9);

    // 10. The session opens the local data (a mirror of another server, a broken
    // database: the start stops here, and nothing is deleted).
    auto *repository = app.keep(std::make_shared<RepositorySession>(repositoryOptions(setup, clock)));
    // The page stack moves nothing until the root view's router runs.
    auto *pages = app.keep(std::make_shared<RouterPageStack>(clock));
    pages->setWindow(&app.window());
    // Factories are named before they are awaited: g++ 12 may destroy a temporary of an
    // awaited expression twice.
    Factory<SessionService> makeSession = [repository, preferences = setup.preferences, &clock, pages] {
        return startSessionService(repository, preferences, &clock, pages);
    };
    const std::shared_ptr<SessionService> session = co_await registerService<SessionService>(std::move(makeSession), registry);
    app.bridges().setSession(*session, [&app] {
        return app.router();
    });
    setAccessReloader(&reloadSessionAccess);
    done(10);

    // 11. Sync needs the repository that the session configured.
    Factory<SyncStatusService> makeSync = [&setup, &clock] {
        return startSyncStatus(&setup, &clock);
    };
    const std::shared_ptr<SyncStatusService> sync = co_await registerService<SyncStatusService>(std::move(makeSync), registry);
    session->setSync(app.keep(std::make_shared<SessionSyncBridge>(*session, *sync)));
    done(11);

    // 12. Join links, the one that started the program among them.
    Factory<InviteLinkService> makeInviteLinks = [current = session.get(), &setup, &app, &clock] {
        return startInviteLinks(current, setup.links, &app, &clock);
    };
    const std::shared_ptr<InviteLinkService> invites = co_await registerService<InviteLinkService>(std::move(makeInviteLinks), registry);
    QObject::connect(invites.get(), &InviteLinkService::toastRequested, &app, &AppWindow::showToast);
    if (setup.links) // a later start without a link wants the window
        QObject::connect(setup.links, &LinkReceiver::activated, &app.adapter(), &QtWindowAdapter::showAndFocus);
    done(12);

    // 13. The access load starts only for a signed-in user, and is not awaited.
    if (SessionService *current = findSession(registry); isSignedIn(current))
        detach(QStringLiteral("access"), current->accessLoader().loadAccessProfile());
    done(13);

    // 14. The update service over the desktop updates set up in step 3.
    Factory<UpdateService> makeUpdates = [&desktopUpdates, &clock] {
        return startUpdateService(std::move(desktopUpdates), &clock);
    };
    const std::shared_ptr<UpdateService> updates = co_await registerService<UpdateService>(std::move(makeUpdates), registry);
    hooks.setUpdates(updates.get());
    done(14);

    // 15. The app store's update, asked on every resume (a desktop build has none).
    Factory<StoreUpdateService> makeStoreUpdates = [&app] {
        return startStoreUpdates(&app.lifecycle());
    };
    co_await registerService<StoreUpdateService>(std::move(makeStoreUpdates), registry);
    done(15);

    // 16. Stale waiting files go; not awaited.
    detach(QStringLiteral("waiting files"), VordaFiles::app().cleanWaitingFiles());
    done(16);

    // 17. The root view: the pages open over the route table.
    app.theme().setCrossFade(true);
    // The pages' data access and the scan road's process-wide pieces, before a page can open.
    registry.registerService(std::make_shared<SectionData>(registry));
    registerInspectionServices(registry, *setup.preferences, clock);
    // The route table is built here, once, and lives with the root view's router.
    RouteSessionSource routeSession = [source = &registry]() -> const RouteSession * {
        return findSession(*source);
    };
    app.runRootView(rootRoutes(screenPages(
                        *session,
                        [pages]() -> PageStack * {
                            return pages;
                        },
                        registry, clock)),
        std::move(routeSession), registry, themeMode->isDark(), *pages);
    done(17);
}

} // namespace

QCoro::Task<bool> startApp(AppWindow &app, StartSetup setup)
{
    if (!setup.preferences)
        throw StateError(QStringLiteral("startApp needs a preference store."));
    QString failure;
    try {
        auto sequence = runStartSequence(app, setup);
        co_await std::move(sequence);
        co_return true;
    } catch (...) {
        failure = detail::describeException(std::current_exception());
    }
    // Whatever step failed, the window says why and offers to quit.
    vordaLog(QStringLiteral("start failed"), failure);
    app.showStartFailed(failure);
    co_return false;
}

void stopApp(std::unique_ptr<AppWindow> app, ServiceRegistry &registry)
{
    app.reset();
    registry.releaseAtExit();
    VordaRepository::closeAtExit();
}

} // namespace vorda
