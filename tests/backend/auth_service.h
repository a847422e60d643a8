#pragma once

#include "backend_core.h"

namespace vorda::testing {

// The auth service under /auth/v1: password and refresh grants, the user, TOTP factors, logout, health.
class AuthService
{
public:
    explicit AuthService(BackendCore &core);

    // `path` is the part after /auth/v1 ("/token", "/user", ...).
    [[nodiscard]] HttpResponse handle(const HttpRequest &request, const QString &path);

    // A new password session of the user, as the password grant answers it.
    HttpResponse startSession(const AuthUser &user);

    // An error answer in the form the caller asked for (the dated API version gives the newer form).
    [[nodiscard]] static HttpResponse error(const HttpRequest &request, int status, const QString &code, const QString &message);

private:
    HttpResponse token(const HttpRequest &request);
    HttpResponse passwordGrant(const HttpRequest &request, const QJsonObject &body);
    HttpResponse refreshGrant(const HttpRequest &request, const QJsonObject &body);
    HttpResponse user(const HttpRequest &request);
    HttpResponse challenge(const HttpRequest &request, const QString &factorId);
    HttpResponse verify(const HttpRequest &request, const QString &factorId);
    HttpResponse logout(const HttpRequest &request);

    // The signed-in user behind the request, or the error answer to send.
    std::variant<const AuthUser *, HttpResponse> requireUser(const HttpRequest &request, Caller *caller = nullptr);
    HttpResponse sessionAnswer(const AuthSession &session);
    [[nodiscard]] QJsonObject userJson(const AuthUser &user) const;
    QString issueRefreshToken(const QString &sessionId);

    BackendCore &m_core;
};

} // namespace vorda::testing
