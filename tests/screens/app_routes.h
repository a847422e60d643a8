#pragma once

#include "app/route_table.h"
#include "app/router_page_stack.h"
#include "app/session_service.h"
#include "clock.h"
#include "routes/router.h"

#include <QString>
#include <functional>
#include <memory>

namespace vorda::testing {

// The app's wiring over a route table, as the start builds it: the router, signed in as
// a session says, and the page stack over it that the pages' bindings reach. The bindings
// are made before the router, so they get stack(), which finds the page stack once it is
// there. The routes go before whatever the session and the bindings lean on: a fixture
// that owns those after this calls closeRoutes() first.
class AppRoutes
{
public:
    AppRoutes() = default;
    virtual ~AppRoutes()
    {
        closeRoutes();
    }
    AppRoutes(const AppRoutes &) = delete;
    AppRoutes &operator=(const AppRoutes &) = delete;

    // The page stack, as the route table's bindings take it.
    [[nodiscard]] std::function<PageStack *()> stack()
    {
        return [this]() -> PageStack * {
            return pageStack.get();
        };
    }

    void openRoutes(const RoutePages &table, const RouteSession &session, Clock &clock = Clock::system())
    {
        router = std::make_unique<Router>(rootRoutes(table), [&session] {
            return &session;
        });
        pageStack = std::make_unique<RouterPageStack>(*router, clock);
    }
    // The same for the session's own routes: its navigator moves this page stack.
    void openRoutes(const RoutePages &table, SessionService &session)
    {
        openRoutes(table, static_cast<const RouteSession &>(session));
        session.navigator().setPageStack(pageStack.get());
    }

    // The pages' controllers go with their routes.
    void closeRoutes()
    {
        pageStack.reset();
        router.reset();
    }

    [[nodiscard]] QString route() const
    {
        return router ? router->currentRoute() : QString();
    }
    [[nodiscard]] QString routeParameter(const QString &name) const
    {
        return router ? router->parameter(name) : QString();
    }

    std::unique_ptr<Router> router;
    std::unique_ptr<RouterPageStack> pageStack;
};

} // namespace vorda::testing
