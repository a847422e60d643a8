/*
 * Declares the record of the counted quantity of one product batch in a container, with the names
 * and field table its adapter is built from.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct ImportCount {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString containerId;
    QString productId;
    std::optional<QString> productName;
    QString batch;
    std::optional<DateTime> madeOn;
    std::optional<DateTime> expiresOn;
    // Plain here though optional in DeliveryNoteLine, so an unset case size shows as 0; code that
    // divides by it must check for that first.
    qint64 unitsPerCase = 0;
    qint64 cases = 0;
    qint64 loose = 0;
    // Held as its own value, not derived from unitsPerCase, cases and loose: raising cases from 3
    // to 4 leaves units unchanged, so a writer must set both.
    qint64 units = 0;
    std::optional<QString> lotId;
    std::optional<DateTime> createdAt;
    friend bool operator==(const ImportCount &, const ImportCount &) = default;
};

template<> struct RecordTraits<ImportCount> {
    static constexpr const char *viewName = "import_counts";
    static constexpr const char *tableName = "ImportCount";
    // Leaves out primaryKey, so code that walks this table does not meet it and has to handle it
    // separately.
    static constexpr std::array fields {
        field("id", "id", &ImportCount::id),
        field("orgId", "org_id", &ImportCount::orgId),
        field("containerId", "container_id", &ImportCount::containerId),
        field("productId", "product_id", &ImportCount::productId),
        field("productName", "product_name", &ImportCount::productName),
        field("batch", "batch", &ImportCount::batch),
        field("madeOn", "made_on", &ImportCount::madeOn),
        field("expiresOn", "expires_on", &ImportCount::expiresOn),
        field("unitsPerCase", "units_per_case", &ImportCount::unitsPerCase),
        field("cases", "cases", &ImportCount::cases),
        field("loose", "loose", &ImportCount::loose),
        field("units", "units", &ImportCount::units),
        field("lotId", "lot_id", &ImportCount::lotId),
        field("createdAt", "created_at", &ImportCount::createdAt),
    };
};

using ImportCountAdapter = ModelAdapter<ImportCount>;

} // namespace vorda
