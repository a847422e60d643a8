/*
 * Represents a person within an organisation, with the membership ids required and the descriptive
 * details optional. The traits below repeat the members as a table of member pointers, which must
 * be extended by hand whenever a mapped member is added.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct OrgPerson {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString userId;
    QString roleId;
    // From here down the values are all optional. A record with only its four ids filled is
    // therefore valid, and readers must cope with no name, email or role name.
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> roleName;
    std::optional<DateTime> joinedAt;
    std::optional<QString> phone;
    std::optional<QString> jobTitle;
    std::optional<QString> employeeNo;
    // Plural in name but a single optional string; this type defines neither a separator nor an
    // order for its contents. Equality compares the text exactly, so the same ids written in
    // another order count as a change.
    std::optional<QString> siteIds;
    std::optional<QString> invitedBy;
    std::optional<QString> picturePath;
    friend bool operator==(const OrgPerson &, const OrgPerson &) = default;
};

template<> struct RecordTraits<OrgPerson> {
    static constexpr const char *viewName = "org_people";
    static constexpr const char *tableName = "OrgPerson";
    static constexpr std::array fields {
        field("id", "id", &OrgPerson::id),
        field("orgId", "org_id", &OrgPerson::orgId),
        field("userId", "user_id", &OrgPerson::userId),
        field("roleId", "role_id", &OrgPerson::roleId),
        field("name", "name", &OrgPerson::name),
        field("email", "email", &OrgPerson::email),
        field("roleName", "role_name", &OrgPerson::roleName),
        field("joinedAt", "joined_at", &OrgPerson::joinedAt),
        field("phone", "phone", &OrgPerson::phone),
        field("jobTitle", "job_title", &OrgPerson::jobTitle),
        field("employeeNo", "employee_no", &OrgPerson::employeeNo),
        field("siteIds", "site_ids", &OrgPerson::siteIds),
        field("invitedBy", "invited_by", &OrgPerson::invitedBy),
        field("picturePath", "picture_path", &OrgPerson::picturePath),
    };
};

using OrgPersonAdapter = ModelAdapter<OrgPerson>;

} // namespace vorda
