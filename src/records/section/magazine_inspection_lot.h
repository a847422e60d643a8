/*
 * Breaks an inspection down by product batch, with expected, found and extra counts for each lot.
 * inspectionId holds the reference to the inspection as plain text; no type here enforces that it
 * exists.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct MagazineInspectionLot {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString inspectionId;
    // Can be unset, while batch is always present as a string, so batch is the steadier label for
    // a lot.
    std::optional<QString> productName;
    QString batch;
    qint64 expected = 0;
    // Starts as false with found at 0, so a found of 0 alone does not tell whether the lot was
    // sampled.
    bool sampled = false;
    qint64 found = 0;
    qint64 extra = 0;
    friend bool operator==(const MagazineInspectionLot &, const MagazineInspectionLot &) = default;
};

template<> struct RecordTraits<MagazineInspectionLot> {
    static constexpr const char *viewName = "magazine_inspection_lots";
    static constexpr const char *tableName = "MagazineInspectionLot";
    static constexpr std::array fields {
        field("id", "id", &MagazineInspectionLot::id),
        field("orgId", "org_id", &MagazineInspectionLot::orgId),
        field("inspectionId", "inspection_id", &MagazineInspectionLot::inspectionId),
        field("productName", "product_name", &MagazineInspectionLot::productName),
        field("batch", "batch", &MagazineInspectionLot::batch),
        field("expected", "expected", &MagazineInspectionLot::expected),
        field("sampled", "sampled", &MagazineInspectionLot::sampled),
        field("found", "found", &MagazineInspectionLot::found),
        field("extra", "extra", &MagazineInspectionLot::extra),
    };
};

using MagazineInspectionLotAdapter = ModelAdapter<MagazineInspectionLot>;

} // namespace vorda
