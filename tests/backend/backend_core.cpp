#include "backend_core.h"

#include "jwt.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace vorda::testing {

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QByteArray toJson(const QJsonValue &value)
{
    // QJsonDocument writes only arrays and objects: wrap the value and strip the brackets.
    const QByteArray wrapped = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

qint64 BackendCore::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch() + clockOffsetMs;
}

qint64 BackendCore::nowSeconds() const
{
    return nowMs() / 1000;
}

QString BackendCore::nowText() const
{
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(nowMs(), Qt::UTC);
    return t.toString("yyyy-MM-ddTHH:mm:ss.zzz") + "000+00:00";
}

const AuthUser *BackendCore::userById(const QString &id) const
{
    for (const AuthUser &u : users) {
        if (u.id == id) {
            return &u;
        }
    }
    return nullptr;
}

const AuthUser *BackendCore::userByEmail(const QString &email) const
{
    for (const AuthUser &u : users) {
        if (u.email.compare(email, Qt::CaseInsensitive) == 0) {
            return &u;
        }
    }
    return nullptr;
}

Caller BackendCore::callerOf(const HttpRequest &request) const
{
    const QByteArray authorization = request.header("authorization");
    if (authorization.isEmpty()) {
        // No Authorization: the public key alone acts as the anonymous role.
        Caller anon;
        anon.valid = true;
        return anon;
    }
    if (!authorization.startsWith("Bearer ") && !authorization.startsWith("bearer ")) {
        Caller bad;
        bad.error = "No suitable key or wrong key type";
        return bad;
    }
    return callerOfToken(authorization.mid(7).trimmed());
}

Caller BackendCore::callerOfToken(const QByteArray &token) const
{
    Caller c;
    if (token == publicKey) {
        c.valid = true;
        return c;
    }
    const auto claims = jwt::verify(token, jwtSecret);
    if (!claims) {
        c.error = "JWSError JWSInvalidSignature";
        return c;
    }
    if (claims->value("exp").toInteger() <= nowSeconds()) {
        c.error = "JWT expired";
        return c;
    }
    c.valid = true;
    c.authenticated = claims->value("role").toString() == "authenticated";
    c.userId = claims->value("sub").toString();
    c.sessionId = claims->value("session_id").toString();
    c.aal = claims->value("aal").toString();
    return c;
}

std::optional<QJsonObject> BackendCore::membershipOf(const QString &userId) const
{
    for (const QJsonObject &m : store.rows("memberships")) {
        if (m.value("user_id").toString() == userId && m.value("ended_at").isNull()) {
            return m;
        }
    }
    return std::nullopt;
}

QString BackendCore::sectionOf(const QString &userId) const
{
    const auto m = membershipOf(userId);
    return m ? m->value("section_id").toString() : QString();
}

QString BackendCore::roleOf(const QString &userId) const
{
    const auto m = membershipOf(userId);
    return m ? m->value("role_id").toString() : QString();
}

QStringList BackendCore::permissionsOf(const QString &roleId) const
{
    QStringList out;
    for (const QJsonObject &p : store.rows("role_permissions")) {
        if (p.value("role_id").toString() == roleId) {
            out.append(p.value("permission").toString());
        }
    }
    return out;
}

bool BackendCore::canSee(const Caller &caller, const QJsonObject &row) const
{
    if (!caller.authenticated) {
        return false;
    }
    if (row.contains("_user") && row.value("_user").toString() != caller.userId) {
        return false;
    }
    if (row.contains("_section")) {
        const QString section = sectionOf(caller.userId);
        return !section.isEmpty() && row.value("_section").toString() == section;
    }
    return true;
}

QJsonObject BackendCore::personalise(const QString &table, const QJsonObject &row, const Caller &caller) const
{
    QJsonObject out = DataStore::visible(row);
    if (table == "qel_people") {
        out.insert("me", row.value("user_id").toString() == caller.userId);
    } else if (table == "qel_my_section") {
        out.insert("may_change", roleOf(caller.userId) == "admin");
    } else if (table == "qel_inspections") {
        out.insert("mine", row.value("_started_by").toString() == caller.userId);
    } else if (table == "qel_licences") {
        out.insert("mine", row.value("_inspector_user").toString() == caller.userId);
    }
    return out;
}

} // namespace vorda::testing
