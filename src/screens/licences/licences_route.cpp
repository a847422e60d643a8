#include "licences_route.h"

#include "licences_controller.h"

namespace vorda {

RoutePage licencesRoutePage(AccessSource &access, std::function<PageStack *()> pages)
{
    auto make = [&access, pages = std::move(pages)] {
        LicencesController::Services services;
        services.access = &access;
        services.pages = pages ? pages() : nullptr;
        return LicencesController::create(services);
    };
    auto binding = std::make_shared<LazyBinding<LicencesController>>(std::move(make), [](LicencesController &controller) {
        controller.close();
    });
    return RoutePage { QUrl(QStringLiteral("qrc:/Vorda/Screens/licences/LicencesPage.qml")), std::move(binding) };
}

} // namespace vorda
