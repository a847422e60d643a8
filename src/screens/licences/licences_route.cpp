/*
 * Builds the licences route's page from a factory that fills in the controller's services when it
 * is run.
 */
#include "licences_route.h"

#include "licences_controller.h"
#include "screens/data/section_data.h"
#include "screens/page_routes.h"
#include "screens/route_controller.h"
#include "service_registry.h"

namespace vorda {

RoutePage licencesRoutePage(AccessSource &access, std::function<PageStack *()> pages, ServiceRegistry &registry)
{
    // Access and registry are captured by reference, so both must outlive the factory; the page
    // stack getter is moved in and called on each run.
    std::function<std::shared_ptr<LicencesController>()> make = [&access, pages = std::move(pages), &registry] {
        LicencesController::Services services;
        services.data = &registry.find<SectionData>();
        services.access = &access;
        services.pages = &requirePageStack(pages, QStringLiteral("licences"));
        return LicencesController::create(services);
    };
    return page_routes::closingPage<LicencesController>("qrc:/Vorda/Screens/licences/LicencesPage.qml", std::move(make));
}

} // namespace vorda
