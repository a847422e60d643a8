/*
 * Finds the open route's controller by type and returns it as a plain QObject.
 */
#include "box_scan_screen.h"

#include "screens/inspection/inspection_controller.h"
#include "screens/route_controller.h"

namespace vorda {

QObject *BoxScanScreen::controller() const
{
    return routeController<InspectionController>(QStringLiteral("box scan"));
}

} // namespace vorda
