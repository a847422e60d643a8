#include "router.h"

#include "vorda_log.h"

#include <QUrlQuery>

namespace vorda {

namespace {

// Guards may send a route elsewhere, and that route has guards of its own; a table
// whose guards point at each other must not spin.
constexpr int maxRedirects = 8;

} // namespace

Router::Router(std::vector<FlatRoute> routes, RouteSessionSource session, QUrl pageFrame, ServiceRegistry &registry, QObject *parent)
    : QObject(parent)
    , m_routes(std::move(routes))
    , m_session(std::move(session))
    , m_pageFrame(std::move(pageFrame))
    , m_registry(registry)
{
}

Router::~Router()
{
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
        close(*it);
}

const FlatRoute *Router::find(const QString &path) const
{
    for (const FlatRoute &route : m_routes) {
        if (route.path == path)
            return &route;
    }
    return nullptr;
}

std::optional<Router::OpenRoute> Router::resolve(const QString &name) const
{
    QString target = name;
    for (int hop = 0; hop <= maxRedirects; ++hop) {
        const qsizetype q = target.indexOf(QLatin1Char('?'));
        const QString path = q < 0 ? target : target.left(q);
        const FlatRoute *route = find(path);
        if (!route) {
            vordaLog(QStringLiteral("route"), QStringLiteral("unknown %1").arg(path));
            return std::nullopt;
        }
        const RouteSession *session = m_session ? m_session() : nullptr;
        std::optional<QString> redirect;
        for (const RouteGuardPtr &guard : route->guards) {
            redirect = guard->redirect(session);
            if (redirect)
                break;
        }
        if (!redirect) {
            QVariantMap parameters;
            if (q >= 0) {
                const QUrlQuery query(target.mid(q + 1));
                for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
                    if (!parameters.contains(key))
                        parameters.insert(key, value);
                }
            }
            return OpenRoute { route, parameters };
        }
        target = *redirect;
    }
    vordaLog(QStringLiteral("route"), QStringLiteral("redirect loop at %1").arg(name));
    return std::nullopt;
}

void Router::close(const OpenRoute &open)
{
    if (open.route->binding)
        m_closing.push_back(open.route->binding->unbind(m_registry));
}

void Router::open(const OpenRoute &open)
{
    if (open.route->binding)
        open.route->binding->bind(m_registry);
    m_stack.push_back(open);
}

bool Router::push(const QString &route)
{
    const auto target = resolve(route);
    if (!target)
        return false;
    releaseClosedPages();
    open(*target);
    emit pagePushed(target->route->page);
    emit currentChanged();
    return true;
}

bool Router::replaceAll(const QString &route)
{
    const auto target = resolve(route);
    if (!target)
        return false;
    releaseClosedPages();
    // The old controllers leave the registry before the new page looks its own up,
    // so that a page replaced by another of its kind never finds the old one.
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
        close(*it);
    m_stack.clear();
    open(*target);
    emit stackReplaced(target->route->page);
    emit currentChanged();
    return true;
}

void Router::pop()
{
    if (m_stack.size() <= 1)
        return;
    close(m_stack.back());
    m_stack.pop_back();
    emit pagePopped();
    emit currentChanged();
}

void Router::recheckGuards()
{
    if (m_stack.empty())
        return;
    const RouteSession *session = m_session ? m_session() : nullptr;
    for (const RouteGuardPtr &guard : m_stack.back().route->guards) {
        if (const auto redirect = guard->redirect(session)) {
            replaceAll(*redirect);
            return;
        }
    }
}

void Router::releaseClosedPages()
{
    m_closing.clear();
}

QString Router::currentRoute() const
{
    return m_stack.empty() ? QString() : m_stack.back().route->path;
}

QUrl Router::currentPage() const
{
    return m_stack.empty() ? QUrl() : m_stack.back().route->page;
}

QVariantMap Router::parameters() const
{
    return m_stack.empty() ? QVariantMap() : m_stack.back().parameters;
}

QString Router::parameter(const QString &name) const
{
    return parameters().value(name).toString();
}

} // namespace vorda
