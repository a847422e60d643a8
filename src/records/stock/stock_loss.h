/*
 * Models one stock loss and lists, in RecordTraits, which column each member goes with. The struct
 * has no behaviour beyond equality; reading and writing by column rests on the field table that
 * goes with it.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct StockLoss {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    // Empty when the loss names no container. An optional that holds an empty string is a
    // different value from an empty optional, and equality tells them apart.
    std::optional<QString> containerId;
    QString productId;
    std::optional<QString> productName;
    QString batch;
    qint64 units = 0;
    DateTime discoveredAt;
    // This member and the two after it are separate optionals. Nothing in the struct ties them, so
    // one can be set while the others are empty.
    std::optional<QString> peboCaseNo;
    std::optional<QString> policeStation;
    std::optional<DateTime> reportedOn;
    friend bool operator==(const StockLoss &, const StockLoss &) = default;
};

template<> struct RecordTraits<StockLoss> {
    static constexpr const char *viewName = "stock_losses";
    static constexpr const char *tableName = "StockLoss";
    static constexpr std::array fields {
        field("id", "id", &StockLoss::id),
        field("orgId", "org_id", &StockLoss::orgId),
        field("containerId", "container_id", &StockLoss::containerId),
        field("productId", "product_id", &StockLoss::productId),
        field("productName", "product_name", &StockLoss::productName),
        field("batch", "batch", &StockLoss::batch),
        field("units", "units", &StockLoss::units),
        field("discoveredAt", "discovered_at", &StockLoss::discoveredAt),
        field("peboCaseNo", "pebo_case_no", &StockLoss::peboCaseNo),
        field("policeStation", "police_station", &StockLoss::policeStation),
        field("reportedOn", "reported_on", &StockLoss::reportedOn),
    };
};

using StockLossAdapter = ModelAdapter<StockLoss>;

} // namespace vorda
