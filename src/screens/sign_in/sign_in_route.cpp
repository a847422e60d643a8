#include "sign_in_route.h"

#include "sign_in_controller.h"
#include "state_error.h"

namespace vorda {

RoutePage signInRoutePage(SessionService &session, std::function<PageStack *()> pages)
{
    auto binding = std::make_shared<LazyBinding<SignInController>>([&session, pages = std::move(pages)] {
        PageStack *stack = pages ? pages() : nullptr;
        if (!stack)
            throw StateError(QStringLiteral("The sign-in route opened before the page stack was set up."));
        return std::make_shared<SignInController>(session, *stack);
    });
    return RoutePage { QUrl(QStringLiteral("qrc:/Vorda/Screens/sign_in/SignInPage.qml")), std::move(binding) };
}

} // namespace vorda
