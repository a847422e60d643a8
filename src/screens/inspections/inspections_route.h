#pragma once

#include "app/route_table.h"

#include <functional>

namespace vorda {

class AccessSource;
class PageStack;
class ServiceRegistry;

// The page of "/inspections" and its binding: the InspectionsController, made at its
// first lookup over the registered InspectionData and the page stack (asked for then, not
// now), and closed when the route closes.
[[nodiscard]] RoutePage inspectionsRoutePage(AccessSource &access, std::function<PageStack *()> pages, ServiceRegistry &registry);

} // namespace vorda
