#include "people_route.h"

#include "desktop/clipboard.h"
#include "people_controller.h"
#include "screens/page_routes.h"
#include "screens/route_controller.h"

namespace vorda {

RoutePage peopleRoutePage(const AccessSource &access, std::function<PageStack *()> pages, std::shared_ptr<TextClipboard> clipboard)
{
    std::function<std::shared_ptr<PeopleController>()> make = [&access, pages = std::move(pages), clipboard = std::move(clipboard)] {
        auto controller = std::make_shared<PeopleController>(access, requirePageStack(pages, QStringLiteral("people")), *clipboard);
        controller->start();
        return controller;
    };
    return page_routes::closingPage<PeopleController>("qrc:/Vorda/Screens/people/PeoplePage.qml", std::move(make));
}

QObject *PeopleScreen::controller() const
{
    return routeController<PeopleController>(QStringLiteral("people"));
}

} // namespace vorda
