/*
 * Binds the start page's QML to a factory that gathers the controller's services when it is
 * called.
 */
#include "start_inspection_route.h"

#include "app/session_ports.h"
#include "screens/data/inspection_data.h"
#include "screens/page_routes.h"
#include "screens/route_controller.h"
#include "service_registry.h"
#include "start_inspection_controller.h"

namespace vorda {

RoutePage startInspectionRoutePage(AccessSource &access, std::function<PageStack *()> pages, ServiceRegistry &registry)
{
    // The access source and the registry are captured by reference, so both must outlive the
    // returned page. The page stack getter is moved in and owned by the factory.
    std::function<std::shared_ptr<StartInspectionController>()> make = [&access, pages = std::move(pages), &registry] {
        StartInspectionController::Services services;
        services.data = &registry.find<InspectionData>();
        services.access = &access;
        // The stack has to be resolved first, because the route's parameter is read from it.
        services.pages = &requirePageStack(pages, QStringLiteral("start inspection"));
        services.magazineId = services.pages->parameter(QStringLiteral("magazine"));
        return StartInspectionController::create(std::move(services));
    };
    return page_routes::closingPage<StartInspectionController>("qrc:/Vorda/Screens/start_inspection/StartInspectionPage.qml", std::move(make));
}

} // namespace vorda
