/*
 * Holds one row of the destruction_list view as a plain struct: where the goods came from, how,
 * where and when they were destroyed, who took part and the results. RecordTraits<Destruction>
 * maps every member but primaryKey to a column, and DestructionAdapter is ModelAdapter over that
 * mapping.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct Destruction {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString code;
    QString source;
    // This, oldBox and magazine are optional and independent of source. The type allows none or
    // several of them to be set, so code that picks one by source must still check that it is
    // there.
    std::optional<QString> blast;
    std::optional<QString> oldBox;
    std::optional<QString> magazine;
    std::optional<QString> what;
    QString method;
    QString place;
    DateTime happenedAt;
    std::optional<QString> destroyedBy;
    std::optional<QString> witness;
    std::optional<QString> inspector;
    // A plain string with no absent state: a row without results and one with blank results look
    // the same here.
    QString results;
    friend bool operator==(const Destruction &, const Destruction &) = default;
};

template<> struct RecordTraits<Destruction> {
    static constexpr const char *viewName = "destruction_list";
    static constexpr const char *tableName = "Destruction";
    static constexpr std::array fields {
        field("id", "id", &Destruction::id),
        field("orgId", "org_id", &Destruction::orgId),
        field("code", "code", &Destruction::code),
        field("source", "source", &Destruction::source),
        field("blast", "blast", &Destruction::blast),
        field("oldBox", "old_box", &Destruction::oldBox),
        field("magazine", "magazine", &Destruction::magazine),
        field("what", "what", &Destruction::what),
        field("method", "method", &Destruction::method),
        field("place", "place", &Destruction::place),
        field("happenedAt", "happened_at", &Destruction::happenedAt),
        field("destroyedBy", "destroyed_by", &Destruction::destroyedBy),
        field("witness", "witness", &Destruction::witness),
        field("inspector", "inspector", &Destruction::inspector),
        field("results", "results", &Destruction::results),
    };
};

using DestructionAdapter = ModelAdapter<Destruction>;

} // namespace vorda
