/*
 * Hands QML the bound invite controller and turns widths into column counts.
 */
#include "invite_screen.h"

#include "invite_controller.h"
#include "screens/route_controller.h"

namespace vorda {

QObject *InviteScreen::controller() const
{
    return routeController<InviteController>(QStringLiteral("invite"));
}

bool InviteScreen::wide(qreal bodyWidth)
{
    return bodyWidth >= 980;
}

qreal InviteScreen::formWidth(qreal bodyWidth)
{
    // A 980 px body leaves 568 px, so two field columns; the third returns at a body of 1132 px.
    return wide(bodyWidth) ? bodyWidth - 32 - 380 : bodyWidth;
}

int InviteScreen::fieldColumns(qreal formWidth)
{
    return formWidth >= 720 ? 3 : formWidth >= 440 ? 2 : 1;
}

int InviteScreen::roleColumns(qreal formWidth)
{
    return formWidth >= 440 ? 2 : 1;
}

} // namespace vorda
