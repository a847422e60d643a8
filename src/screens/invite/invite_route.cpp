/*
 * Builds the invite route's page from a factory that looks up its services only when the
 * controller is made.
 */
#include "invite_route.h"

#include "desktop/clipboard.h"
#include "invite_controller.h"
#include "screens/data/section_data.h"
#include "screens/page_routes.h"
#include "screens/route_controller.h"
#include "service_registry.h"

namespace vorda {

RoutePage inviteRoutePage(std::function<PageStack *()> pages, ServiceRegistry &registry, std::shared_ptr<TextClipboard> clipboard)
{
    // The registry is held by reference and must outlive this factory; the clipboard is shared,
    // because Services takes only its raw pointer.
    std::function<std::shared_ptr<InviteController>()> make = [pages = std::move(pages), &registry, clipboard = std::move(clipboard)] {
        InviteController::Services services;
        services.data = &registry.find<SectionData>();
        services.pages = &requirePageStack(pages, QStringLiteral("invite"));
        services.clipboard = clipboard.get();
        return InviteController::create(services);
    };
    return page_routes::closingPage<InviteController>("qrc:/Vorda/Screens/invite/InvitePage.qml", std::move(make));
}

} // namespace vorda
