#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace vorda {

// What the guards need to know of the session. The session service implements it.
class RouteSession
{
public:
    virtual ~RouteSession() = default;
    [[nodiscard]] virtual bool isSignedIn() const = 0;
    // Whether an access record is published (granted or refused).
    [[nodiscard]] virtual bool isAccessKnown() const = 0;
    // Whether the published access holds at least one of the keys (false when none is published).
    [[nodiscard]] virtual bool hasAnyPermission(const QStringList &keys) const = 0;
};

// Finds the session when a guard asks; null when none is registered.
using RouteSessionSource = std::function<const RouteSession *()>;

// The app-wide home route, recorded once at start.
void setHomeRoute(const QString &route);
[[nodiscard]] QString homeRoute();

// Asked before a route opens: the route to go to instead, or none to pass. A guard
// never fails; with no session it counts as signed out with no access.
class RouteGuard
{
public:
    virtual ~RouteGuard() = default;
    [[nodiscard]] virtual std::optional<QString> redirect(const RouteSession *session) const = 0;
    // "SignedInGuard(/sign-in)": for logs and tests.
    [[nodiscard]] virtual QString describe() const = 0;
};

using RouteGuardPtr = std::shared_ptr<const RouteGuard>;

// Sends a visitor without a user to its route.
class SignedInGuard final : public RouteGuard
{
public:
    explicit SignedInGuard(QString signInRoute);
    [[nodiscard]] std::optional<QString> redirect(const RouteSession *session) const override;
    [[nodiscard]] QString describe() const override;

private:
    QString m_route;
};

// Sends a signed-in user to its route.
class GuestGuard final : public RouteGuard
{
public:
    explicit GuestGuard(QString userRoute);
    [[nodiscard]] std::optional<QString> redirect(const RouteSession *session) const override;
    [[nodiscard]] QString describe() const override;

private:
    QString m_route;
};

// Sends a user whose known access holds none of the keys to the home route. While
// the access is not known it passes: the page shows the start-up splash meanwhile.
class PermissionGuard final : public RouteGuard
{
public:
    explicit PermissionGuard(QStringList keys);
    [[nodiscard]] std::optional<QString> redirect(const RouteSession *session) const override;
    [[nodiscard]] QString describe() const override;

private:
    QStringList m_keys;
};

} // namespace vorda
