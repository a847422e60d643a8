/*
 * Records one stop of a container, with who stopped it, when, the seals and the outcome, and maps
 * it for ModelAdapter. Text, times and a list of paths share one field table, so each kind of
 * member is handled through the same field helper.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct ImportPortStop {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString containerId;
    QString stoppedBy;
    std::optional<QString> place;
    DateTime stoppedAt;
    // For both seals an empty optional and an empty string are different values and compare
    // unequal. Code that turns one into the other therefore changes the record.
    std::optional<QString> sealFound;
    std::optional<QString> newSeal;
    QString outcome;
    std::optional<QString> note;
    // A missing list and a list with no paths are different states. Order counts in equality too:
    // a, b is not equal to b, a, so reordering the paths makes the record look changed.
    std::optional<QStringList> filePaths;
    std::optional<DateTime> createdAt;
    std::optional<QString> createdBy;
    friend bool operator==(const ImportPortStop &, const ImportPortStop &) = default;
};

template<> struct RecordTraits<ImportPortStop> {
    static constexpr const char *viewName = "import_port_stops";
    static constexpr const char *tableName = "ImportPortStop";
    static constexpr std::array fields {
        field("id", "id", &ImportPortStop::id),
        field("orgId", "org_id", &ImportPortStop::orgId),
        field("containerId", "container_id", &ImportPortStop::containerId),
        field("stoppedBy", "stopped_by", &ImportPortStop::stoppedBy),
        field("place", "place", &ImportPortStop::place),
        field("stoppedAt", "stopped_at", &ImportPortStop::stoppedAt),
        field("sealFound", "seal_found", &ImportPortStop::sealFound),
        field("newSeal", "new_seal", &ImportPortStop::newSeal),
        field("outcome", "outcome", &ImportPortStop::outcome),
        field("note", "note", &ImportPortStop::note),
        field("filePaths", "file_paths", &ImportPortStop::filePaths),
        field("createdAt", "created_at", &ImportPortStop::createdAt),
        field("createdBy", "created_by", &ImportPortStop::createdBy),
    };
};

using ImportPortStopAdapter = ModelAdapter<ImportPortStop>;

} // namespace vorda
