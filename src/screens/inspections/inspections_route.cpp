#include "inspections_route.h"

#include "inspections_controller.h"
#include "screens/data/inspection_data.h"
#include "service_registry.h"

namespace vorda {

RoutePage inspectionsRoutePage(AccessSource &access, std::function<PageStack *()> pages, ServiceRegistry &registry)
{
    auto make = [&access, pages = std::move(pages), &registry] {
        InspectionsController::Services services;
        services.data = &registry.find<InspectionData>();
        services.access = &access;
        services.pages = pages ? pages() : nullptr;
        return InspectionsController::create(services);
    };
    auto binding = std::make_shared<LazyBinding<InspectionsController>>(std::move(make), [](InspectionsController &controller) {
        controller.close();
    });
    return RoutePage { QUrl(QStringLiteral("qrc:/Vorda/Screens/inspections/InspectionsPage.qml")), std::move(binding) };
}

} // namespace vorda
