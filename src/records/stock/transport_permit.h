/*
 * Models a transport permit: its numbers and dates, who may convey to which site, and its place in
 * a chain of replacements. The members map to columns through RecordTraits, where each entry pairs
 * a member with its snake_case column. Nothing here checks dates or the chain; the struct only
 * carries them.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct TransportPermit {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString kind;
    QString number;
    std::optional<QString> reference;
    std::optional<DateTime> allocatedOn;
    std::optional<DateTime> issuedOn;
    // The one permit date that is not optional; the allocation and issue dates may be missing.
    DateTime expiresOn;
    std::optional<QString> grantedTo;
    std::optional<QString> conveyTo;
    QString conveySiteId;
    std::optional<QString> conveySiteName;
    // An absent list and a list with no entries are different values: comparing an empty optional
    // with one that holds an empty QStringList gives false.
    std::optional<QStringList> obtainFrom;
    std::optional<qint64> consignments;
    // Points back to an earlier permit, while replacedAt and replacedBy below describe what
    // happened to this one. A permit in the middle of a chain can have all three set.
    std::optional<QString> replaces;
    std::optional<QString> scanPath;
    std::optional<DateTime> replacedAt;
    std::optional<QString> replacedBy;
    std::optional<DateTime> createdAt;
    friend bool operator==(const TransportPermit &, const TransportPermit &) = default;
};

template<> struct RecordTraits<TransportPermit> {
    static constexpr const char *viewName = "transport_permits";
    static constexpr const char *tableName = "TransportPermit";
    static constexpr std::array fields {
        field("id", "id", &TransportPermit::id),
        field("orgId", "org_id", &TransportPermit::orgId),
        field("kind", "kind", &TransportPermit::kind),
        field("number", "number", &TransportPermit::number),
        field("reference", "reference", &TransportPermit::reference),
        field("allocatedOn", "allocated_on", &TransportPermit::allocatedOn),
        field("issuedOn", "issued_on", &TransportPermit::issuedOn),
        field("expiresOn", "expires_on", &TransportPermit::expiresOn),
        field("grantedTo", "granted_to", &TransportPermit::grantedTo),
        field("conveyTo", "convey_to", &TransportPermit::conveyTo),
        field("conveySiteId", "convey_site_id", &TransportPermit::conveySiteId),
        field("conveySiteName", "convey_site_name", &TransportPermit::conveySiteName),
        field("obtainFrom", "obtain_from", &TransportPermit::obtainFrom),
        field("consignments", "consignments", &TransportPermit::consignments),
        field("replaces", "replaces", &TransportPermit::replaces),
        field("scanPath", "scan_path", &TransportPermit::scanPath),
        field("replacedAt", "replaced_at", &TransportPermit::replacedAt),
        field("replacedBy", "replaced_by", &TransportPermit::replacedBy),
        field("createdAt", "created_at", &TransportPermit::createdAt),
    };
};

using TransportPermitAdapter = ModelAdapter<TransportPermit>;

} // namespace vorda
