/*
 * Gives QML the start page's controller, found by type among the open route's bindings.
 */
#include "start_inspection_screen.h"

#include "screens/route_controller.h"
#include "start_inspection_controller.h"

namespace vorda {

QObject *StartInspectionScreen::controller() const
{
    return routeController<StartInspectionController>(QStringLiteral("start inspection"));
}

} // namespace vorda
