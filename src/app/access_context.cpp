/*
 * Converts access profiles and their places to and from ordered JSON, and ties the cached text to
 * one user id. Writing runs from accessCacheText through toJsonMembers to AccessPlace::toJson;
 * reading runs back from accessFromCacheText through the two fromJson methods. The readers throw
 * AccessFormatError on a value of the wrong kind, and accessFromCacheText turns that into no
 * profile. Refusal fields are not written, so a refusal sent through this JSON would read back as
 * a granted profile without its refusal.
 */
#include "access_context.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace vorda {

namespace {

OrderedJson optionalText(const std::optional<QString> &value)
{
    return value ? OrderedJson(*value) : OrderedJson(nullptr);
}

std::optional<QString> readOptionalText(const QJsonObject &object, const char *key)
{
    // A missing key and an explicit null both give none, which optionalText writes back as null. A
    // value of another kind, such as a number, throws instead of being converted.
    const QJsonValue v = object.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        throw AccessFormatError(QStringLiteral("access: \"%1\" is not a text").arg(QLatin1String(key)));
    return v.toString();
}

// The text form of any JSON value, as a stored key list may hold numbers or truth values.
QString textForm(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // A whole number is written without a fraction, so 3.0 becomes "3". Otherwise 17
        // significant digits keep the exact double, so 0.1 becomes "0.10000000000000001".
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    default:
        return QStringLiteral("null");
    }
}

PermissionSet readPermissions(const QJsonObject &object)
{
    const QJsonValue v = object.value(QLatin1String("permissions"));
    PermissionSet set;
    // A missing or null list is an empty set: the profile still loads, but it holds no key.
    if (v.isUndefined() || v.isNull())
        return set;
    if (!v.isArray())
        throw AccessFormatError(QStringLiteral("access: \"permissions\" is not a list"));
    for (const QJsonValue &item : v.toArray())
        set.insert(textForm(item));
    return set;
}

} // namespace

PermissionSet::PermissionSet(const QStringList &keys)
{
    for (const QString &key : keys)
        insert(key);
}

void PermissionSet::insert(const QString &key)
{
    // A key added twice keeps its first position: adding a, b, a leaves a, b. Equality compares
    // the lists in order, so a, b and b, a are unequal sets.
    if (!m_keys.contains(key))
        m_keys.append(key);
}

OrderedJson AccessPlace::toJson() const
{
    return OrderedJsonObject {
        { QStringLiteral("id"), id },
        { QStringLiteral("name"), name },
        { QStringLiteral("role"), role },
        { QStringLiteral("state"), optionalText(state) },
        { QStringLiteral("permissions"), OrderedJson::strings(permissions.keys()) },
    };
}

AccessPlace AccessPlace::fromJson(const QJsonObject &object)
{
    // The id is the one required key. A missing name or role becomes an empty text, while a
    // missing state stays none.
    const QJsonValue id = object.value(QLatin1String("id"));
    if (!id.isString())
        throw AccessFormatError(QStringLiteral("access: a place has no id"));
    AccessPlace place;
    place.id = id.toString();
    place.name = readOptionalText(object, "name").value_or(QString());
    place.role = readOptionalText(object, "role").value_or(QString());
    place.state = readOptionalText(object, "state");
    place.permissions = readPermissions(object);
    return place;
}

AccessContext AccessContext::notInSection()
{
    AccessContext refusal;
    refusal.refusalTitle = QStringLiteral("Not part of an Explosives Section");
    refusal.refusalText = QStringLiteral("VORDA Inspect is for the Explosives Section's people. Your section's admin invites you by email.");
    return refusal;
}

bool AccessContext::hasPermission(const QString &key) const
{
    // The refusal is tested first, so keys left in a profile that has a refusal title grant
    // nothing.
    return !isRefusal() && permissions.contains(key);
}

AccessContext AccessContext::withPlace(const AccessPlace &target) const
{
    // Starting from an empty profile drops whatever is not copied below, so a field added to
    // AccessContext must be copied here too or a change of place loses it. The place list is
    // copied whole, which leaves it available for later switches.
    AccessContext moved;
    moved.name = name;
    moved.places = places;
    moved.place = target.name;
    moved.role = target.role;
    moved.placeId = target.id;
    moved.placeState = target.state;
    moved.permissions = target.permissions;
    return moved;
}

OrderedJsonObject AccessContext::toJsonMembers() const
{
    OrderedJsonArray placeArray;
    placeArray.reserve(places.size());
    for (const AccessPlace &p : places)
        placeArray.push_back(p.toJson());
    return OrderedJsonObject {
        { QStringLiteral("name"), optionalText(name) },
        { QStringLiteral("place"), optionalText(place) },
        { QStringLiteral("role"), optionalText(role) },
        { QStringLiteral("place_id"), optionalText(placeId) },
        { QStringLiteral("place_state"), optionalText(placeState) },
        { QStringLiteral("permissions"), OrderedJson::strings(permissions.keys()) },
        { QStringLiteral("places"), std::move(placeArray) },
    };
}

OrderedJson AccessContext::toJson() const
{
    return toJsonMembers();
}

AccessContext AccessContext::fromJson(const QJsonObject &object)
{
    AccessContext access;
    access.name = readOptionalText(object, "name");
    access.place = readOptionalText(object, "place");
    access.role = readOptionalText(object, "role");
    access.placeId = readOptionalText(object, "place_id");
    access.placeState = readOptionalText(object, "place_state");
    access.permissions = readPermissions(object);
    // A missing or null list leaves the places empty, but one malformed entry fails the whole read
    // instead of being skipped.
    const QJsonValue places = object.value(QLatin1String("places"));
    if (!places.isUndefined() && !places.isNull()) {
        if (!places.isArray())
            throw AccessFormatError(QStringLiteral("access: \"places\" is not a list"));
        for (const QJsonValue &item : places.toArray()) {
            if (!item.isObject())
                throw AccessFormatError(QStringLiteral("access: a place is not an object"));
            access.places.append(AccessPlace::fromJson(item.toObject()));
        }
    }
    return access;
}

QVariantList AccessContext::placeList() const
{
    // Each entry is a copy inside a QVariant, so a list already handed out does not change when
    // the profile is replaced.
    QVariantList list;
    for (const AccessPlace &p : places)
        list.append(QVariant::fromValue(p));
    return list;
}

QString accessCacheText(const QString &userId, const AccessContext &access)
{
    // The profile's keys follow "user" on the same level, not nested under a key of their own.
    // That is why accessFromCacheText can pass the whole object on to fromJson.
    OrderedJsonObject members { { QStringLiteral("user"), userId } };
    for (auto &member : access.toJsonMembers())
        members.push_back(std::move(member));
    return OrderedJson(std::move(members)).toJson();
}

std::optional<AccessContext> accessFromCacheText(const QString &text, const QString &userId)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject object = doc.object();
    const QJsonValue user = object.value(QLatin1String("user"));
    // The owner is compared exactly, and before the profile is read, so a text without a "user" or
    // with another id gives none whatever else it holds.
    if (!user.isString() || user.toString() != userId)
        return std::nullopt;
    try {
        // fromJson looks up its keys by name and ignores others, so the extra "user" key does no
        // harm here.
        return AccessContext::fromJson(object);
    } catch (const AccessFormatError &) {
        return std::nullopt;
    }
}

} // namespace vorda
