/*
 * Models one stock lot, a batch of a product, with its field table and adapter type. The table is
 * what links the camel-case members to the snake_case columns, as with madeOn and made_on.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct StockLot {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString productId;
    QString batch;
    std::optional<DateTime> madeOn;
    // A lot may have no expiry, so test this before comparing dates. With std::optional's own
    // ordering an empty value sorts before each real date.
    std::optional<DateTime> expiresOn;
    std::optional<QString> firstContainerId;
    std::optional<DateTime> createdAt;
    friend bool operator==(const StockLot &, const StockLot &) = default;
};

template<> struct RecordTraits<StockLot> {
    static constexpr const char *viewName = "stock_lots";
    static constexpr const char *tableName = "StockLot";
    static constexpr std::array fields {
        field("id", "id", &StockLot::id),
        field("orgId", "org_id", &StockLot::orgId),
        field("productId", "product_id", &StockLot::productId),
        field("batch", "batch", &StockLot::batch),
        field("madeOn", "made_on", &StockLot::madeOn),
        field("expiresOn", "expires_on", &StockLot::expiresOn),
        field("firstContainerId", "first_container_id", &StockLot::firstContainerId),
        field("createdAt", "created_at", &StockLot::createdAt),
    };
};

using StockLotAdapter = ModelAdapter<StockLot>;

} // namespace vorda
