/*
 * Records a single scan made during an inspection: the code, its outcome and the time, with the
 * column mapping for the adapter.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct QelInspectionScan {
    std::optional<qint64> primaryKey;
    QString id;
    QString inspectionId;
    QString code;
    // May be empty, whereas the lot id in QelInspectionLot is required. Matching scans to lots
    // therefore needs a branch for a scan without a lot.
    std::optional<QString> lotId;
    // Plain text with no enum behind it, so comparisons depend on exact spelling and case.
    QString result;
    DateTime scannedAt;
    friend bool operator==(const QelInspectionScan &, const QelInspectionScan &) = default;
};

template<> struct RecordTraits<QelInspectionScan> {
    static constexpr const char *viewName = "qel_inspection_scans";
    static constexpr const char *tableName = "QelInspectionScan";
    static constexpr std::array fields {
        field("id", "id", &QelInspectionScan::id),
        field("inspectionId", "inspection_id", &QelInspectionScan::inspectionId),
        field("code", "code", &QelInspectionScan::code),
        field("lotId", "lot_id", &QelInspectionScan::lotId),
        field("result", "result", &QelInspectionScan::result),
        field("scannedAt", "scanned_at", &QelInspectionScan::scannedAt),
    };
};

using QelInspectionScanAdapter = ModelAdapter<QelInspectionScan>;

} // namespace vorda
