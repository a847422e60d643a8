/*
 * Pairs the people page's URL with a factory for its controller. The registry lookup and the call
 * to pages wait until that factory runs.
 */
#include "people_route.h"

#include "desktop/clipboard.h"
#include "people_controller.h"
#include "screens/data/section_data.h"
#include "screens/page_routes.h"
#include "screens/route_controller.h"
#include "service_registry.h"

namespace vorda {

RoutePage peopleRoutePage(AccessSource &access, std::function<PageStack *()> pages, ServiceRegistry &registry, std::shared_ptr<TextClipboard> clipboard)
{
    // access and registry are captured by reference, so both must outlive the returned page. The
    // closure shares ownership of the clipboard because the services get only its raw pointer.
    std::function<std::shared_ptr<PeopleController>()> make = [&access, pages = std::move(pages), &registry, clipboard = std::move(clipboard)] {
        PeopleController::Services services;
        services.data = &registry.find<SectionData>();
        services.access = &access;
        services.pages = &requirePageStack(pages, QStringLiteral("people"));
        services.clipboard = clipboard.get();
        return PeopleController::create(services);
    };
    return page_routes::closingPage<PeopleController>("qrc:/Vorda/Screens/people/PeoplePage.qml", std::move(make));
}

} // namespace vorda
