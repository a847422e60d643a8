#include "invite_route.h"

#include "desktop/clipboard.h"
#include "invite_controller.h"
#include "screens/route_controller.h"

namespace vorda {

RoutePage inviteRoutePage(std::function<PageStack *()> pages, std::shared_ptr<TextClipboard> clipboard)
{
    auto binding = std::make_shared<LazyBinding<InviteController>>([pages = std::move(pages), clipboard = std::move(clipboard)] {
        auto controller = std::make_shared<InviteController>(requirePageStack(pages, QStringLiteral("invite")), *clipboard);
        controller->start();
        return controller;
    });
    return RoutePage { QUrl(QStringLiteral("qrc:/Vorda/Screens/invite/InvitePage.qml")), std::move(binding) };
}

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
