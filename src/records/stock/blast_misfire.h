/*
 * Holds one row of the blast_misfires view as a plain struct, joined to its blast by blastId
 * alone, with RecordTraits<BlastMisfire> listing the columns for ModelAdapter.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct BlastMisfire {
    // Not in fields, so working through the column list neither fills nor reads it.
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString blastId;
    QString hole;
    QString treatment;
    DateTime createdAt;
    friend bool operator==(const BlastMisfire &, const BlastMisfire &) = default;
};

template<> struct RecordTraits<BlastMisfire> {
    static constexpr const char *viewName = "blast_misfires";
    static constexpr const char *tableName = "BlastMisfire";
    // The array takes its element type and length from this list, so field() has to give one
    // common type for the QString members and createdAt alike.
    static constexpr std::array fields {
        field("id", "id", &BlastMisfire::id),
        field("orgId", "org_id", &BlastMisfire::orgId),
        field("blastId", "blast_id", &BlastMisfire::blastId),
        field("hole", "hole", &BlastMisfire::hole),
        field("treatment", "treatment", &BlastMisfire::treatment),
        field("createdAt", "created_at", &BlastMisfire::createdAt),
    };
};

using BlastMisfireAdapter = ModelAdapter<BlastMisfire>;

} // namespace vorda
