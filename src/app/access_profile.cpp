/*
 * Builds an access profile from the backend, or from the cache when asked for the stored one.
 * fetchAccessProfile calls my_access first, checks the answer's shape, then reads the display name
 * and combines both in accessFromMyAccessRow. Errors on the backend path reach the awaiting
 * caller, while the cache path turns standard exceptions into no profile.
 */
#include "access_profile.h"

#include "backend/backend_client.h"
#include "backend/backend_errors.h"

#include <QJsonArray>

namespace vorda {

namespace {

std::optional<QString> textOrNone(const QJsonObject &row, const char *key)
{
    const QJsonValue v = row.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        throw AccessFormatError(QStringLiteral("my_access: \"%1\" is not a text").arg(QLatin1String(key)));
    return v.toString();
}

} // namespace

AccessContext accessFromMyAccessRow(const QJsonObject &row, const QString &displayName)
{
    AccessContext access;
    access.name = displayName;
    // A row without a section name still gets a place text, the fixed "VORDA"; the id below stays
    // none if it is missing.
    access.place = textOrNone(row, "section_name").value_or(QStringLiteral("VORDA"));

    QStringList roleParts;
    for (const char *key : { "rank", "role_name" }) {
        const QJsonValue v = row.value(QLatin1String(key));
        // Unlike textOrNone, this skips a value that is not a text instead of throwing. Rank "A"
        // and role "B" give "A · B", rank alone gives "A", and neither gives an empty role, not
        // none.
        if (v.isString())
            roleParts.append(v.toString());
    }
    access.role = roleParts.join(QStringLiteral(" \u00B7 "));
    access.placeId = textOrNone(row, "section_id");

    const QJsonValue permissions = row.value(QLatin1String("permissions"));
    if (!permissions.isUndefined() && !permissions.isNull()) {
        if (!permissions.isArray())
            throw AccessFormatError(QStringLiteral("my_access: \"permissions\" is not a list"));
        for (const QJsonValue &key : permissions.toArray()) {
            // Stricter than the cache reader, which turns numbers and truth values into text: here
            // one such entry fails the whole row.
            if (!key.isString())
                throw AccessFormatError(QStringLiteral("my_access: a permission is not a text"));
            access.permissions.insert(key.toString());
        }
    }
    return access;
}

QCoro::Task<QString> readDisplayName(BackendClient &backend, std::optional<QString> userId)
{
    // Checked before any request is made. As this is a coroutine, the error reaches the caller
    // when the task is awaited, not at the call.
    if (!userId || userId->isEmpty())
        throw AuthError(0, QStringLiteral("session_missing"), QStringLiteral("no signed-in user"));
    RestClient &rest = backend.rest();
    const QJsonObject row
        = co_await rest.selectSingle(rest.from(QStringLiteral("users")).select(QStringLiteral("display_name")).eq(QStringLiteral("id"), *userId).single());
    const QJsonValue name = row.value(QLatin1String("display_name"));
    // A null or missing name is an accepted empty text; a value of any other kind is a format
    // error.
    if (name.isString())
        co_return name.toString();
    if (name.isUndefined() || name.isNull())
        co_return QString();
    throw AccessFormatError(QStringLiteral("users: \"display_name\" is not a text"));
}

QCoro::Task<AccessContext> fetchAccessProfile(BackendClient &backend, std::optional<QString> userId, std::optional<QString> company)
{
    Q_UNUSED(company) // the backend's answer alone decides the place
    // The call is made before the co_await, not inside it: GCC 12 destroys a braced
    // temporary of a co_await operand twice.
    const RpcOptions options { QStringLiteral("qel") };
    auto asked = backend.rest().rpc(QStringLiteral("my_access"), QJsonObject(), options);
    const QJsonValue answer = co_await std::move(asked);
    if (!answer.isArray())
        throw AccessFormatError(QStringLiteral("my_access: the answer is not a list"));
    const QJsonArray rows = answer.toArray();
    // Every row is checked although only the first is used, so a malformed later row fails the
    // fetch too.
    for (const QJsonValue &row : rows) {
        if (!row.isObject())
            throw AccessFormatError(QStringLiteral("my_access: a row is not an object"));
    }
    // An empty list is a valid answer, not an error. Returning here also avoids the second
    // request, since a refusal carries no name.
    if (rows.isEmpty())
        co_return AccessContext::notInSection();
    const QString displayName = co_await readDisplayName(backend, std::move(userId));
    co_return accessFromMyAccessRow(rows.first().toObject(), displayName);
}

std::optional<AccessContext> loadCachedAccessProfile(const PreferenceStore &preferences, const std::optional<QString> &userId)
{
    // The cached text can only be matched against an id, so without a user the store is not read
    // at all.
    if (!userId)
        return std::nullopt;
    try {
        const std::optional<QString> text = preferences.read(accessCacheKey);
        if (!text)
            return std::nullopt;
        return accessFromCacheText(*text, *userId);
    } catch (const std::exception &) {
        return std::nullopt; // an unreadable store gives no cached access
    }
}

} // namespace vorda
