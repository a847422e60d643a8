#include "today_route.h"

#include "screens/page_routes.h"
#include "today_controller.h"

namespace vorda {

RoutePage todayRoutePage(AccessSource &access, std::function<PageStack *()> pages, Clock &clock)
{
    std::function<std::shared_ptr<TodayController>()> make = [&access, pages = std::move(pages), &clock] {
        TodayController::Services services;
        services.access = &access;
        services.pages = pages ? pages() : nullptr;
        services.clock = &clock;
        return TodayController::create(services);
    };
    return page_routes::closingPage<TodayController>("qrc:/Vorda/Screens/today/TodayPage.qml", std::move(make));
}

} // namespace vorda
