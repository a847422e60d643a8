/*
 * Carries the outcome of one magazine inspection: verdict, site checks and box counts. The struct
 * and the table list the same fields, except for the local key, which stays out of the table.
 * Optional members keep "not answered" apart from a real answer, while plain flags and counts
 * start at false and 0.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct MagazineInspection {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString magazineId;
    QString code;
    QString reason;
    std::optional<QString> application;
    QString mode;
    QString verdict;
    std::optional<QString> remarks;
    // Has three states: unset, false and true. Testing the optional itself asks whether there is
    // an answer, not whether the answer is yes; an answered false still tests as true.
    std::optional<bool> spaceOk;
    // Cannot express "unknown": recordFromVariantMap turns a missing entry into false without
    // complaint.
    bool stopsReceipts = false;
    DateTime signedAt;
    std::optional<QString> inspector;
    // These four checks are set independently, so some may be answered while others are not.
    std::optional<bool> siteLocked;
    std::optional<bool> siteSigns;
    std::optional<bool> siteApart;
    std::optional<bool> siteClear;
    // The four counts are stored side by side and nothing here derives one from another, so
    // whoever fills them must keep them consistent.
    qint64 boxesExpected = 0;
    qint64 boxesFound = 0;
    qint64 boxesExtra = 0;
    qint64 boxesOdd = 0;
    bool stoppedNow = false;
    friend bool operator==(const MagazineInspection &, const MagazineInspection &) = default;
};

template<> struct RecordTraits<MagazineInspection> {
    static constexpr const char *viewName = "magazine_inspections";
    static constexpr const char *tableName = "MagazineInspection";
    // A new member needs an entry here too. Without one it still counts in operator==, but is
    // dropped when the record passes through a variant map.
    static constexpr std::array fields {
        field("id", "id", &MagazineInspection::id),
        field("orgId", "org_id", &MagazineInspection::orgId),
        field("magazineId", "magazine_id", &MagazineInspection::magazineId),
        field("code", "code", &MagazineInspection::code),
        field("reason", "reason", &MagazineInspection::reason),
        field("application", "application", &MagazineInspection::application),
        field("mode", "mode", &MagazineInspection::mode),
        field("verdict", "verdict", &MagazineInspection::verdict),
        field("remarks", "remarks", &MagazineInspection::remarks),
        field("spaceOk", "space_ok", &MagazineInspection::spaceOk),
        field("stopsReceipts", "stops_receipts", &MagazineInspection::stopsReceipts),
        field("signedAt", "signed_at", &MagazineInspection::signedAt),
        field("inspector", "inspector", &MagazineInspection::inspector),
        field("siteLocked", "site_locked", &MagazineInspection::siteLocked),
        field("siteSigns", "site_signs", &MagazineInspection::siteSigns),
        field("siteApart", "site_apart", &MagazineInspection::siteApart),
        field("siteClear", "site_clear", &MagazineInspection::siteClear),
        field("boxesExpected", "boxes_expected", &MagazineInspection::boxesExpected),
        field("boxesFound", "boxes_found", &MagazineInspection::boxesFound),
        field("boxesExtra", "boxes_extra", &MagazineInspection::boxesExtra),
        field("boxesOdd", "boxes_odd", &MagazineInspection::boxesOdd),
        field("stoppedNow", "stopped_now", &MagazineInspection::stoppedNow),
    };
};

using MagazineInspectionAdapter = ModelAdapter<MagazineInspection>;

} // namespace vorda
