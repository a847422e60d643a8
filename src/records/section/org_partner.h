/*
 * Links an organisation id to a party id with a role, as a plain record plus its field table and
 * adapter alias.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct OrgPartner {
    std::optional<qint64> primaryKey;
    QString id;
    // Both ids are plain strings of the same type, so swapping them in a positional initialiser
    // compiles without a warning.
    QString orgId;
    QString partyId;
    QString role;
    // An empty optional and an optional holding an empty string are different values and compare
    // unequal.
    std::optional<QString> name;
    friend bool operator==(const OrgPartner &, const OrgPartner &) = default;
};

template<> struct RecordTraits<OrgPartner> {
    static constexpr const char *viewName = "org_partners";
    static constexpr const char *tableName = "OrgPartner";
    static constexpr std::array fields {
        field("id", "id", &OrgPartner::id),
        field("orgId", "org_id", &OrgPartner::orgId),
        field("partyId", "party_id", &OrgPartner::partyId),
        field("role", "role", &OrgPartner::role),
        field("name", "name", &OrgPartner::name),
    };
};

using OrgPartnerAdapter = ModelAdapter<OrgPartner>;

} // namespace vorda
