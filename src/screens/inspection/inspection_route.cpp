/*
 * Connects the inspection page to the services it works with. One function puts them into the
 * registry; the other returns a page with a factory that collects them into a controller when it
 * is asked for one. InspectionData must be registered before that factory runs, as it is fetched
 * without a check.
 */
#include "inspection_route.h"

#include "app/session_service.h"
#include "inspection_controller.h"
#include "keyboard_wedge_reader.h"
#include "screens/data/inspection_data.h"
#include "screens/data/waiting_scan_store.h"
#include "screens/page_routes.h"
#include "screens/route_controller.h"
#include "service_registry.h"
#include "sound_player.h"
#include "store/sync_status_service.h"

namespace vorda {

namespace {

// Gives null for a service that is not registered, so it suits those the controller is offered
// rather than promised.
template<typename T> T *registered(ServiceRegistry &registry)
{
    return registry.isRegistered<T>() ? &registry.find<T>() : nullptr;
}

} // namespace

void registerInspectionServices(ServiceRegistry &registry, PreferenceStore &preferences, Clock &clock)
{
    // Comes first because InspectionData is built over this store.
    WaitingScanStore &waiting = registry.registerService(std::make_shared<WaitingScanStore>(preferences));
    registry.registerService(std::make_shared<InspectionData>(waiting, registry));
    // Registered as SoundPlayer, the type by which the route looks it up.
    registry.registerService<SoundPlayer>(std::make_shared<EffectSoundPlayer>());
    registry.registerService(std::make_shared<KeyboardWedgeReader>(clock));
}

RoutePage inspectionRoutePage(AccessSource &access, std::function<PageStack *()> pages, ServiceRegistry &registry, Clock &clock)
{
    // The access, registry and clock are captured by reference, so they must outlive this factory.
    std::function<std::shared_ptr<InspectionController>()> make = [&access, pages = std::move(pages), &registry, &clock] {
        InspectionController::Services services;
        services.data = &registry.find<InspectionData>();
        services.sync = registered<SyncStatusService>(registry);
        services.clock = &clock;
        services.sounds = registered<SoundPlayer>(registry);
        services.wedge = registered<KeyboardWedgeReader>(registry);
        services.access = &access;
        services.pages = &requirePageStack(pages, QStringLiteral("inspection"));
        // Looks the session up at each call, so a later change of user is seen.
        services.currentUser = [&registry]() -> std::optional<QString> {
            const SessionService *session = registered<SessionService>(registry);
            return session ? session->currentUserId() : std::nullopt;
        };
        return InspectionController::create(services.pages->parameter(QStringLiteral("id")), std::move(services));
    };
    return page_routes::closingPage<InspectionController>("qrc:/Vorda/Screens/inspection/InspectionPage.qml", std::move(make));
}

} // namespace vorda
