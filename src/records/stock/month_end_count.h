/*
 * Holds one row of the month_end_counts view: a magazine of a site in a given month, with the
 * count that belongs to it if there is one. RecordTraits<MonthEndCount> maps the members to
 * columns for ModelAdapter. Site, month and magazine also appear in MonthEndFigure, which holds
 * the amounts.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct MonthEndCount {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString siteId;
    // A DateTime, not a month number, and nothing here forces it to a fixed day of the month.
    DateTime month;
    QString magazineId;
    QString magazine;
    // Optional along with the members below it, so a magazine can have a row without any count.
    std::optional<QString> countId;
    std::optional<DateTime> asAt;
    std::optional<QString> state;
    std::optional<QString> countedBy;
    std::optional<QString> checkedBy;
    friend bool operator==(const MonthEndCount &, const MonthEndCount &) = default;
};

template<> struct RecordTraits<MonthEndCount> {
    static constexpr const char *viewName = "month_end_counts";
    static constexpr const char *tableName = "MonthEndCount";
    static constexpr std::array fields {
        field("id", "id", &MonthEndCount::id),
        field("orgId", "org_id", &MonthEndCount::orgId),
        field("siteId", "site_id", &MonthEndCount::siteId),
        field("month", "month", &MonthEndCount::month),
        field("magazineId", "magazine_id", &MonthEndCount::magazineId),
        field("magazine", "magazine", &MonthEndCount::magazine),
        field("countId", "count_id", &MonthEndCount::countId),
        field("asAt", "as_at", &MonthEndCount::asAt),
        field("state", "state", &MonthEndCount::state),
        field("countedBy", "counted_by", &MonthEndCount::countedBy),
        field("checkedBy", "checked_by", &MonthEndCount::checkedBy),
    };
};

using MonthEndCountAdapter = ModelAdapter<MonthEndCount>;

} // namespace vorda
