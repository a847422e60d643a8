#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace vorda {

class RecordDictionary;

// One version of the mirror's schema: its statements run in one transaction, together
// with the insert of the version into the table of applied versions.
struct SchemaMigration {
    qint64 version = 0;
    QStringList statements;
};

// The mirror's schema: one table per record type named like the record, the key column
// _local_id, one column per local column of the record, a unique index on id and the
// plain indexes of each table, reached through an ordered list of versions. The column
// lists come from the records' field tables; which version creates, extends or trims a
// table is fixed here, so an older file migrates the same way on every build.
class LocalSchema
{
public:
    static constexpr const char *versionsTable = "schema_versions";

    // Every version in ascending order (schemaMigrations).
    [[nodiscard]] static std::vector<SchemaMigration> migrations(const RecordDictionary &dictionary);
    // The columns with a plain index, besides the unique one on id.
    [[nodiscard]] static QStringList plainIndexColumns(const QString &table);
    // The identifier in double quotes; throws StateError for anything but letters, digits
    // and underscores (names come from the record tables only, never from input).
    [[nodiscard]] static QString quoted(const QString &identifier);
};

} // namespace vorda
