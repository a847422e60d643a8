#include "section_route.h"

#include "screens/page_routes.h"
#include "screens/route_controller.h"
#include "section_controller.h"

namespace vorda {

RoutePage sectionRoutePage()
{
    std::function<std::shared_ptr<SectionController>()> make = [] {
        auto controller = std::make_shared<SectionController>();
        controller->start();
        return controller;
    };
    return page_routes::closingPage<SectionController>("qrc:/Vorda/Screens/section/SectionPage.qml", std::move(make));
}

QObject *SectionScreen::controller() const
{
    return routeController<SectionController>(QStringLiteral("section"));
}

bool SectionScreen::groupsSideBySide(qreal width)
{
    return width >= 640;
}

} // namespace vorda
