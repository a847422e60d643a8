/*
 * Holds the details of one organisation as plain values and maps them to column-style names for
 * the adapter. Several members are text where a list or flag might be expected, and no parsing
 * happens here.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct OrgDetail {
    std::optional<qint64> primaryKey;
    QString id;
    std::optional<QString> legalName;
    std::optional<QString> cipcNumber;
    // Kind and state are free strings rather than enums, so the compiler will not catch a misspelt
    // or unhandled value.
    QString kind;
    QString state;
    // One optional string despite the plural name; nothing here splits it. The next member is
    // likewise text and not a bool, so having a value does not mean yes.
    std::optional<QString> blastTypes;
    std::optional<QString> ownMagazine;
    DateTime createdAt;
    std::optional<DateTime> reviewedAt;
    // Independent of countsRuleWhy at this level: the struct accepts false with no reason as well
    // as true with one.
    bool countsChecked = false;
    std::optional<QString> countsRuleWhy;
    std::optional<QString> registeredBy;
    friend bool operator==(const OrgDetail &, const OrgDetail &) = default;
};

template<> struct RecordTraits<OrgDetail> {
    static constexpr const char *viewName = "org_details";
    static constexpr const char *tableName = "OrgDetail";
    static constexpr std::array fields {
        field("id", "id", &OrgDetail::id),
        field("legalName", "legal_name", &OrgDetail::legalName),
        field("cipcNumber", "cipc_number", &OrgDetail::cipcNumber),
        field("kind", "kind", &OrgDetail::kind),
        field("state", "state", &OrgDetail::state),
        field("blastTypes", "blast_types", &OrgDetail::blastTypes),
        field("ownMagazine", "own_magazine", &OrgDetail::ownMagazine),
        field("createdAt", "created_at", &OrgDetail::createdAt),
        field("reviewedAt", "reviewed_at", &OrgDetail::reviewedAt),
        field("countsChecked", "counts_checked", &OrgDetail::countsChecked),
        field("countsRuleWhy", "counts_rule_why", &OrgDetail::countsRuleWhy),
        field("registeredBy", "registered_by", &OrgDetail::registeredBy),
    };
};

using OrgDetailAdapter = ModelAdapter<OrgDetail>;

} // namespace vorda
