#pragma once

#include "app/route_table.h"

#include <functional>

namespace vorda {

class AccessSource;
class PageStack;
class ServiceRegistry;

// The page of "/licences" and its binding: the LicencesController, made at its first
// lookup over the registered SectionData and the page stack (asked for then, not now),
// and closed when the route closes.
[[nodiscard]] RoutePage licencesRoutePage(AccessSource &access, std::function<PageStack *()> pages, ServiceRegistry &registry);

} // namespace vorda
