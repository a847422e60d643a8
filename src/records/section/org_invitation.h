/*
 * Carries one invitation with its role, its dates and a send counter, and lists the
 * member-to-column mapping that goes with it. The struct has no behaviour beyond equality: it
 * neither advances the counter nor works out whether the invitation has run out.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct OrgInvitation {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString email;
    QString firstName;
    QString lastName;
    QString roleId;
    // The role id is required but its name is optional, so a display needs a fallback for a role
    // whose name is absent.
    std::optional<QString> roleName;
    std::optional<QString> invitedBy;
    DateTime createdAt;
    // Stored as given. No check here makes it later than createdAt, and comparing it with the
    // current time is left to the caller.
    DateTime expiresAt;
    DateTime lastSentAt;
    // Starts at 0 so that a default-built record has a defined count. The type is signed, so a
    // negative value is representable.
    qint64 sentCount = 0;
    friend bool operator==(const OrgInvitation &, const OrgInvitation &) = default;
};

template<> struct RecordTraits<OrgInvitation> {
    static constexpr const char *viewName = "org_invitations";
    static constexpr const char *tableName = "OrgInvitation";
    static constexpr std::array fields {
        field("id", "id", &OrgInvitation::id),
        field("orgId", "org_id", &OrgInvitation::orgId),
        field("email", "email", &OrgInvitation::email),
        field("firstName", "first_name", &OrgInvitation::firstName),
        field("lastName", "last_name", &OrgInvitation::lastName),
        field("roleId", "role_id", &OrgInvitation::roleId),
        field("roleName", "role_name", &OrgInvitation::roleName),
        field("invitedBy", "invited_by", &OrgInvitation::invitedBy),
        field("createdAt", "created_at", &OrgInvitation::createdAt),
        field("expiresAt", "expires_at", &OrgInvitation::expiresAt),
        field("lastSentAt", "last_sent_at", &OrgInvitation::lastSentAt),
        field("sentCount", "sent_count", &OrgInvitation::sentCount),
    };
};

using OrgInvitationAdapter = ModelAdapter<OrgInvitation>;

} // namespace vorda
