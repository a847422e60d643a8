#include "screen_pages.h"

#include "inspection/inspection_binding.h"
#include "service_registry.h"
#include "sign_in/sign_in_route.h"

namespace vorda {

namespace {

RoutePage page(const char *url)
{
    return RoutePage { QUrl(QString::fromLatin1(url)), nullptr };
}

} // namespace

RoutePages screenPages(SessionService &session, std::function<PageStack *()> pages, ServiceRegistry &registry, Clock &clock)
{
    const RoutePage pending = page("qrc:/Vorda/Screens/PendingPage.qml");
    RoutePages table;
    table.inspections = pending;
    table.startInspection = pending;
    table.inspection = RoutePage { pending.page, inspectionBinding(pages, registry, clock) };
    // No binding of its own: the page uses the inspection route's controller.
    table.boxScan = page("qrc:/Vorda/Screens/box_scan/BoxScanPage.qml");
    table.today = pending;
    table.licences = pending;
    table.people = pending;
    table.invite = pending;
    table.section = pending;
    table.signIn = signInRoutePage(session, std::move(pages));
    table.moving = page("qrc:/Vorda/Ui/StartupSplash.qml");
    return table;
}

} // namespace vorda
