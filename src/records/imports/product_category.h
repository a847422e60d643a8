/*
 * Carries product categories between the server view and the local table, with the member types
 * deciding which columns may be empty.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct ProductCategory {
    std::optional<qint64> primaryKey;
    QString id;
    std::optional<QString> orgId;
    std::optional<QString> parentId;
    std::optional<QString> code;
    QString name;
    // The zero only gives a new record a defined start; depth is required, so both fromCells and
    // fromLocalRow overwrite it.
    qint64 depth = 0;
    qint64 position = 0;
    // Has three states: an empty value is stored as null and stays distinct from false.
    std::optional<bool> explosiveDefault;
    friend bool operator==(const ProductCategory &, const ProductCategory &) = default;
};

template<> struct RecordTraits<ProductCategory> {
    static constexpr const char *viewName = "product_categories";
    static constexpr const char *tableName = "ProductCategory";
    // id must stay first, or the static_assert in ModelAdapter stops the build.
    static constexpr std::array fields {
        field("id", "id", &ProductCategory::id),
        field("orgId", "org_id", &ProductCategory::orgId),
        field("parentId", "parent_id", &ProductCategory::parentId),
        field("code", "code", &ProductCategory::code),
        field("name", "name", &ProductCategory::name),
        field("depth", "depth", &ProductCategory::depth),
        field("position", "position", &ProductCategory::position),
        field("explosiveDefault", "explosive_default", &ProductCategory::explosiveDefault),
    };
};

using ProductCategoryAdapter = ModelAdapter<ProductCategory>;

} // namespace vorda
