#pragma once

#include "app/route_table.h"

#include <functional>

namespace vorda {

class AccessSource;
class PageStack;

// The page of "/licences" and its binding: the LicencesController, made at its first
// lookup and closed when the route closes. pages is asked then, not now.
[[nodiscard]] RoutePage licencesRoutePage(AccessSource &access, std::function<PageStack *()> pages);

} // namespace vorda
