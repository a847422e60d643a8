#pragma once

#include "route.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vorda {

// "path?key=value&...": every key and value percent-encoded, so that no value (an id
// holding "&", "#" or "=") can add a parameter or cut the route short.
[[nodiscard]] QString routeWithParameters(const QString &path, const QList<std::pair<QString, QString>> &parameters);
// The path of a route text: all before its query.
[[nodiscard]] QString routePath(const QString &route);
// The query parameters of a route text, keys and values percent-decoded; the first of a
// repeated key counts.
[[nodiscard]] QVariantMap routeParameters(const QString &route);

// The result that whoever pushed a page waits for. Settles once: with the result the page
// goes back with, or with none when the page leaves the stack in any other way. Those
// waiting resume on the next turn of the event loop, never inside the navigation.
class PageWaiter : public QObject
{
    Q_OBJECT

public:
    void settle(std::optional<QVariant> result);
    [[nodiscard]] bool isSettled() const
    {
        return m_settled;
    }
    [[nodiscard]] const std::optional<QVariant> &result() const
    {
        return m_result;
    }

signals:
    void settled();

private:
    bool m_settled = false;
    std::optional<QVariant> m_result;
};

// Owns the flattened routes, asks their guards before a route opens, runs the
// bindings and keeps the page stack. QML mirrors the stack in a StackView without
// transitions: pagePushed → push, pageReplaced → replace the top page, stackReplaced →
// replace everything, pagePopped → pop.
class Router : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY currentChanged)
    Q_PROPERTY(QUrl currentPage READ currentPage NOTIFY currentChanged)
    Q_PROPERTY(QVariantMap parameters READ parameters NOTIFY currentChanged)
    Q_PROPERTY(int depth READ depth NOTIFY currentChanged)
    Q_PROPERTY(QUrl pageFrame READ pageFrame CONSTANT)

public:
    // pageFrame: the frame around every routed page (one persistent item around the
    // stack, so that what it plays plays once).
    Router(std::vector<FlatRoute> routes, RouteSessionSource session, QUrl pageFrame = {}, ServiceRegistry &registry = ServiceRegistry::app(),
        QObject *parent = nullptr);
    ~Router() override;

    // Each returns false when nothing opened (an unknown route, a redirect loop).
    Q_INVOKABLE bool push(const QString &route);
    // Puts the route in place of the top page (the whole stack when it is empty); whoever
    // waits for the top page now waits for the new one.
    Q_INVOKABLE bool replace(const QString &route);
    // Every waiter of the stack settles with none.
    Q_INVOKABLE bool replaceAll(const QString &route);
    // Leave the top page, its waiter settling with none; nothing when no page lies beneath.
    Q_INVOKABLE void pop();
    // The same with a result for its waiter (an invalid value counts as none).
    Q_INVOKABLE void back(const QVariant &result);

    // Pushes the route and completes with the result the page goes back with, or none when
    // it leaves the stack in any other way (popped, a whole-stack replace, the router gone),
    // or when it did not open. The caller must not assume the router still exists then.
    QCoro::Task<std::optional<QVariant>> pushForResult(const QString &route);
    // Asks the open route's guards again (the access became known, the user left);
    // a guard that names a route replaces the stack with it.
    Q_INVOKABLE void recheckGuards();
    // The stack's pages are gone from the view: controllers of closed routes may go.
    Q_INVOKABLE void releaseClosedPages();

    // Path of the open route without its query; empty before the first navigation.
    [[nodiscard]] QString currentRoute() const;
    [[nodiscard]] QUrl currentPage() const;
    [[nodiscard]] QVariantMap parameters() const;
    // A query parameter of the open route; the empty text when absent.
    [[nodiscard]] Q_INVOKABLE QString parameter(const QString &name) const;
    [[nodiscard]] int depth() const
    {
        return int(m_stack.size());
    }
    [[nodiscard]] QUrl pageFrame() const
    {
        return m_pageFrame;
    }
    [[nodiscard]] const std::vector<FlatRoute> &routes() const
    {
        return m_routes;
    }
    [[nodiscard]] const FlatRoute *find(const QString &path) const;

signals:
    void pagePushed(const QUrl &page);
    void pageReplaced(const QUrl &page);
    void stackReplaced(const QUrl &page);
    void pagePopped();
    void currentChanged();

private:
    struct OpenRoute {
        const FlatRoute *route;
        QVariantMap parameters;
        std::shared_ptr<PageWaiter> waiter; // null while nobody waits
    };
    // The route that opens for name after its guards, or none.
    std::optional<OpenRoute> resolve(const QString &name) const;
    bool pushWaiting(const QString &route, std::shared_ptr<PageWaiter> waiter);
    void leaveTop(std::optional<QVariant> result);
    // Closes the route's binding and settles its waiter with none.
    void close(const OpenRoute &open);
    void open(const OpenRoute &open);

    std::vector<FlatRoute> m_routes;
    RouteSessionSource m_session;
    QUrl m_pageFrame;
    ServiceRegistry &m_registry;
    std::vector<OpenRoute> m_stack;
    std::vector<std::shared_ptr<void>> m_closing;
};

} // namespace vorda
