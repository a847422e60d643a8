/*
 * Declares the record of a decision on a container, with its optional inspector, note and file
 * path, and the names and field table its adapter is built from.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct ImportDecision {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString containerId;
    // Free text that starts empty; this type does not limit it to a set of known decisions.
    QString decision;
    std::optional<QString> inspector;
    std::optional<QString> note;
    std::optional<QString> filePath;
    // Separate from happenedAt, and either can be empty; nothing here fills one from the other or
    // orders them.
    std::optional<DateTime> createdAt;
    std::optional<QString> createdBy;
    std::optional<DateTime> happenedAt;
    // An empty optional equals another empty one but not a present empty text, so a note left out
    // and a blank note make two records differ.
    friend bool operator==(const ImportDecision &, const ImportDecision &) = default;
};

template<> struct RecordTraits<ImportDecision> {
    static constexpr const char *viewName = "import_decisions";
    static constexpr const char *tableName = "ImportDecision";
    static constexpr std::array fields {
        field("id", "id", &ImportDecision::id),
        field("orgId", "org_id", &ImportDecision::orgId),
        field("containerId", "container_id", &ImportDecision::containerId),
        field("decision", "decision", &ImportDecision::decision),
        field("inspector", "inspector", &ImportDecision::inspector),
        field("note", "note", &ImportDecision::note),
        field("filePath", "file_path", &ImportDecision::filePath),
        field("createdAt", "created_at", &ImportDecision::createdAt),
        field("createdBy", "created_by", &ImportDecision::createdBy),
        field("happenedAt", "happened_at", &ImportDecision::happenedAt),
    };
};

using ImportDecisionAdapter = ModelAdapter<ImportDecision>;

} // namespace vorda
