/*
 * Holds one row of the count_recount_lines view, naming a product and batch within one round of a
 * count, but no quantities. RecordTraits<CountRecountLine> maps it to columns for ModelAdapter.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct CountRecountLine {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString countId;
    qint64 round = 0;
    QString productId;
    // The batch appears only as this key; CountReviewLine has a member of the same name and a
    // separate batch text beside it.
    QString batchKey;
    // Optional while productId is not, so display code needs a fallback when no name is present.
    std::optional<QString> productName;
    friend bool operator==(const CountRecountLine &, const CountRecountLine &) = default;
};

template<> struct RecordTraits<CountRecountLine> {
    static constexpr const char *viewName = "count_recount_lines";
    static constexpr const char *tableName = "CountRecountLine";
    static constexpr std::array fields {
        field("id", "id", &CountRecountLine::id),
        field("orgId", "org_id", &CountRecountLine::orgId),
        field("countId", "count_id", &CountRecountLine::countId),
        field("round", "round", &CountRecountLine::round),
        field("productId", "product_id", &CountRecountLine::productId),
        field("batchKey", "batch_key", &CountRecountLine::batchKey),
        field("productName", "product_name", &CountRecountLine::productName),
    };
};

using CountRecountLineAdapter = ModelAdapter<CountRecountLine>;

} // namespace vorda
