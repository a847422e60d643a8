#pragma once

#include "ordered_json.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace vorda {

// The permission keys the guards, the shell and the pages test.
namespace permission {
inline const QString listed = QStringLiteral("qel.listed");
inline const QString licencesOwn = QStringLiteral("qel.licences_own");
inline const QString licencesAll = QStringLiteral("qel.licences_all");
inline const QString inspect = QStringLiteral("qel.inspect");
inline const QString suspendRequest = QStringLiteral("qel.suspend_request");
inline const QString people = QStringLiteral("qel.people");
inline const QString settings = QStringLiteral("qel.settings");
} // namespace permission

// A set of permission keys that iterates in the order the keys were first added.
class PermissionSet
{
public:
    PermissionSet() = default;
    explicit PermissionSet(const QStringList &keys);

    void insert(const QString &key);
    [[nodiscard]] bool contains(const QString &key) const
    {
        return m_keys.contains(key);
    }
    [[nodiscard]] const QStringList &keys() const
    {
        return m_keys;
    }
    [[nodiscard]] bool isEmpty() const
    {
        return m_keys.isEmpty();
    }
    bool operator==(const PermissionSet &other) const = default;

private:
    QStringList m_keys;
};

// Thrown when a stored or received access profile has the wrong shape.
class AccessFormatError : public std::runtime_error
{
public:
    explicit AccessFormatError(const QString &text)
        : std::runtime_error(text.toStdString())
    {
    }
};

// One place (section or company) a user may switch to.
class AccessPlace
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString role MEMBER role CONSTANT)
    Q_PROPERTY(QString state READ stateText CONSTANT)

public:
    QString id;
    QString name;
    QString role;
    std::optional<QString> state; // "setting_up", "restricted" or none
    PermissionSet permissions;

    [[nodiscard]] QString stateText() const
    {
        return state.value_or(QString());
    }
    [[nodiscard]] OrderedJson toJson() const;
    // Throws AccessFormatError when "id" is not a text or another key has the wrong kind.
    static AccessPlace fromJson(const QJsonObject &object);

    bool operator==(const AccessPlace &other) const = default;
};

// Who the signed-in user is, in which place, and what they may do there. A profile with
// a refusal title is a refusal and grants nothing; every other profile is granted.
class AccessContext
{
    Q_GADGET
    Q_PROPERTY(QString name READ nameText CONSTANT)
    Q_PROPERTY(QString place READ placeText CONSTANT)
    Q_PROPERTY(QString role READ roleText CONSTANT)
    Q_PROPERTY(QString placeId READ placeIdText CONSTANT)
    Q_PROPERTY(QString placeState READ placeStateText CONSTANT)
    Q_PROPERTY(QVariantList places READ placeList CONSTANT)
    Q_PROPERTY(bool isRefusal READ isRefusal CONSTANT)
    Q_PROPERTY(QString refusalTitle READ refusalTitleText CONSTANT)
    Q_PROPERTY(QString refusalText READ refusalTextText CONSTANT)

public:
    std::optional<QString> name;
    std::optional<QString> place;
    std::optional<QString> role;
    std::optional<QString> placeId;
    std::optional<QString> placeState;
    PermissionSet permissions;
    QList<AccessPlace> places;
    std::optional<QString> refusalTitle;
    std::optional<QString> refusalText;

    // The profile of a user who is not part of any section.
    static AccessContext notInSection();

    [[nodiscard]] bool isRefusal() const
    {
        return refusalTitle.has_value();
    }
    [[nodiscard]] bool isGranted() const
    {
        return !isRefusal();
    }
    // Exact, case-sensitive; a refusal holds no key.
    Q_INVOKABLE [[nodiscard]] bool hasPermission(const QString &key) const;
    // This profile moved to another of its places; the refusal fields are dropped.
    [[nodiscard]] AccessContext withPlace(const AccessPlace &target) const;

    // The keys "name", "place", "role", "place_id", "place_state", "permissions",
    // "places" in this order; the refusal fields are not written.
    [[nodiscard]] OrderedJsonObject toJsonMembers() const;
    [[nodiscard]] OrderedJson toJson() const;
    // Reads toJson's form; the refusal fields are none. Throws AccessFormatError.
    static AccessContext fromJson(const QJsonObject &object);

    [[nodiscard]] QString nameText() const
    {
        return name.value_or(QString());
    }
    [[nodiscard]] QString placeText() const
    {
        return place.value_or(QString());
    }
    [[nodiscard]] QString roleText() const
    {
        return role.value_or(QString());
    }
    [[nodiscard]] QString placeIdText() const
    {
        return placeId.value_or(QString());
    }
    [[nodiscard]] QString placeStateText() const
    {
        return placeState.value_or(QString());
    }
    [[nodiscard]] QString refusalTitleText() const
    {
        return refusalTitle.value_or(QString());
    }
    [[nodiscard]] QString refusalTextText() const
    {
        return refusalText.value_or(QString());
    }
    [[nodiscard]] QVariantList placeList() const;

    bool operator==(const AccessContext &other) const = default;
};

// The preference that caches the last granted profile, with the id of its user.
inline const QString accessCacheKey = QStringLiteral("vorda.access");

// The cached text: an object whose first key is "user", then the profile's keys.
[[nodiscard]] QString accessCacheText(const QString &userId, const AccessContext &access);
// The profile in a cached text when it belongs to userId; none for another user or a
// damaged text.
[[nodiscard]] std::optional<AccessContext> accessFromCacheText(const QString &text, const QString &userId);

} // namespace vorda

Q_DECLARE_METATYPE(vorda::AccessContext)
Q_DECLARE_METATYPE(vorda::AccessPlace)
