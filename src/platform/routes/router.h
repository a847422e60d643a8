#pragma once

#include "route.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace vorda {

// Owns the flattened routes, asks their guards before a route opens, runs the
// bindings and keeps the page stack. QML mirrors the stack in a StackView without
// transitions: pagePushed → push, stackReplaced → replace everything, pagePopped → pop.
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
    Q_INVOKABLE bool replaceAll(const QString &route);
    Q_INVOKABLE void pop();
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
    void stackReplaced(const QUrl &page);
    void pagePopped();
    void currentChanged();

private:
    struct OpenRoute {
        const FlatRoute *route;
        QVariantMap parameters;
    };
    // The route that opens for name after its guards, or none.
    std::optional<OpenRoute> resolve(const QString &name) const;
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
