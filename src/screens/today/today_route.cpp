#include "today_route.h"

#include "today_controller.h"

namespace vorda {

RoutePage todayRoutePage(AccessSource &access, std::function<PageStack *()> pages, Clock &clock)
{
    auto make = [&access, pages = std::move(pages), &clock] {
        TodayController::Services services;
        services.access = &access;
        services.pages = pages ? pages() : nullptr;
        services.clock = &clock;
        return TodayController::create(services);
    };
    auto binding = std::make_shared<LazyBinding<TodayController>>(std::move(make), [](TodayController &controller) {
        controller.close();
    });
    return RoutePage { QUrl(QStringLiteral("qrc:/Vorda/Screens/today/TodayPage.qml")), std::move(binding) };
}

} // namespace vorda
