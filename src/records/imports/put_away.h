/*
 * Represents goods of one product and batch being put from a container into a magazine, and gives
 * ModelAdapter the table for converting such records.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct PutAway {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString containerId;
    QString magazineId;
    QString productId;
    QString batch;
    // cases and loose are separate required counts; no conversion between them takes place here.
    qint64 cases = 0;
    qint64 loose = 0;
    std::optional<QString> device;
    DateTime happenedAt;
    std::optional<QString> problem;
    // An empty entry number is written as null, so it stays distinguishable from a stored 0.
    std::optional<qint64> entryNo;
    std::optional<QString> putByName;
    friend bool operator==(const PutAway &, const PutAway &) = default;
};

template<> struct RecordTraits<PutAway> {
    static constexpr const char *viewName = "put_aways";
    // Besides naming the local table, this goes into the FieldWhere handed to the field rules
    // along with the column name.
    static constexpr const char *tableName = "PutAway";
    // happenedAt has index 9, so fromLocalRow looks for it at row position 10 before searching by
    // name.
    static constexpr std::array fields {
        field("id", "id", &PutAway::id),
        field("orgId", "org_id", &PutAway::orgId),
        field("containerId", "container_id", &PutAway::containerId),
        field("magazineId", "magazine_id", &PutAway::magazineId),
        field("productId", "product_id", &PutAway::productId),
        field("batch", "batch", &PutAway::batch),
        field("cases", "cases", &PutAway::cases),
        field("loose", "loose", &PutAway::loose),
        field("device", "device", &PutAway::device),
        field("happenedAt", "happened_at", &PutAway::happenedAt),
        field("problem", "problem", &PutAway::problem),
        field("entryNo", "entry_no", &PutAway::entryNo),
        field("putByName", "put_by_name", &PutAway::putByName),
    };
};

using PutAwayAdapter = ModelAdapter<PutAway>;

} // namespace vorda
