#pragma once

#include "app/route_table.h"

#include <functional>

namespace vorda {

class AccessSource;
class Clock;
class PageStack;

// The page of "/today" and its binding: the TodayController, made at its first lookup
// and closed when the route closes. pages is asked then, not now.
[[nodiscard]] RoutePage todayRoutePage(AccessSource &access, std::function<PageStack *()> pages, Clock &clock);

} // namespace vorda
