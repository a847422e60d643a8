#pragma once

#include "app/route_table.h"
#include "app/router_page_stack.h"
#include "route_window.h"
#include "routes/router.h"
#include "screens/screen_pages.h"
#include "section_fixture.h"
#include "ui/ui_hooks.h"

#include <memory>

namespace vorda::testing {

// The section's pages as the app opens them: the fixture's signed-in session, the router
// over the real route table and the route stack in an offscreen window; the shell reads
// the session's access.
class SectionScene : public SectionFixture, public RouteWindow
{
public:
    explicit SectionScene(QSize size = QSize(1280, 1600))
        : RouteWindow(size)
    {
    }

    ~SectionScene() override
    {
        closeView();
        router.reset();
    }

    // Signs the user in and opens the route.
    bool open(const char *email, const QString &route)
    {
        if (!startAs(email))
            return false;
        UiHooks::registered().access()->setSource(&session->accessLoader());
        sectionData();
        RoutePages pages = screenPages(
            *session,
            [this] {
                return static_cast<PageStack *>(pageStack.get());
            },
            ServiceRegistry::app(), Clock::system(), std::shared_ptr<TextClipboard>(&clipboard, [](TextClipboard *) {}));
        return openRoutes(pages, *session, route);
    }
};

} // namespace vorda::testing
