/*
 * Pairs the section's QML page with a maker for its controller, whose data service comes from the
 * registry.
 */
#include "section_route.h"

#include "screens/data/section_data.h"
#include "screens/page_routes.h"
#include "section_controller.h"
#include "service_registry.h"

namespace vorda {

RoutePage sectionRoutePage(ServiceRegistry &registry)
{
    // The registry is searched only when make runs and is held by reference, so it must outlive
    // the page.
    std::function<std::shared_ptr<SectionController>()> make = [&registry] {
        SectionController::Services services;
        services.data = &registry.find<SectionData>();
        return SectionController::create(services);
    };
    return page_routes::closingPage<SectionController>("qrc:/Vorda/Screens/section/SectionPage.qml", std::move(make));
}

} // namespace vorda
