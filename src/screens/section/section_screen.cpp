/*
 * Gives the section's QML page its route's controller and the width rule for its form.
 */
#include "section_screen.h"

#include "screens/route_controller.h"
#include "section_controller.h"

namespace vorda {

QObject *SectionScreen::controller() const
{
    return routeController<SectionController>(QStringLiteral("section"));
}

bool SectionScreen::groupsSideBySide(qreal width)
{
    return width >= 640;
}

} // namespace vorda
