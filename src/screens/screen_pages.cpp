#include "screen_pages.h"

#include "inspection/inspection_binding.h"
#include "service_registry.h"
#include "sign_in/sign_in_route.h"

// The inspections list, the start page, the licences and Today.
#include "app/session_service.h"
#include "inspections/inspections_route.h"
#include "licences/licences_route.h"
#include "start_inspection/start_inspection_route.h"
#include "today/today_route.h"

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
    table.inspections = inspectionsRoutePage(session.accessLoader(), pages, registry);
    table.startInspection = startInspectionRoutePage(session.accessLoader(), pages, registry);
    table.inspection = RoutePage { pending.page, inspectionBinding(pages, registry, clock) };
    table.boxScan = pending;
    table.today = todayRoutePage(session.accessLoader(), pages, clock);
    table.licences = licencesRoutePage(session.accessLoader(), pages);
    table.people = pending;
    table.invite = pending;
    table.section = pending;
    table.signIn = signInRoutePage(session, std::move(pages));
    table.moving = page("qrc:/Vorda/Ui/StartupSplash.qml");
    return table;
}

} // namespace vorda
