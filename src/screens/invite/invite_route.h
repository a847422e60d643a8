#pragma once

#include "app/route_table.h"

#include <functional>
#include <memory>

namespace vorda {

class PageStack;
class ServiceRegistry;
class TextClipboard;

// The page of "/people/invite" and its binding: the InviteController, made at its first
// lookup over the registered SectionData, the page stack (asked for then, not now) and
// the clipboard, and closed when the route closes.
[[nodiscard]] RoutePage inviteRoutePage(std::function<PageStack *()> pages, ServiceRegistry &registry, std::shared_ptr<TextClipboard> clipboard);

} // namespace vorda
