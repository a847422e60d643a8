/*
 * Builds the sign-in page's route entry from its QML file and a maker for its controller.
 */
#include "sign_in_route.h"

#include "screens/page_routes.h"
#include "screens/route_controller.h"
#include "sign_in_controller.h"

namespace vorda {

RoutePage signInRoutePage(SessionService &session, std::function<PageStack *()> pages)
{
    // pages is moved into the lambda, which outlasts this call; session stays a reference and must
    // outlive it.
    std::function<std::shared_ptr<SignInController>()> make = [&session, pages = std::move(pages)] {
        return SignInController::create(session, requirePageStack(pages, QStringLiteral("sign-in")));
    };
    return page_routes::closingPage<SignInController>("qrc:/Vorda/Screens/sign_in/SignInPage.qml", std::move(make));
}

} // namespace vorda
