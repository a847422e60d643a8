/*
 * Answers whether a route may open by reading a session that may be null. The home route sits in
 * one process-wide slot that PermissionGuard reads when asked, so setHomeRoute() may follow the
 * building of the guards but must come before a refusal needs it.
 */
#include "route_guard.h"

namespace vorda {

namespace {

QString &homeRouteSlot()
{
    // Made at first use, so static initialisers elsewhere may call in; until set, it is an empty
    // string.
    static QString route;
    return route;
}

} // namespace

void setHomeRoute(const QString &route)
{
    homeRouteSlot() = route;
}

QString homeRoute()
{
    return homeRouteSlot();
}

SignedInGuard::SignedInGuard(QString signInRoute)
    : m_route(std::move(signInRoute))
{
}

std::optional<QString> SignedInGuard::redirect(const RouteSession *session) const
{
    if (session && session->isSignedIn())
        return std::nullopt;
    return m_route;
}

QString SignedInGuard::describe() const
{
    return QStringLiteral("SignedInGuard(%1)").arg(m_route);
}

GuestGuard::GuestGuard(QString userRoute)
    : m_route(std::move(userRoute))
{
}

std::optional<QString> GuestGuard::redirect(const RouteSession *session) const
{
    if (session && session->isSignedIn())
        return m_route;
    return std::nullopt;
}

QString GuestGuard::describe() const
{
    return QStringLiteral("GuestGuard(%1)").arg(m_route);
}

PermissionGuard::PermissionGuard(QStringList keys)
    : m_keys(std::move(keys))
{
}

std::optional<QString> PermissionGuard::redirect(const RouteSession *session) const
{
    // Known access is asked first because hasAnyPermission() is also false while nothing is
    // published, which would send the user home during start-up.
    if (!session || !session->isAccessKnown() || session->hasAnyPermission(m_keys))
        return std::nullopt;
    return homeRoute();
}

QString PermissionGuard::describe() const
{
    return QStringLiteral("PermissionGuard(%1)").arg(m_keys.join(QLatin1Char(',')));
}

} // namespace vorda
