#pragma once

#include "app/route_table.h"
#include "clock.h"
#include "records/section/qel_inspection.h"
#include "records/section/qel_inspection_lot.h"
#include "records/section/qel_inspection_scan.h"
#include "records/section/qel_licence.h"
#include "records/section/qel_magazine.h"
#include "records/section/qel_space_check.h"
#include "screens/inspections/inspections_route.h"
#include "screens/licences/licences_route.h"
#include "screens/start_inspection/start_inspection_route.h"
#include "screens/today/today_route.h"
#include "service_registry.h"
#include "store/refresh_and_reconcile.h"

#include <QCoro/QCoroTask>
#include <QUrl>
#include <functional>

namespace vorda::testing {

// The views the list pages read, fresh from the backend into the mirror.
inline QCoro::Task<> refreshListPageViews()
{
    co_await refreshAndReconcile<QelInspection>();
    co_await refreshAndReconcile<QelInspectionLot>();
    co_await refreshAndReconcile<QelInspectionScan>();
    co_await refreshAndReconcile<QelSpaceCheck>();
    co_await refreshAndReconcile<QelMagazine>();
    co_await refreshAndReconcile<QelLicence>();
}

// The route table's pages with the list pages' own (Today on its clock); every other
// route stands on the pending page with no binding.
inline RoutePages listPageRoutes(AccessSource &access, const std::function<PageStack *()> &stack, ServiceRegistry &registry, Clock &todayClock)
{
    const RoutePage empty { QUrl(QStringLiteral("qrc:/Vorda/Screens/PendingPage.qml")), nullptr };
    RoutePages table;
    table.inspections = inspectionsRoutePage(access, stack, registry);
    table.startInspection = startInspectionRoutePage(access, stack, registry);
    table.inspection = empty;
    table.boxScan = empty;
    table.today = todayRoutePage(access, stack, registry, todayClock);
    table.licences = licencesRoutePage(access, stack, registry);
    table.people = empty;
    table.invite = empty;
    table.section = empty;
    table.signIn = empty;
    table.moving = empty;
    return table;
}

} // namespace vorda::testing
