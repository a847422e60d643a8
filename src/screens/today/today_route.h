#pragma once

#include "app/route_table.h"

#include <functional>

namespace vorda {

class AccessSource;
class Clock;
class PageStack;
class ServiceRegistry;

// The page of "/today" and its binding: the TodayController, made at its first lookup
// over the registered SectionData and InspectionData, the page stack (asked for then, not
// now) and the clock, and closed when the route closes.
[[nodiscard]] RoutePage todayRoutePage(AccessSource &access, std::function<PageStack *()> pages, ServiceRegistry &registry, Clock &clock);

} // namespace vorda
