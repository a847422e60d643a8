/*
 * Holds one row of the blast_lines view, linked by id strings to a blast, a dispatch and a
 * product, with a set of counts that start at 0. RecordTraits<BlastLine> maps the members to
 * columns, and BlastLineAdapter is ModelAdapter over the two. The counts are independent values:
 * no code here balances one against another.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct BlastLine {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString blastId;
    QString dispatchId;
    QString note;
    QString productId;
    std::optional<QString> productName;
    std::optional<QString> batch;
    // Starts at 0, so code that divides by it must first rule out a row still at the default.
    qint64 unitsPerCase = 0;
    qint64 came = 0;
    qint64 used = 0;
    qint64 lost = 0;
    // Not tied to lost: the type allows a count without a reason and a reason beside a count of 0.
    std::optional<QString> lostReason;
    qint64 boxed = 0;
    qint64 destroyed = 0;
    qint64 leftOver = 0;
    // "short" is a C++ keyword, so the member takes a trailing underscore.
    qint64 short_ = 0;
    std::optional<QString> shortReason;
    std::optional<QString> arrivalSaid;
    friend bool operator==(const BlastLine &, const BlastLine &) = default;
};

template<> struct RecordTraits<BlastLine> {
    static constexpr const char *viewName = "blast_lines";
    static constexpr const char *tableName = "BlastLine";
    // Only the C++ member has the underscore; the name and the column stay "short". The counts
    // share one type, so an entry that pointed at the wrong count would still compile.
    static constexpr std::array fields {
        field("id", "id", &BlastLine::id),
        field("orgId", "org_id", &BlastLine::orgId),
        field("blastId", "blast_id", &BlastLine::blastId),
        field("dispatchId", "dispatch_id", &BlastLine::dispatchId),
        field("note", "note", &BlastLine::note),
        field("productId", "product_id", &BlastLine::productId),
        field("productName", "product_name", &BlastLine::productName),
        field("batch", "batch", &BlastLine::batch),
        field("unitsPerCase", "units_per_case", &BlastLine::unitsPerCase),
        field("came", "came", &BlastLine::came),
        field("used", "used", &BlastLine::used),
        field("lost", "lost", &BlastLine::lost),
        field("lostReason", "lost_reason", &BlastLine::lostReason),
        field("boxed", "boxed", &BlastLine::boxed),
        field("destroyed", "destroyed", &BlastLine::destroyed),
        field("leftOver", "left_over", &BlastLine::leftOver),
        field("short", "short", &BlastLine::short_),
        field("shortReason", "short_reason", &BlastLine::shortReason),
        field("arrivalSaid", "arrival_said", &BlastLine::arrivalSaid),
    };
};

using BlastLineAdapter = ModelAdapter<BlastLine>;

} // namespace vorda
