#pragma once

#include "app/env.h"
#include "app/session_service.h"
#include "app_routes.h"
#include "backend_harness.h"
#include "preference_store.h"
#include "route_window.h"
#include "screens/screen_pages.h"
#include "service_registry.h"

#include <QCoro/QCoroTask>
#include <memory>

namespace vorda::testing {

// The repository as the session sees it, over a backend client of the test backend.
class BackendOnlyRepository final : public SessionRepository
{
public:
    explicit BackendOnlyRepository(BackendClient &client)
        : m_client(client)
    {
    }
    QCoro::Task<> configure() override
    {
        co_await m_client.start();
    }
    BackendClient &backendClient() override
    {
        return m_client;
    }
    QCoro::Task<> wipeLocalMirror() override
    {
        co_return;
    }

private:
    BackendClient &m_client;
};

// The sign-in route as the app opens it: the backend harness, a started session over
// its client, the router with the real route table and the route stack in an offscreen
// window.
class SignInScene : public BackendHarness, public AppRoutes, public RouteWindow
{
public:
    static constexpr const char *siteBase = "https://site.vorda.test";

    explicit SignInScene(QSize size = QSize(1280, 800))
        : RouteWindow(size)
    {
    }

    ~SignInScene() override
    {
        // The session goes before the bases: the view and the routes go before it.
        closeView();
        closeRoutes();
        ServiceRegistry::app().clearForTests();
        Env::clearForTests();
    }

    bool start() override
    {
        if (!BackendHarness::start())
            return false;
        Env::selectForTests(Env(QStringLiteral("devl"), backend.baseUrl().toString(), TestBackend::publicKey(), QString::fromLatin1(siteBase), QString()));
        repository = std::make_unique<BackendOnlyRepository>(client());
        session = std::make_unique<SessionService>(*repository, preferences, backendAccessFetcher(*repository));
        awaitTask(session->startSession());

        openRoutes(screenPages(*session, stack()), *session);
        return showRouteStack(*router, pageStack.get()) && router->replaceAll(QStringLiteral("/sign-in"));
    }

    std::unique_ptr<BackendOnlyRepository> repository;
    std::unique_ptr<SessionService> session;
};

} // namespace vorda::testing
