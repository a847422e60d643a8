#include "sign_in_route.h"

#include "screens/route_controller.h"
#include "sign_in_controller.h"

namespace vorda {

RoutePage signInRoutePage(SessionService &session, std::function<PageStack *()> pages)
{
    auto binding = std::make_shared<LazyBinding<SignInController>>([&session, pages = std::move(pages)] {
        return std::make_shared<SignInController>(session, requirePageStack(pages, QStringLiteral("sign-in")));
    });
    return RoutePage { QUrl(QStringLiteral("qrc:/Vorda/Screens/sign_in/SignInPage.qml")), std::move(binding) };
}

} // namespace vorda
