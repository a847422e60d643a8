#pragma once

#include "app/route_table.h"

#include <functional>
#include <memory>

namespace vorda {

class AccessSource;
class PageStack;
class ServiceRegistry;
class TextClipboard;

// The page of "/people" and its binding: the PeopleController, made at its first lookup
// over the user's access, the registered SectionData, the page stack (asked for then, not
// now) and the clipboard, and closed when the route closes.
[[nodiscard]] RoutePage peopleRoutePage(
    AccessSource &access, std::function<PageStack *()> pages, ServiceRegistry &registry, std::shared_ptr<TextClipboard> clipboard);

} // namespace vorda
