/*
 * Models the stock of one lot in a magazine, split by bucket, together with its column table and
 * adapter type. The figures are plain stored members: the struct does not work one out from
 * another, so code that changes a count must also set those that depend on it.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct StockOnHand {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString magazineId;
    QString productId;
    std::optional<QString> productName;
    QString lotId;
    QString batch;
    std::optional<DateTime> expiresOn;
    QString bucket;
    // These counts start at zero and are not optional, so a row whose figures were not filled in
    // looks the same as one with no stock.
    qint64 fullCases = 0;
    qint64 openedCases = 0;
    qint64 loose = 0;
    qint64 units = 0;
    // Starts at 0, so code that divides units by it must rule out zero first.
    qint64 unitsPerCase = 0;
    std::optional<DateTime> since;
    friend bool operator==(const StockOnHand &, const StockOnHand &) = default;
};

template<> struct RecordTraits<StockOnHand> {
    static constexpr const char *viewName = "stock_on_hand";
    static constexpr const char *tableName = "StockOnHand";
    static constexpr std::array fields {
        field("id", "id", &StockOnHand::id),
        field("orgId", "org_id", &StockOnHand::orgId),
        field("magazineId", "magazine_id", &StockOnHand::magazineId),
        field("productId", "product_id", &StockOnHand::productId),
        field("productName", "product_name", &StockOnHand::productName),
        field("lotId", "lot_id", &StockOnHand::lotId),
        field("batch", "batch", &StockOnHand::batch),
        field("expiresOn", "expires_on", &StockOnHand::expiresOn),
        field("bucket", "bucket", &StockOnHand::bucket),
        field("fullCases", "full_cases", &StockOnHand::fullCases),
        field("openedCases", "opened_cases", &StockOnHand::openedCases),
        field("loose", "loose", &StockOnHand::loose),
        field("units", "units", &StockOnHand::units),
        field("unitsPerCase", "units_per_case", &StockOnHand::unitsPerCase),
        field("since", "since", &StockOnHand::since),
    };
};

using StockOnHandAdapter = ModelAdapter<StockOnHand>;

} // namespace vorda
