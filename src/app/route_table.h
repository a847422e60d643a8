#pragma once

#include "routes/route.h"

#include <QUrl>
#include <memory>
#include <vector>

namespace vorda {

// The routes every page uses.
namespace routes {
inline const QString today = QStringLiteral("/today");
inline const QString signIn = QStringLiteral("/sign-in");
inline const QString moving = QStringLiteral("/vorda-moving");
inline const QString inspect = QStringLiteral("qel.inspect");
inline const QString people = QStringLiteral("qel.people");
} // namespace routes

// A page and the binding that registers its controller (none for pages that use
// another route's controller). The screens hand these in: the app layer does not
// know their controllers.
struct RoutePage {
    QUrl page;
    std::shared_ptr<RouteBinding> binding;
};

struct RoutePages {
    RoutePage inspections;
    RoutePage startInspection;
    RoutePage inspection;
    RoutePage boxScan;
    RoutePage today;
    RoutePage licences;
    RoutePage people;
    RoutePage invite;
    RoutePage section;
    RoutePage signIn;
    RoutePage moving;
};

// The route table, top level in order, with its children as written.
[[nodiscard]] std::vector<Route> buildRouteTable(const RoutePages &pages);

// The table followed by the interim route "/vorda-moving" (no guards, no binding),
// flattened: what the root view's router opens.
[[nodiscard]] std::vector<FlatRoute> rootRoutes(const RoutePages &pages);

} // namespace vorda
