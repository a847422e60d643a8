/*
 * Models one month-end row as a plain value and gives the compile-time table that ties its members
 * to their names and column names. The using line passes the struct to ModelAdapter, and
 * RecordTraits supplies the table for that same type. A new member therefore needs two edits, the
 * declaration and a field entry, before code that walks the table can see it.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct MonthEndRow {
    // Has no entry in the fields below, so code that walks them neither reads nor sets it.
    // Equality does compare it.
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString siteId;
    QString site;
    DateTime month;
    qint64 magazines = 0;
    qint64 counted = 0;
    std::optional<QString> lastAct;
    std::optional<DateTime> lastActAt;
    std::optional<QString> lastActBy;
    std::optional<QString> certificate;
    std::optional<QString> reason;
    // Three states, not two: an empty value is not equal to false, so "not known" and "unchanged"
    // stay apart.
    std::optional<bool> changedSince;
    friend bool operator==(const MonthEndRow &, const MonthEndRow &) = default;
};

template<> struct RecordTraits<MonthEndRow> {
    static constexpr const char *viewName = "month_end_list";
    static constexpr const char *tableName = "MonthEndRow";
    static constexpr std::array fields {
        field("id", "id", &MonthEndRow::id),
        field("orgId", "org_id", &MonthEndRow::orgId),
        field("siteId", "site_id", &MonthEndRow::siteId),
        field("site", "site", &MonthEndRow::site),
        field("month", "month", &MonthEndRow::month),
        field("magazines", "magazines", &MonthEndRow::magazines),
        field("counted", "counted", &MonthEndRow::counted),
        field("lastAct", "last_act", &MonthEndRow::lastAct),
        field("lastActAt", "last_act_at", &MonthEndRow::lastActAt),
        field("lastActBy", "last_act_by", &MonthEndRow::lastActBy),
        field("certificate", "certificate", &MonthEndRow::certificate),
        field("reason", "reason", &MonthEndRow::reason),
        field("changedSince", "changed_since", &MonthEndRow::changedSince),
    };
};

using MonthEndRowAdapter = ModelAdapter<MonthEndRow>;

} // namespace vorda
