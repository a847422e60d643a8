/*
 * Turns a route and the user's access into navigation rows, and moves the stack away from an
 * entry's page that the access does not cover. A route change and an access change both end in
 * scheduleRedirect(), which queues one redirect() on the event loop. The queued call reads the
 * route, access and navigator as they stand when it runs, not as they were when it was asked for.
 * Setting a navigator queues no check by itself.
 */
#include "shell_navigation.h"

#include "shell_rules.h"

namespace vorda {

ShellNavigation::ShellNavigation(QObject *parent)
    : QObject(parent)
{
}

void ShellNavigation::setRoute(const QString &route)
{
    if (m_route == route)
        return;
    m_route = route;
    emit routeChanged();
    scheduleRedirect();
}

void ShellNavigation::setAccess(ShellAccess *access)
{
    if (m_access == access)
        return;
    // Drops the link to the previous access; left in place, that object's changes would keep
    // refreshing these rows.
    disconnect(m_accessWatch);
    m_access = access;
    if (access)
        m_accessWatch = connect(access, &ShellAccess::changed, this, &ShellNavigation::accessMoved);
    emit accessChanged();
    // The new access need not emit anything on being set, so its rows and the redirect check are
    // triggered here.
    accessMoved();
}

void ShellNavigation::setNavigator(Navigator *navigator)
{
    if (m_navigator == navigator)
        return;
    m_navigator = navigator;
    emit navigatorChanged();
}

bool ShellNavigation::hasPermission(const QString &key) const
{
    return m_access && m_access->hasPermission(key);
}

QVariantList ShellNavigation::rows(bool bottom) const
{
    QVariantList rows;
    for (const NavItem &item : visibleNavItems([this](const QString &key) {
             return hasPermission(key);
         })) {
        if (item.bottom == bottom)
            rows.append(
                QVariantMap { { QStringLiteral("label"), item.label }, { QStringLiteral("icon"), item.icon }, { QStringLiteral("route"), item.route } });
    }
    return rows;
}

void ShellNavigation::openEntry(const QString &route)
{
    if (m_navigator && !m_navigator->isOpen(route))
        m_navigator->replaceAll(route);
}

void ShellNavigation::openNotification(const QString &route)
{
    if (!route.isEmpty() && m_navigator && !m_navigator->isOpen(route))
        m_navigator->push(route);
}

void ShellNavigation::accessMoved()
{
    emit itemsChanged();
    scheduleRedirect();
}

void ShellNavigation::scheduleRedirect()
{
    // The page shows for one frame first; several changes in a row ask once.
    if (m_redirectPending)
        return;
    m_redirectPending = true;
    QMetaObject::invokeMethod(this, &ShellNavigation::redirect, Qt::QueuedConnection);
}

void ShellNavigation::redirect()
{
    // Cleared before the early return and before the stack moves, so that a route change caused by
    // replaceAll() can queue its own check.
    m_redirectPending = false;
    // The shell shows only a granted access; a sign-out under way moves the stack itself.
    if (!m_access || !m_access->granted())
        return;
    const std::optional<QString> target = redirectFor(m_route, [this](const QString &key) {
        return hasPermission(key);
    });
    if (target && m_navigator)
        m_navigator->replaceAll(*target);
}

} // namespace vorda
