/*
 * Declares the record of one line of a shipment's delivery note, with the names and field table
 * its adapter is built from.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct DeliveryNoteLine {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString shipmentId;
    qint64 lineNo = 0;
    QString productId;
    std::optional<QString> productName;
    // Empty means no case size is known, which differs from 0; units below is a plain count that
    // starts at 0.
    std::optional<qint64> unitsPerCase;
    std::optional<QString> makerText;
    qint64 units = 0;
    std::optional<DateTime> createdAt;
    friend bool operator==(const DeliveryNoteLine &, const DeliveryNoteLine &) = default;
};

template<> struct RecordTraits<DeliveryNoteLine> {
    static constexpr const char *viewName = "delivery_note_lines";
    static constexpr const char *tableName = "DeliveryNoteLine";
    // Several members share a type, so an entry whose member pointer is swapped, say shipmentId
    // with productId, still compiles and would cross the two values. Keep both names and the
    // pointer of each entry in step.
    static constexpr std::array fields {
        field("id", "id", &DeliveryNoteLine::id),
        field("orgId", "org_id", &DeliveryNoteLine::orgId),
        field("shipmentId", "shipment_id", &DeliveryNoteLine::shipmentId),
        field("lineNo", "line_no", &DeliveryNoteLine::lineNo),
        field("productId", "product_id", &DeliveryNoteLine::productId),
        field("productName", "product_name", &DeliveryNoteLine::productName),
        field("unitsPerCase", "units_per_case", &DeliveryNoteLine::unitsPerCase),
        field("makerText", "maker_text", &DeliveryNoteLine::makerText),
        field("units", "units", &DeliveryNoteLine::units),
        field("createdAt", "created_at", &DeliveryNoteLine::createdAt),
    };
};

using DeliveryNoteLineAdapter = ModelAdapter<DeliveryNoteLine>;

} // namespace vorda
