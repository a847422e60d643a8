#include "route_table.h"

namespace vorda {

namespace {

std::vector<RouteGuardPtr> signedIn()
{
    return { std::make_shared<SignedInGuard>(routes::signIn) };
}

std::vector<RouteGuardPtr> permission(const QString &key)
{
    return { std::make_shared<PermissionGuard>(QStringList { key }) };
}

Route leaf(const QString &path, const RoutePage &page, std::vector<RouteGuardPtr> guards)
{
    return Route { path, page.page, page.binding, std::move(guards), {} };
}

} // namespace

std::vector<Route> buildRouteTable(const RoutePages &pages)
{
    Route inspection = leaf(QStringLiteral("/inspection"), pages.inspection, {});
    inspection.children.push_back(leaf(QStringLiteral("/scan"), pages.boxScan, permission(routes::inspect)));

    Route inspections = leaf(QStringLiteral("/inspections"), pages.inspections, signedIn());
    inspections.children.push_back(leaf(QStringLiteral("/start"), pages.startInspection, permission(routes::inspect)));
    inspections.children.push_back(std::move(inspection));

    Route people = leaf(QStringLiteral("/people"), pages.people, signedIn());
    people.children.push_back(leaf(QStringLiteral("/invite"), pages.invite, permission(routes::people)));

    std::vector<Route> table;
    table.push_back(std::move(inspections));
    table.push_back(leaf(routes::today, pages.today, signedIn()));
    table.push_back(leaf(QStringLiteral("/licences"), pages.licences, signedIn()));
    table.push_back(std::move(people));
    table.push_back(leaf(QStringLiteral("/section"), pages.section, signedIn()));
    table.push_back(leaf(routes::signIn, pages.signIn, { std::make_shared<GuestGuard>(routes::today) }));
    return table;
}

std::vector<FlatRoute> rootRoutes(const RoutePages &pages)
{
    std::vector<Route> table = buildRouteTable(pages);
    table.push_back(leaf(routes::moving, pages.moving, {}));
    return flattenRoutes(table);
}

} // namespace vorda
