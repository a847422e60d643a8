// scan_harness: one inspection's scan road in a window, over a running test backend, to try
// it by hand before the inspection page exists: the scan field, a hardware scanner (keys
// typed fast while the field does not have the focus), the last scan's card, the codes
// waiting on the device and the connection as the watcher sees it. The inspection opens
// through the route and its binding, as in the app.
//
//   scan_harness [--backend URL] [--key KEY] [--inspection ID] [--state DIR] [--camera]
//
// Without --inspection it starts a new one of MAG-101 (every box). --state keeps the
// preferences (and so the waiting codes) between runs. --camera opens the camera page over
// the inspection instead, by its route, as no page of the app does.
#include "app/access_source.h"
#include "app/router_page_stack.h"
#include "backend/backend_client.h"
#include "detach.h"
#include "preference_store.h"
#include "routes/router.h"
#include "screens/data/inspection_data.h"
#include "screens/inspection/inspection_controller.h"
#include "screens/inspection/inspection_route.h"
#include "service_registry.h"
#include "store/sync_status_service.h"
#include "store/sync_target.h"
#include "store/vorda_repository.h"
#include "ui/fonts.h"
#include "ui/theme.h"
#include "ui/ui_hooks.h"

#include <QCommandLineParser>
#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)
Q_IMPORT_QML_PLUGIN(Vorda_ScreensPlugin)

using namespace vorda;

