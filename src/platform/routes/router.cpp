/*
 * Keeps the stack of open routes and tells the view about changes through signals. Opening calls
 * resolve the name through the table and its guards before touching anything, so an unknown route
 * or a redirect loop leaves the stack as it was. Bindings and the stack are updated first, then
 * the page signal goes out, then currentChanged. A closed route's controller is parked in
 * m_closing until the next opening call or releaseClosedPages(). Stack entries point into
 * m_routes, so that vector must not change while routes are open.
 */
#include "router.h"

#include "vorda_log.h"

#include <QCoro/QCoroSignal>
#include <QTimer>

namespace vorda {

namespace {

// Guards may send a route elsewhere, and that route has guards of its own; a table
// whose guards point at each other must not spin.
constexpr int maxRedirects = 8;

QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString decoded(QStringView text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

} // namespace

QString routeWithParameters(const QString &path, const QList<std::pair<QString, QString>> &parameters)
{
    QStringList items;
    // Encoding both sides keeps separators inside a value from splitting it: key "q" with value
    // "x&y" gives q=x%26y.
    for (const auto &[key, value] : parameters)
        items.append(encoded(key) + QLatin1Char('=') + encoded(value));
    return items.isEmpty() ? path : path + QLatin1Char('?') + items.join(QLatin1Char('&'));
}

QString routePath(const QString &route)
{
    // Without a question mark indexOf gives -1, and left(-1) returns the whole string.
    return route.left(route.indexOf(QLatin1Char('?')));
}

QVariantMap routeParameters(const QString &route)
{
    QVariantMap parameters;
    const qsizetype q = route.indexOf(QLatin1Char('?'));
    if (q < 0)
        return parameters;
    // The text is split before it is decoded, so an encoded "&" stays in its value. "a=1&&b&a=2"
    // gives a = "1" and an empty b: empty items are skipped and the first of a repeated key wins.
    for (QStringView item : QStringView(route).mid(q + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        const QString key = decoded(eq < 0 ? item : item.left(eq));
        if (!parameters.contains(key))
            parameters.insert(key, eq < 0 ? QString() : decoded(item.mid(eq + 1)));
    }
    return parameters;
}

void PageWaiter::settle(std::optional<QVariant> result)
{
    // The first result wins; later calls change nothing, which leaveTop() relies on.
    if (m_settled)
        return;
    m_settled = true;
    m_result = std::move(result);
    // The signal waits for the event loop, so a waiting coroutine resumes after the navigation
    // that settled it has finished its stack change and signals.
    QTimer::singleShot(0, this, &PageWaiter::settled);
}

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
    // Closing from the top down settles pending waiters with no result and unbinds the
    // controllers. The registry is held by reference and must still exist here.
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
    // Hops 0 to 8 allow nine lookups, so eight redirects are followed and a ninth ends in the log.
    for (int hop = 0; hop <= maxRedirects; ++hop) {
        const QString path = routePath(target);
        const FlatRoute *route = find(path);
        if (!route) {
            vordaLog(QStringLiteral("route"), QStringLiteral("unknown %1").arg(path));
            return std::nullopt;
        }
        const RouteSession *session = m_session ? m_session() : nullptr;
        std::optional<QString> redirect;
        // The first guard that answers with a route decides, so the order of the list matters.
        for (const RouteGuardPtr &guard : route->guards) {
            redirect = guard->redirect(session);
            if (redirect)
                break;
        }
        // Parameters are read from the final target: a redirect drops those of the route first
        // asked for.
        if (!redirect)
            return OpenRoute { route, routeParameters(target), nullptr };
        target = *redirect;
    }
    vordaLog(QStringLiteral("route"), QStringLiteral("redirect loop at %1").arg(name));
    return std::nullopt;
}

void Router::close(const OpenRoute &open)
{
    if (open.route->binding)
        m_closing.push_back(open.route->binding->unbind(m_registry));
    if (open.waiter)
        open.waiter->settle(std::nullopt);
}

void Router::open(const OpenRoute &open)
{
    // The controller is registered before the page signal goes out, so the new page can look it up
    // while it is being built.
    if (open.route->binding)
        open.route->binding->bind(m_registry);
    m_stack.push_back(open);
}

bool Router::push(const QString &route)
{
    return pushWaiting(route, nullptr);
}

bool Router::pushWaiting(const QString &route, std::shared_ptr<PageWaiter> waiter)
{
    auto target = resolve(route);
    if (!target)
        return false;
    releaseClosedPages();
    target->waiter = std::move(waiter);
    open(*target);
    emit pagePushed(target->route->page);
    emit currentChanged();
    return true;
}

QCoro::Task<std::optional<QVariant>> Router::pushForResult(const QString &route)
{
    // The waiter outlives the router if need be: it belongs to this run.
    const auto waiter = std::make_shared<PageWaiter>();
    // The route is a reference and is read only before the first suspension, so a caller's
    // temporary need not outlive it. A refused push never settles the waiter, hence the early
    // return.
    if (!pushWaiting(route, waiter))
        co_return std::nullopt;
    // A slot run by the push may already have left the page, so the flag is asked before waiting.
    if (!waiter->isSettled())
        co_await qCoro(waiter.get(), &PageWaiter::settled);
    co_return waiter->result();
}

bool Router::replace(const QString &route)
{
    // With nothing to replace, the view gets stackReplaced instead of pageReplaced.
    if (m_stack.empty())
        return replaceAll(route);
    auto target = resolve(route);
    if (!target)
        return false;
    releaseClosedPages();
    // The waiter passes on before the old page closes, so that closing does not settle it.
    target->waiter = std::exchange(m_stack.back().waiter, nullptr);
    // Closing before opening matters when both routes share a LazyBinding: its count goes 1, 0, 1
    // and a new controller is made, where 1, 2, 1 would keep the old one.
    close(m_stack.back());
    m_stack.pop_back();
    open(*target);
    emit pageReplaced(target->route->page);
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
    leaveTop(std::nullopt);
}

void Router::back(const QVariant &result)
{
    leaveTop(result.isValid() ? std::optional<QVariant>(result) : std::nullopt);
}

void Router::leaveTop(std::optional<QVariant> result)
{
    // The last page never leaves, so pop() and back() do nothing there.
    if (m_stack.size() <= 1)
        return;
    OpenRoute top = m_stack.back();
    m_stack.pop_back();
    // The result must be settled before close(), which settles with none.
    if (top.waiter)
        top.waiter->settle(std::move(result));
    // The parked controller is not released here, because the page may still be on screen while it
    // leaves. Several pops in a row park all of theirs.
    close(top);
    emit pagePopped();
    emit currentChanged();
}

void Router::recheckGuards()
{
    if (m_stack.empty())
        return;
    const RouteSession *session = m_session ? m_session() : nullptr;
    // Only the top page's guards are asked, but a redirect replaces the whole stack. The return
    // then keeps the guards of a page already closed from being asked.
    for (const RouteGuardPtr &guard : m_stack.back().route->guards) {
        if (const auto redirect = guard->redirect(session)) {
            replaceAll(*redirect);
            return;
        }
    }
}

void Router::releaseClosedPages()
{
    // Drops the router's hold on closed controllers; one that is still shared elsewhere lives on.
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
