#pragma once

#include "app/route_table.h"
#include "clock.h"

#include <functional>
#include <memory>

namespace vorda {

class PageStack;
class PreferenceStore;
class ServiceRegistry;

// The process-wide pieces of the scan road, registered once at start: the store of
// waiting scans, the inspection data access over it, the sound player and the reader of
// hardware scanners.
void registerInspectionServices(ServiceRegistry &registry, PreferenceStore &preferences, Clock &clock);

// The binding of "/inspections/inspection": makes the page's InspectionController at its
// first lookup, for the route's "id", over the registered services, and closes it when
// the route closes. pages is asked then, not now.
[[nodiscard]] std::shared_ptr<RouteBinding> inspectionBinding(std::function<PageStack *()> pages, ServiceRegistry &registry, Clock &clock);

} // namespace vorda
