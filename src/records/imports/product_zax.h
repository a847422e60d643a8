/*
 * Pairs the ProductZax record with its column table so that ModelAdapter can convert it between
 * server JSON and local rows.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct ProductZax {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    std::optional<QString> unNumber;
    // The member type sets the field's kind: qint64 makes ready a whole number, whereas hasZax is
    // a truth value.
    qint64 ready = 0;
    qint64 photos = 0;
    std::optional<QString> zaxNumber;
    // Read from its own column, not worked out from zaxNumber, so code that changes one must keep
    // the other in step itself.
    bool hasZax = false;
    friend bool operator==(const ProductZax &, const ProductZax &) = default;
};

template<> struct RecordTraits<ProductZax> {
    static constexpr const char *viewName = "product_zax";
    static constexpr const char *tableName = "ProductZax";
    static constexpr std::array fields {
        field("id", "id", &ProductZax::id),
        field("orgId", "org_id", &ProductZax::orgId),
        field("unNumber", "un_number", &ProductZax::unNumber),
        field("ready", "ready", &ProductZax::ready),
        field("photos", "photos", &ProductZax::photos),
        field("zaxNumber", "zax_number", &ProductZax::zaxNumber),
        field("hasZax", "has_zax", &ProductZax::hasZax),
    };
};

using ProductZaxAdapter = ModelAdapter<ProductZax>;

} // namespace vorda
