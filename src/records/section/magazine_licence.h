/*
 * Keeps a magazine's licence with its reference, dates, conditions and the people named on it.
 * Besides the local key, five members are required: the three ids, the reference and the amended
 * flag. Everything else may be unset, so readers must handle a licence that is little more than
 * its reference.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct MagazineLicence {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString magazineId;
    QString reference;
    std::optional<QString> registerCode;
    bool amended = false;
    std::optional<QString> holderAsPrinted;
    // An unset date becomes an invalid variant in recordToVariantMap, and a set one a QDateTime.
    std::optional<DateTime> allocatedOn;
    std::optional<DateTime> issuedOn;
    std::optional<QString> conditions;
    std::optional<QString> inspector;
    std::optional<QString> inspectorMemberId;
    std::optional<QString> enquiriesOfficer;
    std::optional<QString> scanPath;
    // Being optional, it can tell a licence that has been replaced from one that has not, without
    // a separate flag.
    std::optional<DateTime> replacedAt;
    std::optional<DateTime> createdAt;
    friend bool operator==(const MagazineLicence &, const MagazineLicence &) = default;
};

template<> struct RecordTraits<MagazineLicence> {
    static constexpr const char *viewName = "magazine_licences";
    static constexpr const char *tableName = "MagazineLicence";
    // The array's length is deduced from its entries, so adding a field needs no count changed.
    // Their order matters to callers that pass cells by position, as localRowFromCells expects.
    static constexpr std::array fields {
        field("id", "id", &MagazineLicence::id),
        field("orgId", "org_id", &MagazineLicence::orgId),
        field("magazineId", "magazine_id", &MagazineLicence::magazineId),
        field("reference", "reference", &MagazineLicence::reference),
        field("registerCode", "register_code", &MagazineLicence::registerCode),
        field("amended", "amended", &MagazineLicence::amended),
        field("holderAsPrinted", "holder_as_printed", &MagazineLicence::holderAsPrinted),
        field("allocatedOn", "allocated_on", &MagazineLicence::allocatedOn),
        field("issuedOn", "issued_on", &MagazineLicence::issuedOn),
        field("conditions", "conditions", &MagazineLicence::conditions),
        field("inspector", "inspector", &MagazineLicence::inspector),
        field("inspectorMemberId", "inspector_member_id", &MagazineLicence::inspectorMemberId),
        field("enquiriesOfficer", "enquiries_officer", &MagazineLicence::enquiriesOfficer),
        field("scanPath", "scan_path", &MagazineLicence::scanPath),
        field("replacedAt", "replaced_at", &MagazineLicence::replacedAt),
        field("createdAt", "created_at", &MagazineLicence::createdAt),
    };
};

using MagazineLicenceAdapter = ModelAdapter<MagazineLicence>;

} // namespace vorda
