/*
 * Gathers one inspection into a flat record: its identifiers, display texts, site answers,
 * verdict, rule results and box counts. The traits map these members to column names, and the
 * adapter alias ties the two together. Values that look related, such as the counts or the signing
 * details, are stored side by side with no check between them. Code that changes one of them has
 * to keep the rest consistent itself.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct QelInspection {
    std::optional<qint64> primaryKey;
    QString id;
    QString code;
    // A number held next to the textual code; neither is computed from the other here. The 0 is
    // only the default of an unfilled record.
    qint64 no = 0;
    QString orgId;
    std::optional<QString> company;
    QString magazineId;
    QString magazine;
    std::optional<QString> site;
    QString reason;
    // The application id and its text are separate optionals, so one may be present without the
    // other.
    std::optional<QString> applicationId;
    std::optional<QString> application;
    std::optional<QString> what;
    QString mode;
    QString state;
    DateTime startedAt;
    std::optional<QString> startedByName;
    // This and the next four members have three states: absent, false and true. Writing if
    // (r.mine) tests only for presence, so a stored false passes that test. Use r.mine == true,
    // which is false for both an absent value and a stored false.
    std::optional<bool> mine;
    std::optional<bool> siteLocked;
    std::optional<bool> siteSigns;
    std::optional<bool> siteApart;
    std::optional<bool> siteClear;
    std::optional<QString> verdict;
    // Also three-state, so an absent answer must not be shown as a failed one. value_or(false)
    // would merge the two.
    std::optional<bool> spaceOk;
    std::optional<QString> remarks;
    // Unlike the site answers, these two flags always hold a value, and false is also what an
    // unfilled record shows.
    bool stopsReceipts = false;
    bool stopDefault = false;
    // Signing time and signer name are separate optionals; a reader that needs both has to test
    // both.
    std::optional<DateTime> signedAt;
    std::optional<QString> signedByName;
    bool ruleLinesOk = false;
    std::optional<QString> ruleExpired;
    std::optional<QString> ruleMaster;
    std::optional<DateTime> ruleLastCount;
    // The five counts are signed and independent. Expected 40, found 38 and extra 3 is accepted as
    // it stands; no total is computed or enforced here. The zeros keep a fresh record from holding
    // indeterminate numbers.
    qint64 boxesExpected = 0;
    qint64 boxesFound = 0;
    qint64 boxesExtra = 0;
    qint64 boxesElsewhere = 0;
    qint64 boxesUnknown = 0;
    friend bool operator==(const QelInspection &, const QelInspection &) = default;
};

template<> struct RecordTraits<QelInspection> {
    static constexpr const char *viewName = "qel_inspections";
    static constexpr const char *tableName = "QelInspection";
    // The array type is deduced from its elements, so field() must return one common type for
    // strings, optionals, bools and integers alike. An entry whose result had another type would
    // stop this from compiling.
    static constexpr std::array fields {
        field("id", "id", &QelInspection::id),
        field("code", "code", &QelInspection::code),
        field("no", "no", &QelInspection::no),
        field("orgId", "org_id", &QelInspection::orgId),
        field("company", "company", &QelInspection::company),
        field("magazineId", "magazine_id", &QelInspection::magazineId),
        field("magazine", "magazine", &QelInspection::magazine),
        field("site", "site", &QelInspection::site),
        field("reason", "reason", &QelInspection::reason),
        field("applicationId", "application_id", &QelInspection::applicationId),
        field("application", "application", &QelInspection::application),
        field("what", "what", &QelInspection::what),
        field("mode", "mode", &QelInspection::mode),
        field("state", "state", &QelInspection::state),
        field("startedAt", "started_at", &QelInspection::startedAt),
        field("startedByName", "started_by_name", &QelInspection::startedByName),
        field("mine", "mine", &QelInspection::mine),
        field("siteLocked", "site_locked", &QelInspection::siteLocked),
        field("siteSigns", "site_signs", &QelInspection::siteSigns),
        field("siteApart", "site_apart", &QelInspection::siteApart),
        field("siteClear", "site_clear", &QelInspection::siteClear),
        field("verdict", "verdict", &QelInspection::verdict),
        field("spaceOk", "space_ok", &QelInspection::spaceOk),
        field("remarks", "remarks", &QelInspection::remarks),
        field("stopsReceipts", "stops_receipts", &QelInspection::stopsReceipts),
        field("stopDefault", "stop_default", &QelInspection::stopDefault),
        field("signedAt", "signed_at", &QelInspection::signedAt),
        field("signedByName", "signed_by_name", &QelInspection::signedByName),
        field("ruleLinesOk", "rule_lines_ok", &QelInspection::ruleLinesOk),
        field("ruleExpired", "rule_expired", &QelInspection::ruleExpired),
        field("ruleMaster", "rule_master", &QelInspection::ruleMaster),
        field("ruleLastCount", "rule_last_count", &QelInspection::ruleLastCount),
        field("boxesExpected", "boxes_expected", &QelInspection::boxesExpected),
        field("boxesFound", "boxes_found", &QelInspection::boxesFound),
        field("boxesExtra", "boxes_extra", &QelInspection::boxesExtra),
        field("boxesElsewhere", "boxes_elsewhere", &QelInspection::boxesElsewhere),
        field("boxesUnknown", "boxes_unknown", &QelInspection::boxesUnknown),
    };
};

using QelInspectionAdapter = ModelAdapter<QelInspection>;

} // namespace vorda
