/*
 * Holds the name and path of a file under a shipment, not its contents, and maps them to field
 * names for use through ModelAdapter.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct ImportFile {
    // Two copies that differ just here compare unequal, because operator== covers this member
    // although the fields array leaves it out.
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString shipmentId;
    QString kind;
    QString name;
    QString path;
    // An absent time is stored as an empty optional, so check for a value before dereferencing it.
    std::optional<DateTime> createdAt;
    friend bool operator==(const ImportFile &, const ImportFile &) = default;
};

template<> struct RecordTraits<ImportFile> {
    static constexpr const char *viewName = "import_files";
    static constexpr const char *tableName = "ImportFile";
    static constexpr std::array fields {
        field("id", "id", &ImportFile::id),
        field("orgId", "org_id", &ImportFile::orgId),
        field("shipmentId", "shipment_id", &ImportFile::shipmentId),
        field("kind", "kind", &ImportFile::kind),
        field("name", "name", &ImportFile::name),
        field("path", "path", &ImportFile::path),
        field("createdAt", "created_at", &ImportFile::createdAt),
    };
};

using ImportFileAdapter = ModelAdapter<ImportFile>;

} // namespace vorda
