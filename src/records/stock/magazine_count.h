/*
 * Holds one row of the count_list view: one count of a magazine, its state, and the people and
 * times attached to its steps. RecordTraits<MagazineCount> maps every member but primaryKey to a
 * column, and MagazineCountAdapter is ModelAdapter over that mapping. The product figures are not
 * part of it; CountReviewLine and CountRecountLine rows refer to a count through countId.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct MagazineCount {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString magazineId;
    // Another column named "no", which has to be quoted in SQL.
    qint64 no = 0;
    DateTime asAt;
    QString state;
    std::optional<QString> startedBy;
    // Each person is held as a pair of optionals, and nothing links the two: a person can be
    // present without a name, so do not use the name to test whether the step was done.
    std::optional<QString> startedByName;
    std::optional<QString> countedBy;
    std::optional<QString> countedByName;
    std::optional<QString> checkedBy;
    std::optional<QString> checkedByName;
    std::optional<DateTime> recordedAt;
    // One optional string, not a list. Equality compares the whole text, so the same paths in
    // another order count as a change.
    std::optional<QString> sheetPaths;
    std::optional<QString> reviewedBy;
    std::optional<QString> reviewedByName;
    // Can be empty while reviewedBy is set, or the reverse; the type does not force them to arrive
    // together.
    std::optional<DateTime> reviewedAt;
    std::optional<QString> cancelWhy;
    DateTime createdAt;
    // Empty is not round 0. The round in CountRecountLine is a plain number starting at 0, so
    // unwrap this one before matching the two.
    std::optional<qint64> recountRound;
    friend bool operator==(const MagazineCount &, const MagazineCount &) = default;
};

template<> struct RecordTraits<MagazineCount> {
    static constexpr const char *viewName = "count_list";
    static constexpr const char *tableName = "MagazineCount";
    static constexpr std::array fields {
        field("id", "id", &MagazineCount::id),
        field("orgId", "org_id", &MagazineCount::orgId),
        field("magazineId", "magazine_id", &MagazineCount::magazineId),
        field("no", "no", &MagazineCount::no),
        field("asAt", "as_at", &MagazineCount::asAt),
        field("state", "state", &MagazineCount::state),
        field("startedBy", "started_by", &MagazineCount::startedBy),
        field("startedByName", "started_by_name", &MagazineCount::startedByName),
        field("countedBy", "counted_by", &MagazineCount::countedBy),
        field("countedByName", "counted_by_name", &MagazineCount::countedByName),
        field("checkedBy", "checked_by", &MagazineCount::checkedBy),
        field("checkedByName", "checked_by_name", &MagazineCount::checkedByName),
        field("recordedAt", "recorded_at", &MagazineCount::recordedAt),
        field("sheetPaths", "sheet_paths", &MagazineCount::sheetPaths),
        field("reviewedBy", "reviewed_by", &MagazineCount::reviewedBy),
        field("reviewedByName", "reviewed_by_name", &MagazineCount::reviewedByName),
        field("reviewedAt", "reviewed_at", &MagazineCount::reviewedAt),
        field("cancelWhy", "cancel_why", &MagazineCount::cancelWhy),
        field("createdAt", "created_at", &MagazineCount::createdAt),
        field("recountRound", "recount_round", &MagazineCount::recountRound),
    };
};

using MagazineCountAdapter = ModelAdapter<MagazineCount>;

} // namespace vorda
