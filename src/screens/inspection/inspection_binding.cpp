/*
 * Puts the services of the scan road into the registry at start, and later makes a page's
 * controller out of them. The registration has to come first: the inspection data is demanded from
 * the registry, while the sync status, the sounds and the wedge reader go in as null when nobody
 * registered them.
 */
#include "inspection_binding.h"

#include "app/session_service.h"
#include "inspection_controller.h"
#include "keyboard_wedge_reader.h"
#include "screens/data/inspection_data.h"
#include "screens/data/waiting_scan_store.h"
#include "service_registry.h"
#include "sound_player.h"
#include "store/sync_status_service.h"

namespace vorda {

namespace {

template<typename T> T *registered(ServiceRegistry &registry)
{
    return registry.isRegistered<T>() ? &registry.find<T>() : nullptr;
}

} // namespace

void registerInspectionServices(ServiceRegistry &registry, PreferenceStore &preferences, Clock &clock)
{
    // Comes first, since the inspection data is built over this store.
    WaitingScanStore &waiting = registry.registerService(std::make_shared<WaitingScanStore>(preferences));
    registry.registerService(std::make_shared<InspectionData>(waiting, registry));
    // Registered under the base type, which is the one inspectionBinding looks up.
    registry.registerService<SoundPlayer>(std::make_shared<EffectSoundPlayer>());
    registry.registerService(std::make_shared<KeyboardWedgeReader>(clock));
}

std::shared_ptr<RouteBinding> inspectionBinding(std::function<PageStack *()> pages, ServiceRegistry &registry, Clock &clock)
{
    // registry and clock are captured by reference, so both must outlive the binding.
    auto make = [pages = std::move(pages), &registry, &clock] {
        PageStack *stack = pages ? pages() : nullptr;
        InspectionController::Services services;
        services.data = &registry.find<InspectionData>();
        services.sync = registered<SyncStatusService>(registry);
        services.clock = &clock;
        services.sounds = registered<SoundPlayer>(registry);
        services.wedge = registered<KeyboardWedgeReader>(registry);
        services.pages = stack;
        // Asks the registry at each call, so a change of user after the page opened is seen.
        services.currentUser = [&registry]() -> std::optional<QString> {
            const SessionService *session = registered<SessionService>(registry);
            return session ? session->currentUserId() : std::nullopt;
        };
        return InspectionController::create(stack ? stack->parameter(QStringLiteral("id")) : QString(), std::move(services));
    };
    return std::make_shared<LazyBinding<InspectionController>>(std::move(make), [](InspectionController &controller) {
        controller.close();
    });
}

} // namespace vorda
