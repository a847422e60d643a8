/*
 * Holds one row of the case_scans view as a plain struct, mapped to columns by
 * RecordTraits<CaseScan> for use with ModelAdapter. The code, the act and the time it happened
 * have no absent state, while the ids, the case number and the problem text may be missing, so
 * readers must check those before use.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct CaseScan {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString code;
    QString act;
    std::optional<QString> actId;
    std::optional<QString> expectedContainer;
    std::optional<QString> device;
    DateTime happenedAt;
    // Two empty optionals compare equal, so a plain == with expectedContainer also succeeds when
    // both are missing; check that they are present before calling it a match.
    std::optional<QString> containerId;
    std::optional<QString> countedLineId;
    // Empty and 0 are different values, so a missing number should not be written as 0.
    std::optional<qint64> caseNo;
    std::optional<QString> problem;
    std::optional<QString> scannedByName;
    std::optional<DateTime> recordedAt;
    friend bool operator==(const CaseScan &, const CaseScan &) = default;
};

template<> struct RecordTraits<CaseScan> {
    static constexpr const char *viewName = "case_scans";
    static constexpr const char *tableName = "CaseScan";
    static constexpr std::array fields {
        field("id", "id", &CaseScan::id),
        field("orgId", "org_id", &CaseScan::orgId),
        field("code", "code", &CaseScan::code),
        field("act", "act", &CaseScan::act),
        field("actId", "act_id", &CaseScan::actId),
        field("expectedContainer", "expected_container", &CaseScan::expectedContainer),
        field("device", "device", &CaseScan::device),
        field("happenedAt", "happened_at", &CaseScan::happenedAt),
        field("containerId", "container_id", &CaseScan::containerId),
        field("countedLineId", "counted_line_id", &CaseScan::countedLineId),
        field("caseNo", "case_no", &CaseScan::caseNo),
        field("problem", "problem", &CaseScan::problem),
        field("scannedByName", "scanned_by_name", &CaseScan::scannedByName),
        field("recordedAt", "recorded_at", &CaseScan::recordedAt),
    };
};

using CaseScanAdapter = ModelAdapter<CaseScan>;

} // namespace vorda
