/*
 * Ties a plain record to the field table that ModelAdapter walks to turn server JSON into the
 * record, the record into a local row, and a stored row back into the record.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct PermitApplicationLine {
    // Stays empty after fromServerJson; fromLocalRow fills it from _local_id, which is why the
    // field table has no entry for it.
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString applicationId;
    QString productId;
    std::optional<QString> productName;
    qint64 cases = 0;
    std::optional<QString> unNumber;
    bool hasZax = false;
    friend bool operator==(const PermitApplicationLine &, const PermitApplicationLine &) = default;
};

template<> struct RecordTraits<PermitApplicationLine> {
    static constexpr const char *viewName = "permit_application_lines";
    static constexpr const char *tableName = "PermitApplicationLine";
    // Position matters for lookup speed: cases has index 5, so fromLocalRow first tries row
    // position 6, one past _local_id.
    static constexpr std::array fields {
        field("id", "id", &PermitApplicationLine::id),
        field("orgId", "org_id", &PermitApplicationLine::orgId),
        field("applicationId", "application_id", &PermitApplicationLine::applicationId),
        field("productId", "product_id", &PermitApplicationLine::productId),
        field("productName", "product_name", &PermitApplicationLine::productName),
        field("cases", "cases", &PermitApplicationLine::cases),
        field("unNumber", "un_number", &PermitApplicationLine::unNumber),
        field("hasZax", "has_zax", &PermitApplicationLine::hasZax),
    };
};

using PermitApplicationLineAdapter = ModelAdapter<PermitApplicationLine>;

} // namespace vorda
