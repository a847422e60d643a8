#pragma once

#include "data_store.h"
#include "http_server.h"
#include "json_text.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QSet>

namespace vorda::testing {

struct AuthUser {
    QString id;
    QString email;
    QString password;
    bool emailConfirmed = true;
    QByteArray totpSecret; // raw bytes; empty when the user has no factor
    QString factorId;
    QString factorStatus; // "verified" or "unverified"
    QString createdAt;
};

struct AuthSession {
    QString id;
    QString userId;
    QString aal = "aal1";
    QList<std::pair<QString, qint64>> amr; // method, time
    bool ended = false;
};

struct RefreshToken {
    QString sessionId;
    bool used = false;
};

struct Challenge {
    QString factorId;
    qint64 expiresAt = 0;
    bool used = false;
};

// Who sends a request, as its bearer token says.
struct Caller {
    bool valid = false; // a token that verifies and has not expired (the public key counts as anon)
    bool authenticated = false; // a user's token, not the public key
    QString userId;
    QString sessionId;
    QString aal;
    QString error; // why the token was refused
};

// Who reads, with what a row's visibility and per-caller columns depend on, looked up once per
// request rather than once per row.
struct Viewer {
    Caller caller;
    QString section; // of the caller's active membership; empty without one
    QString role;
};

// The state every service shares: rows, users, sessions, keys and the backend's clock.
class BackendCore
{
public:
    DataStore store;
    QByteArray publicKey;
    QByteArray jwtSecret = "vorda-test-backend-jwt-secret-not-for-production";
    qint64 clockOffsetMs = 0;
    int accessTokenSeconds = 3600;
    int challengeSeconds = 300;

    QList<AuthUser> users;
    QHash<QString, AuthSession> sessions;
    QHash<QString, RefreshToken> refreshTokens;
    QHash<QString, Challenge> challenges;

    [[nodiscard]] qint64 nowMs() const;
    [[nodiscard]] qint64 nowSeconds() const;
    [[nodiscard]] QString nowText() const; // ISO-8601 UTC with microseconds, as the database writes

    [[nodiscard]] const AuthUser *userById(const QString &id) const;
    [[nodiscard]] const AuthUser *userByEmail(const QString &email) const;

    [[nodiscard]] Caller callerOf(const HttpRequest &request) const;
    [[nodiscard]] Caller callerOfToken(const QByteArray &token) const;

    // The caller's active membership row (memberships), if any.
    [[nodiscard]] std::optional<QJsonObject> membershipOf(const QString &userId) const;
    [[nodiscard]] QString sectionOf(const QString &userId) const;
    [[nodiscard]] QString roleOf(const QString &userId) const;
    [[nodiscard]] QStringList permissionsOf(const QString &roleId) const;

    [[nodiscard]] Viewer viewerOf(const Caller &caller) const;
    // Rows carry "_section" and "_user" to say whose they are; a row without them is everyone's.
    [[nodiscard]] bool canSee(const Caller &caller, const QJsonObject &row) const;
    [[nodiscard]] static bool canSee(const Viewer &viewer, const QJsonObject &row);
    // The row as this caller reads it: hidden keys dropped, per-caller columns filled in.
    [[nodiscard]] QJsonObject personalise(const QString &table, const QJsonObject &row, const Caller &caller) const;
    // The table's column that depends on who reads (empty when none) and its value for a row.
    [[nodiscard]] static QString personalColumn(const QString &table);
    [[nodiscard]] static QJsonValue personalValue(const QString &table, const QJsonObject &row, const Viewer &viewer);
};

[[nodiscard]] QString newId();

} // namespace vorda::testing
