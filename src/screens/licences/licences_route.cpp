#include "licences_route.h"

#include "licences_controller.h"
#include "screens/page_routes.h"

namespace vorda {

RoutePage licencesRoutePage(AccessSource &access, std::function<PageStack *()> pages)
{
    std::function<std::shared_ptr<LicencesController>()> make = [&access, pages = std::move(pages)] {
        LicencesController::Services services;
        services.access = &access;
        services.pages = pages ? pages() : nullptr;
        return LicencesController::create(services);
    };
    return page_routes::closingPage<LicencesController>("qrc:/Vorda/Screens/licences/LicencesPage.qml", std::move(make));
}

} // namespace vorda
