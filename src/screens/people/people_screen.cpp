/*
 * Gives the page its bound PeopleController, or null when none is registered.
 */
#include "people_screen.h"

#include "people_controller.h"
#include "screens/route_controller.h"

namespace vorda {

QObject *PeopleScreen::controller() const
{
    return routeController<PeopleController>(QStringLiteral("people"));
}

} // namespace vorda
