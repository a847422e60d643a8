/*
 * Describes one print run of labels for a counted line, with its serial range, and maps the run to
 * named fields. A reprint is a record of its own that can refer to another through reprintOf.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct LabelPrint {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString countedLineId;
    QString containerId;
    QString productId;
    QString batch;
    // The range and the number of labels are stored separately. Setting serials 101 and 150 leaves
    // labels at 0 until it is written too, and nothing here stops lastSerial from being below
    // firstSerial.
    qint64 firstSerial = 0;
    qint64 lastSerial = 0;
    qint64 labels = 0;
    qint64 firstCase = 0;
    QString stock;
    // An empty optional says there is no reference. An empty string would still count as present,
    // so it should not stand in for a first print.
    std::optional<QString> reprintOf;
    std::optional<DateTime> createdAt;
    std::optional<QString> createdBy;
    // The prefix is kept apart from the serials, which are integers and so hold no leading zeros:
    // 0042 is stored as 42. Any padding has to be added when the label text is built.
    std::optional<QString> labelPrefix;
    friend bool operator==(const LabelPrint &, const LabelPrint &) = default;
};

template<> struct RecordTraits<LabelPrint> {
    static constexpr const char *viewName = "label_prints";
    static constexpr const char *tableName = "LabelPrint";
    static constexpr std::array fields {
        field("id", "id", &LabelPrint::id),
        field("orgId", "org_id", &LabelPrint::orgId),
        field("countedLineId", "counted_line_id", &LabelPrint::countedLineId),
        field("containerId", "container_id", &LabelPrint::containerId),
        field("productId", "product_id", &LabelPrint::productId),
        field("batch", "batch", &LabelPrint::batch),
        field("firstSerial", "first_serial", &LabelPrint::firstSerial),
        field("lastSerial", "last_serial", &LabelPrint::lastSerial),
        field("labels", "labels", &LabelPrint::labels),
        field("firstCase", "first_case", &LabelPrint::firstCase),
        field("stock", "stock", &LabelPrint::stock),
        field("reprintOf", "reprint_of", &LabelPrint::reprintOf),
        field("createdAt", "created_at", &LabelPrint::createdAt),
        field("createdBy", "created_by", &LabelPrint::createdBy),
        field("labelPrefix", "label_prefix", &LabelPrint::labelPrefix),
    };
};

using LabelPrintAdapter = ModelAdapter<LabelPrint>;

} // namespace vorda
