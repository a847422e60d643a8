/*
 * Stores a space check with its application texts, state, answer and the inspector's details, plus
 * the mapping for these members. The result and the facts around it are separate optionals, so a
 * partly filled check is representable.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct QelSpaceCheck {
    std::optional<qint64> primaryKey;
    QString id;
    QString code;
    std::optional<QString> company;
    // Optional here but a plain string in QelInspection and QelLicence, so code shared between
    // them cannot treat the member alike.
    std::optional<QString> magazine;
    std::optional<QString> site;
    std::optional<QString> what;
    QString state;
    // Empty means no answer is recorded, which differs from false. A test for "not yet answered"
    // is !has_value(), not !value_or(false), as the latter also matches a refusal.
    std::optional<bool> spaceOk;
    std::optional<DateTime> spaceCheckedOn;
    std::optional<QString> spaceInspector;
    // Nothing ties the note to a negative answer; either may be present alone.
    std::optional<QString> spaceNote;
    DateTime createdAt;
    friend bool operator==(const QelSpaceCheck &, const QelSpaceCheck &) = default;
};

template<> struct RecordTraits<QelSpaceCheck> {
    static constexpr const char *viewName = "qel_space_checks";
    static constexpr const char *tableName = "QelSpaceCheck";
    static constexpr std::array fields {
        field("id", "id", &QelSpaceCheck::id),
        field("code", "code", &QelSpaceCheck::code),
        field("company", "company", &QelSpaceCheck::company),
        field("magazine", "magazine", &QelSpaceCheck::magazine),
        field("site", "site", &QelSpaceCheck::site),
        field("what", "what", &QelSpaceCheck::what),
        field("state", "state", &QelSpaceCheck::state),
        field("spaceOk", "space_ok", &QelSpaceCheck::spaceOk),
        field("spaceCheckedOn", "space_checked_on", &QelSpaceCheck::spaceCheckedOn),
        field("spaceInspector", "space_inspector", &QelSpaceCheck::spaceInspector),
        field("spaceNote", "space_note", &QelSpaceCheck::spaceNote),
        field("createdAt", "created_at", &QelSpaceCheck::createdAt),
    };
};

using QelSpaceCheckAdapter = ModelAdapter<QelSpaceCheck>;

} // namespace vorda
