/*
 * Turns the nested route table into a flat list of full paths, with a parent directly before its
 * descendants. flattenRoutes() walks the top level and flattenChildren() recurses, each level
 * putting its own path in front of what the level below returned. Bindings are shared with the
 * table, not cloned.
 */
#include "route.h"

namespace vorda {

namespace {

QString joinPaths(const QString &parent, const QString &child)
{
    QString path = parent + child;
    // One pass turns "////" into "//", hence the loop. No slash is added: "/shop" and "items"
    // would give "/shopitems".
    while (path.contains(QLatin1String("//")))
        path.replace(QLatin1String("//"), QLatin1String("/"));
    return path;
}

std::vector<RouteGuardPtr> concat(const std::vector<RouteGuardPtr> &a, const std::vector<RouteGuardPtr> &b)
{
    std::vector<RouteGuardPtr> out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// The descendants of route, with paths and guards relative to it.
std::vector<FlatRoute> flattenChildren(const Route &route)
{
    std::vector<FlatRoute> out;
    for (const Route &child : route.children) {
        const auto childGuards = concat(child.guards, route.guards);
        out.push_back(FlatRoute { joinPaths(route.path, child.path), child.page, child.binding, childGuards });
        // For /a, /b, /c nested with guards A, B, C, the inner call returns /b/c with C, B; here
        // it becomes /a/b/c with B, A, C, B.
        for (const FlatRoute &grandchild : flattenChildren(child))
            out.push_back(FlatRoute { joinPaths(route.path, grandchild.path), grandchild.page, grandchild.binding, concat(childGuards, grandchild.guards) });
    }
    return out;
}

} // namespace

std::vector<FlatRoute> flattenRoutes(const std::vector<Route> &routes)
{
    std::vector<FlatRoute> out;
    for (const Route &route : routes) {
        out.push_back(FlatRoute { joinPaths(QString(), route.path), route.page, route.binding, route.guards });
        for (FlatRoute &child : flattenChildren(route))
            out.push_back(std::move(child));
    }
    return out;
}

} // namespace vorda
