/*
 * Works out what time it is for the backend, who is calling, and what that caller may read. A
 * request's Authorization header becomes a Caller; the Caller and its active membership row become
 * a Viewer; the Viewer decides which rows are visible and what the per-caller column holds.
 * Lookups scan the users and rows anew on each call, so a changed membership counts from the next
 * lookup on. Token expiry and written timestamps both rest on nowMs, so moving clockOffsetMs
 * shifts them together.
 */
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
    // The clock has only milliseconds, so three zeros pad the fraction to six digits: .123 becomes
    // .123000+00:00.
    return t.toString("yyyy-MM-ddTHH:mm:ss.zzz") + "000+00:00";
}

// The pointer leads into the users list, so it must not be kept across a change to that list. An
// unknown id gives nullptr.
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
    // The public key is not run through jwt::verify. Its caller is valid but not authenticated and
    // has no userId.
    if (token == publicKey) {
        c.valid = true;
        return c;
    }
    const auto claims = jwt::verify(token, jwtSecret);
    if (!claims) {
        c.error = "JWSError JWSInvalidSignature";
        return c;
    }
    // A token is expired from the very second in exp: exp 1000 is refused when the clock reads
    // 1000. A missing exp reads as 0 and is refused too.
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
        // Active means an explicit null in ended_at. A row without that key yields Undefined,
        // which isNull does not accept. The first match in store order wins.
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

Viewer BackendCore::viewerOf(const Caller &caller) const
{
    Viewer v { caller, {}, {} };
    if (const auto m = membershipOf(caller.userId)) {
        v.section = m->value("section_id").toString();
        v.role = m->value("role_id").toString();
    }
    return v;
}

bool BackendCore::canSee(const Caller &caller, const QJsonObject &row) const
{
    // Looks the membership up for this one row. To filter many rows, build the Viewer once and use
    // the static overload.
    return caller.authenticated && canSee(viewerOf(caller), row);
}

bool BackendCore::canSee(const Viewer &viewer, const QJsonObject &row)
{
    if (!viewer.caller.authenticated) {
        return false;
    }
    if (const auto user = row.constFind(QLatin1String("_user")); user != row.constEnd() && user.value().toString() != viewer.caller.userId) {
        return false;
    }
    // Reached only when "_user" did not rule the row out, so both marks must fit. The empty check
    // keeps a viewer without a membership from matching a row whose section is empty.
    if (const auto section = row.constFind(QLatin1String("_section")); section != row.constEnd()) {
        return !viewer.section.isEmpty() && section.value().toString() == viewer.section;
    }
    return true;
}

// Must name the same tables as personalValue. A column without a value there would be inserted as
// Undefined, which removes the key from the object.
QString BackendCore::personalColumn(const QString &table)
{
    if (table == "qel_people") {
        return QStringLiteral("me");
    }
    if (table == "qel_my_section") {
        return QStringLiteral("may_change");
    }
    if (table == "qel_inspections" || table == "qel_licences") {
        return QStringLiteral("mine");
    }
    return {};
}

QJsonValue BackendCore::personalValue(const QString &table, const QJsonObject &row, const Viewer &viewer)
{
    if (table == "qel_people") {
        return row.value("user_id").toString() == viewer.caller.userId;
    }
    if (table == "qel_my_section") {
        return viewer.role == "admin";
    }
    if (table == "qel_inspections") {
        return row.value("_started_by").toString() == viewer.caller.userId;
    }
    if (table == "qel_licences") {
        return row.value("_inspector_user").toString() == viewer.caller.userId;
    }
    return QJsonValue::Undefined;
}

QJsonObject BackendCore::personalise(const QString &table, const QJsonObject &row, const Caller &caller) const
{
    QJsonObject out = DataStore::visible(row);
    const QString column = personalColumn(table);
    if (!column.isEmpty()) {
        // The value comes from the original row, because visible has already dropped keys such as
        // "_started_by" from out.
        out.insert(column, personalValue(table, row, viewerOf(caller)));
    }
    return out;
}

} // namespace vorda::testing
