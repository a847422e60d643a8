/*
 * Fills the route table: some entries are a bare URL, the others come from their route's own
 * function, which receives the services it needs. The pages function is handed on and not called
 * here. The people entry keeps the session's access loader and the registry by reference until its
 * controller is made, so both must outlive the returned table.
 */
#include "screen_pages.h"

#include "inspection/inspection_route.h"
#include "service_registry.h"
#include "sign_in/sign_in_route.h"

// The section's pages.
#include "app/session_service.h"
#include "desktop/clipboard.h"
#include "invite/invite_route.h"
#include "people/people_route.h"
#include "section/section_route.h"

// The inspections list, the start page, the licences and Today.
#include "inspections/inspections_route.h"
#include "licences/licences_route.h"
#include "start_inspection/start_inspection_route.h"
#include "today/today_route.h"

namespace vorda {

namespace {

// For entries without a binding of their own: the second member stays null, so no controller is
// made for them.
RoutePage page(const char *url)
{
    return RoutePage { QUrl(QString::fromLatin1(url)), nullptr };
}

} // namespace

RoutePages screenPages(
    SessionService &session, std::function<PageStack *()> pages, ServiceRegistry &registry, Clock &clock, std::shared_ptr<TextClipboard> clipboard)
{
    RoutePages table;
    table.inspections = inspectionsRoutePage(session.accessLoader(), pages, registry);
    table.startInspection = startInspectionRoutePage(session.accessLoader(), pages, registry);
    table.inspection = inspectionRoutePage(session.accessLoader(), pages, registry, clock);
    // No binding of its own: the page uses the inspection route's controller.
    table.boxScan = page("qrc:/Vorda/Screens/box_scan/BoxScanPage.qml");
    table.today = todayRoutePage(session.accessLoader(), pages, registry, clock);
    table.licences = licencesRoutePage(session.accessLoader(), pages, registry);
    table.signIn = signInRoutePage(session, pages);
    table.moving = page("qrc:/Vorda/Ui/StartupSplash.qml");

    // The section's pages.
    if (!clipboard)
        clipboard = std::make_shared<SystemClipboard>();
    // By now the clipboard is set, either the caller's or the system's, which matters because the
    // people controller gets a raw pointer to it. The invite page is given the same object.
    table.people = peopleRoutePage(session.accessLoader(), pages, registry, clipboard);
    table.invite = inviteRoutePage(pages, registry, clipboard);
    table.section = sectionRoutePage(registry);
    return table;
}

} // namespace vorda
