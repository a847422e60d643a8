#include "people_route.h"

#include "desktop/clipboard.h"
#include "people_controller.h"
#include "screens/route_controller.h"

namespace vorda {

RoutePage peopleRoutePage(const AccessSource &access, std::function<PageStack *()> pages, std::shared_ptr<TextClipboard> clipboard)
{
    auto binding = std::make_shared<LazyBinding<PeopleController>>(
        [&access, pages = std::move(pages), clipboard = std::move(clipboard)] {
            auto controller = std::make_shared<PeopleController>(access, requirePageStack(pages, QStringLiteral("people")), *clipboard);
            controller->start();
            return controller;
        },
        [](PeopleController &controller) {
            controller.close();
        });
    return RoutePage { QUrl(QStringLiteral("qrc:/Vorda/Screens/people/PeoplePage.qml")), std::move(binding) };
}

QObject *PeopleScreen::controller() const
{
    return routeController<PeopleController>(QStringLiteral("people"));
}

} // namespace vorda
