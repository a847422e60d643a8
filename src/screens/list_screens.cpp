/*
 * Gives QML one place to reach the controllers of the four list pages, each looked up by its type,
 * and to choose layouts by width.
 */
#include "list_screens.h"

#include "inspections/inspections_controller.h"
#include "licences/licences_controller.h"
#include "route_controller.h"
#include "start_inspection/start_inspection_controller.h"
#include "today/today_controller.h"

namespace vorda {

QObject *ListScreens::inspections() const
{
    return routeController<InspectionsController>(QStringLiteral("inspections"));
}

QObject *ListScreens::startInspection() const
{
    return routeController<StartInspectionController>(QStringLiteral("start inspection"));
}

QObject *ListScreens::licences() const
{
    return routeController<LicencesController>(QStringLiteral("licences"));
}

QObject *ListScreens::today() const
{
    return routeController<TodayController>(QStringLiteral("today"));
}

int ListScreens::rowLayout(qreal width)
{
    // 639 px gives layout 1, 640 gives 2 and 860 gives 3.
    if (width < 640)
        return 1;
    return width < 860 ? 2 : 3;
}

int ListScreens::tileColumns(qreal width)
{
    // The count goes from two straight to four at 1000 px; three never occurs.
    if (width >= 1000)
        return 4;
    return width >= 480 ? 2 : 1;
}

} // namespace vorda
