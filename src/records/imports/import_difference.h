/*
 * Describes one import difference as a plain value and maps it to named fields. The struct holds
 * the data and compares whole records, the traits pair each mapped member with a camelCase and a
 * snake_case name, and the alias binds the record to ModelAdapter.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct ImportDifference {
    // This member has no entry in the fields array below, yet operator== still compares it.
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString containerId;
    QString productId;
    std::optional<QString> productName;
    QString batch;
    // Both quantities start at 0, so a record that was never filled looks the same as one listed 0
    // and counted 0. The gap is not stored: listed 40 and counted 38 leaves the 2 for the reader
    // to work out.
    qint64 listed = 0;
    qint64 counted = 0;
    QString reason;
    std::optional<QString> note;
    std::optional<QString> photoPath;
    std::optional<DateTime> createdAt;
    std::optional<QString> createdBy;
    // This is optional text, not a flag. A plain condition on it asks whether a value is present,
    // so an empty string still counts as present.
    std::optional<QString> settled;
    std::optional<DateTime> settledAt;
    friend bool operator==(const ImportDifference &, const ImportDifference &) = default;
};

template<> struct RecordTraits<ImportDifference> {
    static constexpr const char *viewName = "import_differences";
    static constexpr const char *tableName = "ImportDifference";
    static constexpr std::array fields {
        field("id", "id", &ImportDifference::id),
        field("orgId", "org_id", &ImportDifference::orgId),
        field("containerId", "container_id", &ImportDifference::containerId),
        field("productId", "product_id", &ImportDifference::productId),
        field("productName", "product_name", &ImportDifference::productName),
        field("batch", "batch", &ImportDifference::batch),
        field("listed", "listed", &ImportDifference::listed),
        field("counted", "counted", &ImportDifference::counted),
        field("reason", "reason", &ImportDifference::reason),
        field("note", "note", &ImportDifference::note),
        field("photoPath", "photo_path", &ImportDifference::photoPath),
        field("createdAt", "created_at", &ImportDifference::createdAt),
        field("createdBy", "created_by", &ImportDifference::createdBy),
        field("settled", "settled", &ImportDifference::settled),
        field("settledAt", "settled_at", &ImportDifference::settledAt),
    };
};

using ImportDifferenceAdapter = ModelAdapter<ImportDifference>;

} // namespace vorda
