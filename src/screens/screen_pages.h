#pragma once

#include "app/route_table.h"

namespace vorda {

// The pages and bindings of the route table as the screens provide them. Pages that
// are not built yet stand in as an empty page inside the shell, which shows the
// start-up splash while the access is not known or refused.
[[nodiscard]] RoutePages screenPages();

} // namespace vorda
