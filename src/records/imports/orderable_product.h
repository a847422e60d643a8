/*
 * Offers a product for ordering, with its supplier, name and case size, and maps it for
 * ModelAdapter.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct OrderableProduct {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    std::optional<QString> supplier;
    // The name may be missing, so a list that shows or sorts by it needs a fallback.
    std::optional<QString> name;
    // Empty means the case size is not held. Check it before multiplying: 3 cases of 25 give 75
    // units, but with no case size there is no unit total to show.
    std::optional<qint64> perCase;
    friend bool operator==(const OrderableProduct &, const OrderableProduct &) = default;
};

template<> struct RecordTraits<OrderableProduct> {
    static constexpr const char *viewName = "orderable_products";
    static constexpr const char *tableName = "OrderableProduct";
    static constexpr std::array fields {
        field("id", "id", &OrderableProduct::id),
        field("orgId", "org_id", &OrderableProduct::orgId),
        field("supplier", "supplier", &OrderableProduct::supplier),
        field("name", "name", &OrderableProduct::name),
        field("perCase", "per_case", &OrderableProduct::perCase),
    };
};

using OrderableProductAdapter = ModelAdapter<OrderableProduct>;

} // namespace vorda
