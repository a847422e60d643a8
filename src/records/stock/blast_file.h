/*
 * Holds one row of the blast_files view as a plain struct, with RecordTraits<BlastFile> pairing
 * its members with columns for ModelAdapter. The path and the blast id are bare strings here: the
 * struct neither opens the file nor looks up the blast.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct BlastFile {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString blastId;
    QString kind;
    std::optional<QString> title;
    QString filePath;
    // Unlike filePath, this can be absent, and an absent name is not equal to one that is present
    // but blank.
    std::optional<QString> fileName;
    DateTime createdAt;
    std::optional<QString> addedBy;
    friend bool operator==(const BlastFile &, const BlastFile &) = default;
};

template<> struct RecordTraits<BlastFile> {
    static constexpr const char *viewName = "blast_files";
    static constexpr const char *tableName = "BlastFile";
    static constexpr std::array fields {
        field("id", "id", &BlastFile::id),
        field("orgId", "org_id", &BlastFile::orgId),
        field("blastId", "blast_id", &BlastFile::blastId),
        field("kind", "kind", &BlastFile::kind),
        field("title", "title", &BlastFile::title),
        field("filePath", "file_path", &BlastFile::filePath),
        field("fileName", "file_name", &BlastFile::fileName),
        field("createdAt", "created_at", &BlastFile::createdAt),
        field("addedBy", "added_by", &BlastFile::addedBy),
    };
};

using BlastFileAdapter = ModelAdapter<BlastFile>;

} // namespace vorda
