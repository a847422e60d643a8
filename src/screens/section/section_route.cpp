#include "section_route.h"

#include "screens/route_controller.h"
#include "section_controller.h"

namespace vorda {

RoutePage sectionRoutePage()
{
    auto binding = std::make_shared<LazyBinding<SectionController>>(
        [] {
            auto controller = std::make_shared<SectionController>();
            controller->start();
            return controller;
        },
        [](SectionController &controller) {
            controller.close();
        });
    return RoutePage { QUrl(QStringLiteral("qrc:/Vorda/Screens/section/SectionPage.qml")), std::move(binding) };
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
