/*
 * Records how many units a case of a product holds over a period, and maps that to the server view
 * and local table.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct ProductPackSize {
    std::optional<qint64> primaryKey;
    QString id;
    QString productId;
    QString orgId;
    // A record built in code holds 0 until this is set, so check it before dividing by it.
    qint64 unitsPerCase = 0;
    DateTime startDt;
    // Can be empty while startDt cannot, so code that compares periods must handle a missing end.
    std::optional<DateTime> endDt;
    friend bool operator==(const ProductPackSize &, const ProductPackSize &) = default;
};

template<> struct RecordTraits<ProductPackSize> {
    static constexpr const char *viewName = "product_pack_sizes";
    static constexpr const char *tableName = "ProductPackSize";
    static constexpr std::array fields {
        field("id", "id", &ProductPackSize::id),
        field("productId", "product_id", &ProductPackSize::productId),
        field("orgId", "org_id", &ProductPackSize::orgId),
        field("unitsPerCase", "units_per_case", &ProductPackSize::unitsPerCase),
        field("startDt", "start_dt", &ProductPackSize::startDt),
        field("endDt", "end_dt", &ProductPackSize::endDt),
    };
};

using ProductPackSizeAdapter = ModelAdapter<ProductPackSize>;

} // namespace vorda
