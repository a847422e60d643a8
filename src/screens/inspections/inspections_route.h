#pragma once

#include "app/route_table.h"

#include <functional>

namespace vorda {

class AccessSource;
class PageStack;
class ServiceRegistry;

// The page of "/inspections" and its binding: the InspectionsController, made at its
// first lookup over the registered InspectionData and closed when the route closes.
// pages is asked then, not now.
[[nodiscard]] RoutePage inspectionsRoutePage(AccessSource &access, std::function<PageStack *()> pages, ServiceRegistry &registry);

} // namespace vorda
