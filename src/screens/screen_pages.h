#pragma once

#include "app/route_table.h"

#include <functional>
#include <memory>

namespace vorda {

class PageStack;
class SessionService;
class TextClipboard;

// The pages and bindings of the route table as the screens provide them. Pages that
// are not built yet stand in as an empty page inside the shell, which shows the
// start-up splash while the access is not known or refused. The sign-in page's
// controller is made over the session and the page stack when its route opens. The
// section's pages copy invitation links to clipboard (null: the system's).
[[nodiscard]] RoutePages screenPages(SessionService &session, std::function<PageStack *()> pages, std::shared_ptr<TextClipboard> clipboard = nullptr);

} // namespace vorda