namespace {

const QString inspectionRoute = QStringLiteral("/inspections/inspection");
const QString cameraRoute = QStringLiteral("/inspections/inspection/scan");

// The demo inspector's access, as the camera page asks for it.
class InspectorAccess final : public AccessSource
{
public:
    InspectorAccess()
    {
        AccessContext granted;
        granted.permissions = PermissionSet({ permission::inspect });
        m_access = granted;
    }
    const std::optional<AccessContext> &access() const override
    {
        return m_access;
    }

private:
    std::optional<AccessContext> m_access;
};

QCoro::Task<QString> openInspection(RepositoryOptions options, QString inspectionId)
{
    // Tasks are named before they are awaited: g++ 12 mishandles temporaries in co_await.
    auto configured = VordaRepository::configure(std::move(options));
    co_await std::move(configured);
    auto signedIn
        = VordaRepository::requireRepository().backend().auth().signInWithPassword(QStringLiteral("inspector@example.org"), QStringLiteral("Vorda-demo-2024"));
    co_await std::move(signedIn);
    InspectionData &data = ServiceRegistry::app().find<InspectionData>();
    if (inspectionId.isEmpty()) {
        const QJsonObject start { { QStringLiteral("magazine_id"), QStringLiteral("4a000000-0000-4000-8000-000000000001") },
            { QStringLiteral("mode"), QStringLiteral("every") } };
        auto started = data.startInspection(start);
        inspectionId = co_await std::move(started);
    } else {
        auto refreshed = data.refreshInspectionModels();
        co_await std::move(refreshed);
    }
    co_return inspectionId;
}

// Opens the inspection; the error text when that fails.
QCoro::Task<> prepare(RepositoryOptions options, QString wanted, QString *inspectionId, QString *error, bool *done)
{
    try {
        *inspectionId = co_await openInspection(std::move(options), std::move(wanted));
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
    }
    *done = true;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption backendOption(
        QStringLiteral("backend"), QStringLiteral("The test backend."), QStringLiteral("URL"), QStringLiteral("http://127.0.0.1:54321"));
    const QCommandLineOption keyOption(QStringLiteral("key"), QStringLiteral("Its public key."), QStringLiteral("KEY"), QStringLiteral(VORDA_TEST_PUBLIC_KEY));
    const QCommandLineOption inspectionOption(QStringLiteral("inspection"), QStringLiteral("The inspection to open."), QStringLiteral("ID"));
    const QCommandLineOption stateOption(QStringLiteral("state"), QStringLiteral("Keep the preferences in this folder."), QStringLiteral("DIR"));
    const QCommandLineOption cameraOption(QStringLiteral("camera"), QStringLiteral("Open the camera page over the inspection."));
    parser.addOptions({ backendOption, keyOption, inspectionOption, stateOption, cameraOption });
    parser.process(app);

    QTemporaryDir temporary;
    const QString folder = parser.isSet(stateOption) ? parser.value(stateOption) : temporary.path();
    SettingsPreferenceStore preferences(folder + QStringLiteral("/preferences.ini"));
    ServiceRegistry &registry = ServiceRegistry::app();
    registerInspectionServices(registry, preferences, Clock::system());

    RepositoryOptions options;
    const QString base = parser.value(backendOption);
    const QString key = parser.value(keyOption);
    options.environment = [base, key] {
        return RepositoryEnvironment { QStringLiteral("devl"), base, key };
    };
    options.supportFolder = folder;
    options.preferences = &preferences;
    QString inspectionId;
    QString error;
    bool ready = false;
    prepare(options, parser.value(inspectionOption), &inspectionId, &error, &ready);
    while (!ready)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "scan_harness: %s\n", qPrintable(error));
        VordaRepository::resetForTests(); // its databases close while the application lives
        return 1;
    }

    // The connection watcher of the app decides online and offline.
    SyncStatusOptions statusOptions;
    statusOptions.preferences = &preferences;
    statusOptions.systemEvents = false;
    for (const SyncTarget &target : syncTargets()) {
        if (target.name.startsWith(QLatin1String("qel_inspection")))
            statusOptions.targets.push_back(target);
    }
    auto status = std::make_shared<SyncStatusService>(statusOptions);
    registry.registerService(status);
    detach(QStringLiteral("sync status"), status->startSyncStatus());

    const QUrl page(QStringLiteral("qrc:/scan_harness/ScanHarness.qml"));
    InspectorAccess access;
    std::unique_ptr<RouterPageStack> pages;
    const Route camera { QStringLiteral("/scan"), QUrl(QStringLiteral("qrc:/Vorda/Screens/box_scan/BoxScanPage.qml")), nullptr, {}, {} };
    auto router = std::make_unique<Router>(flattenRoutes({ Route { inspectionRoute, page,
                                               inspectionRoutePage(
                                                   access,
                                                   [&pages]() -> PageStack * {
                                                       return pages.get();
                                                   },
                                                   registry, Clock::system())
                                                   .binding,
                                               {}, { camera } } }),
        RouteSessionSource(), QUrl(), registry);
    pages = std::make_unique<RouterPageStack>(*router);
    router->replaceAll(routeWithParameters(inspectionRoute, { { QStringLiteral("id"), inspectionId } }));
    InspectionController &controller = registry.find<InspectionController>();
    std::printf("scan_harness: inspection %s\n", qPrintable(controller.inspectionId()));
    std::fflush(stdout);

    auto view = std::make_unique<QQuickView>();
    view->setTitle(QStringLiteral("Scan road harness"));
    Theme theme(nullptr);
    if (parser.isSet(cameraOption)) {
        // The app's look and the route stack, which shows the camera page once it opens.
        registerFonts();
        Theme::setCurrent(&theme);
        UiHooks::registered(registry).access()->setSource(&access);
        view->engine()->addImportPath(QStringLiteral("qrc:/"));
        view->rootContext()->setContextProperty(QStringLiteral("harnessRouter"), router.get());
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(420, 860);
        view->setSource(QUrl(QStringLiteral("qrc:/scan_harness/CameraHarness.qml")));
        router->push(cameraRoute);
    } else {
        view->setInitialProperties({ { QStringLiteral("controller"), QVariant::fromValue<QObject *>(&controller) },
            { QStringLiteral("sync"), QVariant::fromValue<QObject *>(status.get()) } });
        view->setSource(page);
    }
    view->show();
    const int code = app.exec();
    // The page goes first, then the route with its controller, then the services.
    view.reset();
    router.reset();
    registry.releaseAtExit();
    VordaRepository::resetForTests();
    return code;
}
