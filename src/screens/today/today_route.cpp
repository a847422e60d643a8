/*
 * Binds Today's QML page to a factory for its controller, with services looked up when the factory
 * runs.
 */
#include "today_route.h"

#include "screens/data/inspection_data.h"
#include "screens/data/section_data.h"
#include "screens/page_routes.h"
#include "screens/route_controller.h"
#include "service_registry.h"
#include "today_controller.h"

namespace vorda {

RoutePage todayRoutePage(AccessSource &access, std::function<PageStack *()> pages, ServiceRegistry &registry, Clock &clock)
{
    // Access, registry and clock are held by reference and must outlive the page. The controller
    // receives plain pointers to them and to the services found, and owns none of these.
    std::function<std::shared_ptr<TodayController>()> make = [&access, pages = std::move(pages), &registry, &clock] {
        TodayController::Services services;
        services.section = &registry.find<SectionData>();
        services.inspections = &registry.find<InspectionData>();
        services.access = &access;
        services.pages = &requirePageStack(pages, QStringLiteral("today"));
        services.clock = &clock;
        return TodayController::create(services);
    };
    return page_routes::closingPage<TodayController>("qrc:/Vorda/Screens/today/TodayPage.qml", std::move(make));
}

} // namespace vorda
