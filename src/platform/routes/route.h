#pragma once

#include "route_guard.h"
#include "service_registry.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

namespace vorda {

// A route's dependency step: registers the page's controller lazily when the route
// opens and drops it when the route closes.
class RouteBinding
{
public:
    virtual ~RouteBinding() = default;
    virtual void bind(ServiceRegistry &registry) = 0;
    // Drops the controller; what it hands back lives until the closed page is gone.
    virtual std::shared_ptr<void> unbind(ServiceRegistry &registry) = 0;
};

// The controller of type T, made at its first lookup after the route opens. onClose,
// when given, runs on a controller that was made, as its route closes.
template<typename T> class LazyBinding final : public RouteBinding
{
public:
    explicit LazyBinding(std::function<std::shared_ptr<T>()> factory, std::function<void(T &)> onClose = {})
        : m_factory(std::move(factory))
        , m_onClose(std::move(onClose))
    {
    }
    // The route may be open twice in the stack; both share one controller, which
    // goes when the last of them closes.
    void bind(ServiceRegistry &registry) override
    {
        if (m_open++ == 0)
            registry.registerLazy<T>(m_factory);
    }
    std::shared_ptr<void> unbind(ServiceRegistry &registry) override
    {
        if (m_open == 0 || --m_open > 0)
            return nullptr;
        std::shared_ptr<T> instance = registry.takeLazy<T>();
        if (instance && m_onClose)
            m_onClose(*instance);
        return instance;
    }

private:
    std::function<std::shared_ptr<T>()> m_factory;
    std::function<void(T &)> m_onClose;
    int m_open = 0;
};

// One entry of a route table, as written: the path relative to its parent, the
// page (a QML component), an optional binding, its own guards and its children.
struct Route {
    QString path;
    QUrl page;
    std::shared_ptr<RouteBinding> binding;
    std::vector<RouteGuardPtr> guards;
    std::vector<Route> children;
};

// A route as the router opens it: full path and every guard that applies, in order.
struct FlatRoute {
    QString path;
    QUrl page;
    std::shared_ptr<RouteBinding> binding;
    std::vector<RouteGuardPtr> guards;
};

// Every route with its descendants after it. A child's path is its parent's joined
// to its own ("//" made "/"); a child's guards are its own followed by its parent's;
// a deeper route gets its parent's list followed by its own flattened list, so a
// guard may appear twice (asking it again changes nothing).
[[nodiscard]] std::vector<FlatRoute> flattenRoutes(const std::vector<Route> &routes);

} // namespace vorda
