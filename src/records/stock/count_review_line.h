/*
 * Holds one row of the count_review_lines view, putting three sets of full, opened and loose
 * figures for a product and batch side by side, with a decision and its reason.
 * RecordTraits<CountReviewLine> maps the members to columns, and the adapter alias joins both
 * through ModelAdapter. Totals and the differs flag are stored next to the figures, so changing
 * one member updates none of the others.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct CountReviewLine {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString countId;
    QString productId;
    std::optional<QString> productName;
    QString batch;
    QString batchKey;
    // May be absent, so a conversion between cases and units must handle both a missing value and
    // 0.
    std::optional<qint64> per;
    qint64 bookFull = 0;
    qint64 bookOpened = 0;
    qint64 bookLoose = 0;
    qint64 bookUnits = 0;
    // The first figures are optional, unlike the book figures: empty says there is none, while 0
    // is a figure of zero. Replacing empty with 0 would lose that difference.
    std::optional<qint64> firstFull;
    std::optional<qint64> firstOpened;
    std::optional<qint64> firstLoose;
    qint64 fullCases = 0;
    qint64 openedCases = 0;
    qint64 loose = 0;
    // Not computed from fullCases, openedCases and loose; it changes only when assigned.
    qint64 units = 0;
    qint64 round = 0;
    // A stored flag, not a comparison: with bookUnits 40 and units 38 it stays false until
    // something sets it.
    bool differs = false;
    // Empty is distinct from a present blank text, so test has_value() to learn whether a decision
    // is there.
    std::optional<QString> decision;
    std::optional<QString> why;
    friend bool operator==(const CountReviewLine &, const CountReviewLine &) = default;
};

template<> struct RecordTraits<CountReviewLine> {
    static constexpr const char *viewName = "count_review_lines";
    static constexpr const char *tableName = "CountReviewLine";
    static constexpr std::array fields {
        field("id", "id", &CountReviewLine::id),
        field("orgId", "org_id", &CountReviewLine::orgId),
        field("countId", "count_id", &CountReviewLine::countId),
        field("productId", "product_id", &CountReviewLine::productId),
        field("productName", "product_name", &CountReviewLine::productName),
        field("batch", "batch", &CountReviewLine::batch),
        field("batchKey", "batch_key", &CountReviewLine::batchKey),
        field("per", "per", &CountReviewLine::per),
        field("bookFull", "book_full", &CountReviewLine::bookFull),
        field("bookOpened", "book_opened", &CountReviewLine::bookOpened),
        field("bookLoose", "book_loose", &CountReviewLine::bookLoose),
        field("bookUnits", "book_units", &CountReviewLine::bookUnits),
        field("firstFull", "first_full", &CountReviewLine::firstFull),
        field("firstOpened", "first_opened", &CountReviewLine::firstOpened),
        field("firstLoose", "first_loose", &CountReviewLine::firstLoose),
        field("fullCases", "full_cases", &CountReviewLine::fullCases),
        field("openedCases", "opened_cases", &CountReviewLine::openedCases),
        field("loose", "loose", &CountReviewLine::loose),
        field("units", "units", &CountReviewLine::units),
        field("round", "round", &CountReviewLine::round),
        field("differs", "differs", &CountReviewLine::differs),
        field("decision", "decision", &CountReviewLine::decision),
        field("why", "why", &CountReviewLine::why),
    };
};

using CountReviewLineAdapter = ModelAdapter<CountReviewLine>;

} // namespace vorda
