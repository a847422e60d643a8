#pragma once

#include "app/route_table.h"

#include <functional>

namespace vorda {

class AccessSource;
class PageStack;
class ServiceRegistry;

// The page of "/inspections/start" and its binding: the StartInspectionController, made
// at its first lookup for the route's "magazine" over the registered InspectionData and
// the page stack (asked for then, not now), and closed when the route closes.
[[nodiscard]] RoutePage startInspectionRoutePage(AccessSource &access, std::function<PageStack *()> pages, ServiceRegistry &registry);

} // namespace vorda
