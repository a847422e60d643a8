/*
 * Represents a member of a section together with role, rank and force number, and maps the members
 * for the adapter. Name and email may be absent while the other texts are plain strings.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct QelPerson {
    std::optional<qint64> primaryKey;
    QString id;
    QString sectionId;
    // Distinct from id, which belongs to this record; use the one that matches what the other side
    // of a lookup holds.
    QString userId;
    QString roleId;
    QString roleName;
    QString rank;
    QString forceNumber;
    std::optional<QString> name;
    std::optional<QString> email;
    DateTime joinedAt;
    // Part of equality like the other members, so two copies of the same person that differ only
    // in this flag are unequal.
    bool me = false;
    friend bool operator==(const QelPerson &, const QelPerson &) = default;
};

template<> struct RecordTraits<QelPerson> {
    static constexpr const char *viewName = "qel_people";
    static constexpr const char *tableName = "QelPerson";
    static constexpr std::array fields {
        field("id", "id", &QelPerson::id),
        field("sectionId", "section_id", &QelPerson::sectionId),
        field("userId", "user_id", &QelPerson::userId),
        field("roleId", "role_id", &QelPerson::roleId),
        field("roleName", "role_name", &QelPerson::roleName),
        field("rank", "rank", &QelPerson::rank),
        field("forceNumber", "force_number", &QelPerson::forceNumber),
        field("name", "name", &QelPerson::name),
        field("email", "email", &QelPerson::email),
        field("joinedAt", "joined_at", &QelPerson::joinedAt),
        field("me", "me", &QelPerson::me),
    };
};

using QelPersonAdapter = ModelAdapter<QelPerson>;

} // namespace vorda
