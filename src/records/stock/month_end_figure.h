/*
 * Holds one row of the month_end_figures view: the opening, incoming, outgoing and closing amounts
 * of a product in one magazine for one month. RecordTraits<MonthEndFigure> maps the members to
 * columns, and MonthEndFigureAdapter is ModelAdapter over that mapping.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct MonthEndFigure {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString siteId;
    DateTime month;
    QString magazineId;
    QString magazine;
    QString productId;
    std::optional<QString> product;
    qint64 opening = 0;
    qint64 came = 0;
    qint64 went = 0;
    // Carried, not calculated: with opening 10, came 5 and went 3 assigned, this still reads 0
    // until it is set.
    qint64 closing = 0;
    // Empty means there is no counted amount, while 0 is a count that found nothing. Using
    // value_or(0) before comparing with closing would make the first look like the second.
    std::optional<qint64> counted;
    friend bool operator==(const MonthEndFigure &, const MonthEndFigure &) = default;
};

template<> struct RecordTraits<MonthEndFigure> {
    static constexpr const char *viewName = "month_end_figures";
    static constexpr const char *tableName = "MonthEndFigure";
    static constexpr std::array fields {
        field("id", "id", &MonthEndFigure::id),
        field("orgId", "org_id", &MonthEndFigure::orgId),
        field("siteId", "site_id", &MonthEndFigure::siteId),
        field("month", "month", &MonthEndFigure::month),
        field("magazineId", "magazine_id", &MonthEndFigure::magazineId),
        field("magazine", "magazine", &MonthEndFigure::magazine),
        field("productId", "product_id", &MonthEndFigure::productId),
        field("product", "product", &MonthEndFigure::product),
        field("opening", "opening", &MonthEndFigure::opening),
        field("came", "came", &MonthEndFigure::came),
        field("went", "went", &MonthEndFigure::went),
        field("closing", "closing", &MonthEndFigure::closing),
        field("counted", "counted", &MonthEndFigure::counted),
    };
};

using MonthEndFigureAdapter = ModelAdapter<MonthEndFigure>;

} // namespace vorda
