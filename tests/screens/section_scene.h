#pragma once

#include "app_routes.h"
#include "route_window.h"
#include "screens/screen_pages.h"
#include "section_fixture.h"
#include "ui/ui_hooks.h"

#include <memory>

namespace vorda::testing {

// The section's pages as the app opens them: the fixture's signed-in session, the router
// over the real route table and the route stack in an offscreen window; the shell reads
// the session's access. The view goes first, then the routes, then the fixture.
class SectionScene : public SectionFixture, public AppRoutes, public RouteWindow
{
public:
    explicit SectionScene(QSize size = QSize(1280, 1600))
        : RouteWindow(size)
    {
    }

    // Signs the user in and opens the route.
    bool open(const char *email, const QString &route)
    {
        if (!startAs(email))
            return false;
        UiHooks::registered().access()->setSource(&session->accessLoader());
        sectionData();
        const RoutePages table
            = screenPages(*session, stack(), ServiceRegistry::app(), Clock::system(), std::shared_ptr<TextClipboard>(&clipboard, [](TextClipboard *) {}));
        openRoutes(table, *session);
        return showRouteStack(*router, pageStack.get()) && router->replaceAll(route);
    }
};

} // namespace vorda::testing
