#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <optional>

namespace vorda {

Q_NAMESPACE

// What happened to the session; emitted in the order it happened.
enum class AuthEventKind { signedIn, tokenRefreshed, mfaChallengeVerified, userUpdated, signedOut };
Q_ENUM_NS(AuthEventKind)

struct AuthFactor {
    QString id;
    QString factorType; // "totp", ...
    QString status; // "verified" or "unverified"
    QString friendlyName;

    [[nodiscard]] bool isVerifiedTotp() const
    {
        return factorType == QLatin1String("totp") && status == QLatin1String("verified");
    }
};

struct AuthUser {
    QString id;
    QString email;
    QList<AuthFactor> factors;

    // Throws ProtocolError when "id" is not a text.
    static AuthUser fromJson(const QJsonObject &object);
    [[nodiscard]] std::optional<AuthFactor> firstVerifiedTotp() const;
};

// A session of the auth service. The access token is a JWT whose payload is read
// (never verified: that is the server's job) for the user id and the assurance level.
struct AuthSession {
    QString accessToken;
    QString refreshToken;
    qint64 expiresAt = 0; // unix seconds
    AuthUser user;

    // "aal1" or "aal2", from the token's "aal" claim ("aal1" when missing).
    [[nodiscard]] QString assuranceLevel() const;
    // "aal2" when the user has a verified factor, else the current level.
    [[nodiscard]] QString nextAssuranceLevel() const;
    [[nodiscard]] bool needsSecondFactor() const
    {
        return nextAssuranceLevel() == QLatin1String("aal2") && assuranceLevel() != QLatin1String("aal2");
    }

    // The answer of the token and verify endpoints; nowSeconds fills "expires_at" when
    // only "expires_in" is given. Throws ProtocolError for a body of another shape.
    static AuthSession fromTokenAnswer(const QJsonObject &object, qint64 nowSeconds);
};

// The payload of a JWT, or an empty object when it cannot be read.
[[nodiscard]] QJsonObject jwtClaims(const QString &token);

struct AuthEvent {
    AuthEventKind kind = AuthEventKind::signedOut;
    std::optional<AuthSession> session;
};

} // namespace vorda

Q_DECLARE_METATYPE(vorda::AuthEvent)
