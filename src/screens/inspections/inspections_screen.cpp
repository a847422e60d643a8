/*
 * Finds the list page's controller by its route name and sorts widths into layouts: 639 gives 1,
 * 640 gives 2, 860 gives 3.
 */
#include "inspections_screen.h"

#include "inspections_controller.h"
#include "screens/route_controller.h"

namespace vorda {

QObject *InspectionsScreen::controller() const
{
    return routeController<InspectionsController>(QStringLiteral("inspections"));
}

int InspectionsScreen::rowLayout(qreal width)
{
    if (width < 640)
        return 1;
    return width < 860 ? 2 : 3;
}

} // namespace vorda
