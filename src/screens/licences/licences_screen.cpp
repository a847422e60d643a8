/*
 * Gives QML the licences controller that the open route has bound.
 */
#include "licences_screen.h"

#include "licences_controller.h"
#include "screens/route_controller.h"

namespace vorda {

QObject *LicencesScreen::controller() const
{
    return routeController<LicencesController>(QStringLiteral("licences"));
}

} // namespace vorda
