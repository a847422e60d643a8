/*
 * Describes one lot within an inspection, with its expected, found and extra counts. The
 * inspection and lot are referred to by string id only, so this record neither owns nor keeps
 * alive the records it names. The traits list the members for the adapter.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct QelInspectionLot {
    std::optional<qint64> primaryKey;
    QString id;
    QString inspectionId;
    QString lotId;
    QString productId;
    // Optional although the product id is required, so a display has to allow for an id without a
    // name.
    std::optional<QString> productName;
    QString batch;
    std::optional<DateTime> expiresOn;
    qint64 expected = 0;
    // Held apart from the counts. With sampled false and found 0, the zero may simply be the
    // default, so read the two together before treating it as a shortage.
    bool sampled = false;
    qint64 found = 0;
    // Not derived from the other two: with expected 10 and found 12, extra stays at whatever was
    // stored.
    qint64 extra = 0;
    friend bool operator==(const QelInspectionLot &, const QelInspectionLot &) = default;
};

template<> struct RecordTraits<QelInspectionLot> {
    static constexpr const char *viewName = "qel_inspection_lots";
    static constexpr const char *tableName = "QelInspectionLot";
    static constexpr std::array fields {
        field("id", "id", &QelInspectionLot::id),
        field("inspectionId", "inspection_id", &QelInspectionLot::inspectionId),
        field("lotId", "lot_id", &QelInspectionLot::lotId),
        field("productId", "product_id", &QelInspectionLot::productId),
        field("productName", "product_name", &QelInspectionLot::productName),
        field("batch", "batch", &QelInspectionLot::batch),
        field("expiresOn", "expires_on", &QelInspectionLot::expiresOn),
        field("expected", "expected", &QelInspectionLot::expected),
        field("sampled", "sampled", &QelInspectionLot::sampled),
        field("found", "found", &QelInspectionLot::found),
        field("extra", "extra", &QelInspectionLot::extra),
    };
};

using QelInspectionLotAdapter = ModelAdapter<QelInspectionLot>;

} // namespace vorda
