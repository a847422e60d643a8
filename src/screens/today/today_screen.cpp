/*
 * Hands QML the open route's controller and turns a width into 4, 2 or 1 tile columns.
 */
#include "today_screen.h"

#include "screens/route_controller.h"
#include "today_controller.h"

namespace vorda {

QObject *TodayScreen::controller() const
{
    return routeController<TodayController>(QStringLiteral("today"));
}

int TodayScreen::tileColumns(qreal width)
{
    if (width >= 1000)
        return 4;
    return width >= 480 ? 2 : 1;
}

} // namespace vorda
