#include "sign_in_route.h"

#include "sign_in_controller.h"

namespace vorda {

RoutePage signInRoutePage(SessionService &session, PageStack &pages)
{
    auto binding = std::make_shared<LazyBinding<SignInController>>([&session, &pages] {
        return std::make_shared<SignInController>(session, pages);
    });
    return RoutePage { QUrl(QStringLiteral("qrc:/Vorda/Screens/sign_in/SignInPage.qml")), std::move(binding) };
}

} // namespace vorda
