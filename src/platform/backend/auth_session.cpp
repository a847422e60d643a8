/*
 * Turns the auth service's JSON answers into AuthSession and AuthUser values, and throws
 * ProtocolError when an essential part is absent. fromTokenAnswer hands the user object to
 * AuthUser::fromJson and reads fields the body omits from the access token through jwtClaims. The
 * assurance level is not stored: it is read from accessToken at each call, so it follows whatever
 * token the session holds.
 */
#include "auth_session.h"

#include "backend_errors.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace vorda {

namespace {

// A missing key and a value of another type both give an empty string, so callers need a single
// isEmpty check.
QString textOf(const QJsonObject &object, const char *key)
{
    const QJsonValue v = object.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

} // namespace

AuthUser AuthUser::fromJson(const QJsonObject &object)
{
    const QJsonValue id = object.value(QLatin1String("id"));
    if (!id.isString() || id.toString().isEmpty())
        throw ProtocolError(QStringLiteral("auth answer: the user has no id"));
    AuthUser user;
    user.id = id.toString();
    user.email = textOf(object, "email");
    const QJsonArray factors = object.value(QLatin1String("factors")).toArray();
    for (const QJsonValue &f : factors) {
        const QJsonObject o = f.toObject();
        AuthFactor factor { textOf(o, "id"), textOf(o, "factor_type"), textOf(o, "status"), textOf(o, "friendly_name") };
        // An element that is not an object ends up here with an empty id and is dropped, without
        // failing the whole user.
        if (!factor.id.isEmpty())
            user.factors.append(factor);
    }
    return user;
}

std::optional<AuthFactor> AuthUser::firstVerifiedTotp() const
{
    for (const AuthFactor &f : factors) {
        if (f.isVerifiedTotp())
            return f;
    }
    return std::nullopt;
}

QString AuthSession::assuranceLevel() const
{
    const QString aal = jwtClaims(accessToken).value(QLatin1String("aal")).toString();
    return aal.isEmpty() ? QStringLiteral("aal1") : aal;
}

QString AuthSession::nextAssuranceLevel() const
{
    for (const AuthFactor &f : user.factors) {
        // A verified factor of any type counts here, not only "totp".
        if (f.status == QLatin1String("verified"))
            return QStringLiteral("aal2");
    }
    return assuranceLevel();
}

AuthSession AuthSession::fromTokenAnswer(const QJsonObject &object, qint64 nowSeconds)
{
    AuthSession session;
    session.accessToken = textOf(object, "access_token");
    session.refreshToken = textOf(object, "refresh_token");
    if (session.accessToken.isEmpty() || session.refreshToken.isEmpty())
        throw ProtocolError(QStringLiteral("auth answer: no session in the answer"));
    const QJsonValue expiresAt = object.value(QLatin1String("expires_at"));
    const QJsonValue expiresIn = object.value(QLatin1String("expires_in"));
    // The absolute time wins over the relative one: with nowSeconds 1000 and "expires_in" 3600 the
    // result is 4600. The token's "exp" claim comes last; an unreadable token gives 0 there, which
    // the check below refuses.
    if (expiresAt.isDouble())
        session.expiresAt = qint64(expiresAt.toDouble());
    else if (expiresIn.isDouble())
        session.expiresAt = nowSeconds + qint64(expiresIn.toDouble());
    else
        session.expiresAt = qint64(jwtClaims(session.accessToken).value(QLatin1String("exp")).toDouble());
    if (session.expiresAt <= 0)
        throw ProtocolError(QStringLiteral("auth answer: the session has no expiry"));
    const QJsonValue user = object.value(QLatin1String("user"));
    if (user.isObject()) {
        session.user = AuthUser::fromJson(user.toObject());
    } else {
        // Without a user object the token's claims stand in. The factors then stay empty, so
        // nextAssuranceLevel falls back to the current level.
        const QString sub = jwtClaims(session.accessToken).value(QLatin1String("sub")).toString();
        if (sub.isEmpty())
            throw ProtocolError(QStringLiteral("auth answer: the session has no user"));
        session.user.id = sub;
        session.user.email = jwtClaims(session.accessToken).value(QLatin1String("email")).toString();
    }
    return session;
}

QJsonObject jwtClaims(const QString &token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return {};
    // The payload is the middle part, in the URL-safe base64 alphabet. Text that does not parse
    // gives a null document, whose object() is empty, so nothing is thrown.
    const QByteArray decoded = QByteArray::fromBase64(parts.at(1).toLatin1(), QByteArray::Base64UrlEncoding);
    return QJsonDocument::fromJson(decoded).object();
}

} // namespace vorda
