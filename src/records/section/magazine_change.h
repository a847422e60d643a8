/*
 * Records a change to a magazine, with its kind, a summary and when it was made. Apart from the
 * local key, createdBy is the one member that may be unset.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct MagazineChange {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString magazineId;
    QString kind;
    QString summary;
    // Required, unlike createdAt in Magazine, because the type is not wrapped in std::optional;
    // the table takes that from the member alone.
    DateTime createdAt;
    std::optional<QString> createdBy;
    friend bool operator==(const MagazineChange &, const MagazineChange &) = default;
};

template<> struct RecordTraits<MagazineChange> {
    static constexpr const char *viewName = "magazine_change_list";
    static constexpr const char *tableName = "MagazineChange";
    static constexpr std::array fields {
        field("id", "id", &MagazineChange::id),
        field("orgId", "org_id", &MagazineChange::orgId),
        field("magazineId", "magazine_id", &MagazineChange::magazineId),
        field("kind", "kind", &MagazineChange::kind),
        field("summary", "summary", &MagazineChange::summary),
        field("createdAt", "created_at", &MagazineChange::createdAt),
        field("createdBy", "created_by", &MagazineChange::createdBy),
    };
};

using MagazineChangeAdapter = ModelAdapter<MagazineChange>;

} // namespace vorda
