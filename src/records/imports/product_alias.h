/*
 * Maps rows of the product_aliases view to ProductAlias records and on to local rows, through the
 * field table that ModelAdapter reads.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct ProductAlias {
    std::optional<qint64> primaryKey;
    QString id;
    QString productId;
    QString orgId;
    QString text;
    QString usage;
    // When empty, toLocalRow still appends the column, with a null value, so the row keeps its
    // full width.
    std::optional<QString> sourcePartyId;
    std::optional<QString> sourceName;
    // Compares primaryKey too, so a record fresh from the server differs from the same one read
    // back with its _local_id.
    friend bool operator==(const ProductAlias &, const ProductAlias &) = default;
};

template<> struct RecordTraits<ProductAlias> {
    static constexpr const char *viewName = "product_aliases";
    static constexpr const char *tableName = "ProductAlias";
    static constexpr std::array fields {
        field("id", "id", &ProductAlias::id),
        field("productId", "product_id", &ProductAlias::productId),
        field("orgId", "org_id", &ProductAlias::orgId),
        field("text", "text", &ProductAlias::text),
        field("usage", "usage", &ProductAlias::usage),
        field("sourcePartyId", "source_party_id", &ProductAlias::sourcePartyId),
        field("sourceName", "source_name", &ProductAlias::sourceName),
    };
};

using ProductAliasAdapter = ModelAdapter<ProductAlias>;

} // namespace vorda
