#pragma once

#include "app/route_table.h"

#include <functional>

namespace vorda {

class PageStack;
class SessionService;

// The page of "/sign-in" and the binding that makes its controller when the route opens.
// pages is asked then, not now: the page stack sits over the router that these pages
// build, so it may not exist yet when the route table is made.
[[nodiscard]] RoutePage signInRoutePage(SessionService &session, std::function<PageStack *()> pages);

} // namespace vorda
