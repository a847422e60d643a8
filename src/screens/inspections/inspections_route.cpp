/*
 * Joins the inspections page's QML to a function that makes its controller on demand.
 */
#include "inspections_route.h"

#include "inspections_controller.h"
#include "screens/data/inspection_data.h"
#include "screens/page_routes.h"
#include "screens/route_controller.h"
#include "service_registry.h"

namespace vorda {

RoutePage inspectionsRoutePage(AccessSource &access, std::function<PageStack *()> pages, ServiceRegistry &registry)
{
    // The access source and the registry are captured by reference, so both must outlive the
    // returned page; the page stack getter is moved in and owned by the lambda.
    std::function<std::shared_ptr<InspectionsController>()> make = [&access, pages = std::move(pages), &registry] {
        InspectionsController::Services services;
        services.data = &registry.find<InspectionData>();
        services.access = &access;
        services.pages = &requirePageStack(pages, QStringLiteral("inspections"));
        return InspectionsController::create(services);
    };
    return page_routes::closingPage<InspectionsController>("qrc:/Vorda/Screens/inspections/InspectionsPage.qml", std::move(make));
}

} // namespace vorda
