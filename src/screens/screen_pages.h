#pragma once

#include "app/route_table.h"
#include "clock.h"
#include "service_registry.h"

#include <functional>
#include <memory>

namespace vorda {

class PageStack;
class SessionService;
class TextClipboard;

// The pages and bindings of the route table as the screens provide them. The sign-in page's
// controller is made over the session and the page stack when its route opens; the other
// pages' over the data access and services that the start put in the registry
// (SectionData, and what registerInspectionServices registers). The section's pages copy
// invitation links to clipboard (null: the system's).
[[nodiscard]] RoutePages screenPages(SessionService &session, std::function<PageStack *()> pages, ServiceRegistry &registry = ServiceRegistry::app(),
    Clock &clock = Clock::system(), std::shared_ptr<TextClipboard> clipboard = nullptr);

} // namespace vorda
