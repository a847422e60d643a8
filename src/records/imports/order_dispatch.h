/*
 * Follows one dispatch for an order from sending to receipt, with its load, vehicle and people,
 * and maps it for ModelAdapter. The sending time is a plain value and the receipt members are
 * optional, so the same record serves before and after the goods are received.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct OrderDispatch {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString orderId;
    QString note;
    QString fromMagazineId;
    // This text may be absent while fromMagazineId is a plain member, so match on the id and use
    // the text for display with a fallback.
    std::optional<QString> fromMagazine;
    qint64 cases = 0;
    // Permit, vehicle and seal are plain strings, so an empty one is the sole way to show a
    // missing value. Qt treats null and empty strings as equal, so operator== does not tell those
    // two apart.
    QString permit;
    QString vehicleReg;
    std::optional<QString> transporter;
    QString seal;
    std::optional<QString> masterName;
    std::optional<QString> driverName;
    std::optional<QString> what;
    // Starts as false, so an unset value cannot be told from a real no.
    bool expectedThere = false;
    DateTime sentAt;
    // Presence marks a recorded receipt time. The name and the remark below are separate
    // optionals, so code that shows a receipt has to check each one before reading it.
    std::optional<DateTime> receivedAt;
    std::optional<QString> receivedByName;
    std::optional<QString> receiptSaid;
    friend bool operator==(const OrderDispatch &, const OrderDispatch &) = default;
};

template<> struct RecordTraits<OrderDispatch> {
    static constexpr const char *viewName = "order_dispatches";
    static constexpr const char *tableName = "OrderDispatch";
    static constexpr std::array fields {
        field("id", "id", &OrderDispatch::id),
        field("orgId", "org_id", &OrderDispatch::orgId),
        field("orderId", "order_id", &OrderDispatch::orderId),
        field("note", "note", &OrderDispatch::note),
        field("fromMagazineId", "from_magazine_id", &OrderDispatch::fromMagazineId),
        field("fromMagazine", "from_magazine", &OrderDispatch::fromMagazine),
        field("cases", "cases", &OrderDispatch::cases),
        field("permit", "permit", &OrderDispatch::permit),
        field("vehicleReg", "vehicle_reg", &OrderDispatch::vehicleReg),
        field("transporter", "transporter", &OrderDispatch::transporter),
        field("seal", "seal", &OrderDispatch::seal),
        field("masterName", "master_name", &OrderDispatch::masterName),
        field("driverName", "driver_name", &OrderDispatch::driverName),
        field("what", "what", &OrderDispatch::what),
        field("expectedThere", "expected_there", &OrderDispatch::expectedThere),
        field("sentAt", "sent_at", &OrderDispatch::sentAt),
        field("receivedAt", "received_at", &OrderDispatch::receivedAt),
        field("receivedByName", "received_by_name", &OrderDispatch::receivedByName),
        field("receiptSaid", "receipt_said", &OrderDispatch::receiptSaid),
    };
};

using OrderDispatchAdapter = ModelAdapter<OrderDispatch>;

} // namespace vorda
