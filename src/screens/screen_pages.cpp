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
    table.inspection = RoutePage { QUrl(QStringLiteral("qrc:/Vorda/Screens/inspection/InspectionPage.qml")), inspectionBinding(pages, registry, clock) };
    table.boxScan = pending;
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
