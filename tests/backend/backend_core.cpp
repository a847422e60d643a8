#include "backend_core.h"

#include "jwt.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>
#include <charconv>

namespace vorda::testing {

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

// Escapes as the Qt writer does: the short escapes, \u00XX for other control characters, UTF-8
// for the rest, and \uXXXX for a surrogate without its partner.
void appendEscaped(QByteArray &out, const QString &s)
{
    const qsizetype start = out.size();
    out.resize(start + s.size() * 6); // the longest form of one UTF-16 unit
    char *cursor = out.data() + start;
    const char16_t *src = reinterpret_cast<const char16_t *>(s.constData());
    const char16_t *const end = src + s.size();
    const auto put = [&cursor](unsigned c) {
        *cursor++ = char(c);
    };
    const auto putUnicodeEscape = [&](char16_t u) {
        put('\\');
        put('u');
        put(hexDigits[(u >> 12) & 0xf]);
        put(hexDigits[(u >> 8) & 0xf]);
        put(hexDigits[(u >> 4) & 0xf]);
        put(hexDigits[u & 0xf]);
    };
    while (src != end) {
        const char16_t u = *src++;
        if (u < 0x80) {
            if (u >= 0x20 && u != '"' && u != '\\') {
                put(u);
                continue;
            }
            switch (u) {
            case '"':
                put('\\');
                put('"');
                break;
            case '\\':
                put('\\');
                put('\\');
                break;
            case '\b':
                put('\\');
                put('b');
                break;
            case '\f':
                put('\\');
                put('f');
                break;
            case '\n':
                put('\\');
                put('n');
                break;
            case '\r':
                put('\\');
                put('r');
                break;
            case '\t':
                put('\\');
                put('t');
                break;
            default:
                putUnicodeEscape(u);
            }
        } else if (u < 0x800) {
            put(0xc0 | (u >> 6));
            put(0x80 | (u & 0x3f));
        } else if (!QChar::isSurrogate(u)) {
            put(0xe0 | (u >> 12));
            put(0x80 | ((u >> 6) & 0x3f));
            put(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && src != end && QChar::isLowSurrogate(*src)) {
            const char32_t c = QChar::surrogateToUcs4(u, *src++);
            put(0xf0 | (c >> 18));
            put(0x80 | ((c >> 12) & 0x3f));
            put(0x80 | ((c >> 6) & 0x3f));
            put(0x80 | (c & 0x3f));
        } else {
            putUnicodeEscape(u);
        }
    }
    out.resize(cursor - out.constData());
}

} // namespace

void appendJson(QByteArray &out, const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        out += value.toBool() ? "true" : "false";
        return;
    case QJsonValue::Double: {
        // Integers and reals are one JSON type but are written differently: the integer
        // 1000000000000000 in full, the real of the same value as 1e+15.
        const QCborValue number = QCborValue::fromJsonValue(value);
        if (number.isInteger()) {
            char digits[24];
            const auto written = std::to_chars(std::begin(digits), std::end(digits), number.toInteger());
            out.append(digits, written.ptr - digits);
        } else if (const double d = value.toDouble(); qIsFinite(d)) {
            out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        } else {
            out += "null";
        }
        return;
    }
    case QJsonValue::String:
        out += '"';
        appendEscaped(out, value.toString());
        out += '"';
        return;
    case QJsonValue::Array: {
        out += '[';
        bool first = true;
        for (const QJsonValue &item : value.toArray()) {
            if (!first) {
                out += ',';
            }
            first = false;
            appendJson(out, item);
        }
        out += ']';
        return;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        out += '{';
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it != object.begin()) {
                out += ',';
            }
            out += '"';
            appendEscaped(out, it.key());
            out += "\":";
            appendJson(out, it.value());
        }
        out += '}';
        return;
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        out += "null";
        return;
    }
}

QByteArray toJson(const QJsonValue &value)
{
    QByteArray out;
    appendJson(out, value);
    return out;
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
    if (const auto section = row.constFind(QLatin1String("_section")); section != row.constEnd()) {
        return !viewer.section.isEmpty() && section.value().toString() == viewer.section;
    }
    return true;
}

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
        out.insert(column, personalValue(table, row, viewerOf(caller)));
    }
    return out;
}

} // namespace vorda::testing
