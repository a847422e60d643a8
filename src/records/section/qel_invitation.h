/*
 * Holds an invitation into a section, with the invitee's names, rank and role, and maps it to
 * column names. Its shape differs from OrgInvitation: the role name is required here and there is
 * no send counter, so the two types are not interchangeable.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct QelInvitation {
    std::optional<qint64> primaryKey;
    QString id;
    QString sectionId;
    QString email;
    QString givenNameOne;
    // The only optional text in this record; the first given name and the last name are plain
    // strings.
    std::optional<QString> givenNameTwo;
    QString lastName;
    QString rank;
    QString forceNumber;
    QString roleId;
    QString roleName;
    DateTime createdAt;
    DateTime expiresAt;
    // A stored flag, not computed from expiresAt. A record kept in memory does not turn to true
    // when that time passes, so the flag and the date can come to disagree.
    bool expired = false;
    friend bool operator==(const QelInvitation &, const QelInvitation &) = default;
};

template<> struct RecordTraits<QelInvitation> {
    // Not the plural of the table name, so neither name can be generated from the other and both
    // must be kept by hand.
    static constexpr const char *viewName = "qel_invitations_open";
    static constexpr const char *tableName = "QelInvitation";
    static constexpr std::array fields {
        field("id", "id", &QelInvitation::id),
        field("sectionId", "section_id", &QelInvitation::sectionId),
        field("email", "email", &QelInvitation::email),
        field("givenNameOne", "given_name_one", &QelInvitation::givenNameOne),
        field("givenNameTwo", "given_name_two", &QelInvitation::givenNameTwo),
        field("lastName", "last_name", &QelInvitation::lastName),
        field("rank", "rank", &QelInvitation::rank),
        field("forceNumber", "force_number", &QelInvitation::forceNumber),
        field("roleId", "role_id", &QelInvitation::roleId),
        field("roleName", "role_name", &QelInvitation::roleName),
        field("createdAt", "created_at", &QelInvitation::createdAt),
        field("expiresAt", "expires_at", &QelInvitation::expiresAt),
        field("expired", "expired", &QelInvitation::expired),
    };
};

using QelInvitationAdapter = ModelAdapter<QelInvitation>;

} // namespace vorda
