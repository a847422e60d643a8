#pragma once

#include "app/route_table.h"
#include "clock.h"

#include <functional>

namespace vorda {

class AccessSource;
class PageStack;
class PreferenceStore;
class ServiceRegistry;

// The process-wide pieces of the scan road, registered once at start: the store of
// waiting scans, the inspection data access over it, the sound player and the reader of
// hardware scanners.
void registerInspectionServices(ServiceRegistry &registry, PreferenceStore &preferences, Clock &clock);

// The page of "/inspections/inspection" and its binding: the InspectionController, made at
// its first lookup for the route's "id" over the registered services and the page stack
// (asked for then, not now), and closed when the route closes. The camera page, opened
// over it, uses the same controller.
[[nodiscard]] RoutePage inspectionRoutePage(AccessSource &access, std::function<PageStack *()> pages, ServiceRegistry &registry, Clock &clock);

} // namespace vorda
