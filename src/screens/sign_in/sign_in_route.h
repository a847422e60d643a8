#pragma once

#include "app/route_table.h"

namespace vorda {

class PageStack;
class SessionService;

// The page of "/sign-in" and the binding that makes its controller when the route opens.
[[nodiscard]] RoutePage signInRoutePage(SessionService &session, PageStack &pages);

} // namespace vorda
