#pragma once

#include "app/route_table.h"

namespace vorda {

class ServiceRegistry;

// The page of "/section" and its binding: the SectionController, made at its first
// lookup over the registered SectionData and closed when the route closes.
[[nodiscard]] RoutePage sectionRoutePage(ServiceRegistry &registry);

} // namespace vorda
