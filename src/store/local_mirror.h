#pragma once

#include "database.h"
#include "local_database_factory.h"
#include "record_dictionary.h"
#include "state_error.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vorda {

// The mirror's SQLite provider: one table per record type, reached only through the
// record adapters of the local dictionary (table and column names come from them,
// never from callers; values are always bound). Writes that the refresh starts carry
// the epoch they began under and are dropped when a wipe raised it meanwhile.
class LocalMirror
{
public:
    // The rows an upsert wrote (inserted or changed) and the rows it found unchanged.
    struct UpsertResult {
        qint64 written = 0;
        qint64 unchanged = 0;
    };
    struct RowKey {
        qint64 localId = 0;
        QString id;
        friend bool operator==(const RowKey &, const RowKey &) = default;
    };

    LocalMirror(LocalDatabaseFactory factory, QString path, const RecordDictionary &dictionary);

    [[nodiscard]] const QString &path() const
    {
        return m_path;
    }
    [[nodiscard]] const RecordDictionary &dictionary() const
    {
        return m_dictionary;
    }
    [[nodiscard]] bool isOpen() const
    {
        return bool(m_database);
    }
    // Throws StateError before the first open.
    [[nodiscard]] Database &database() const;
    [[nodiscard]] quint64 epoch() const
    {
        return database().epoch();
    }

    // Opens the file through the factory, once. A wipe that did not finish (its marker
    // beside the file) is finished first; when the file still cannot be deleted, it is
    // opened and emptied in place, and the marker stays for the next start.
    QCoro::Task<> open();
    // Opens when needed, then applies every version above the applied one; gives the
    // current version.
    QCoro::Task<qint64> migrate();
    // Drops every write still on its way (raises the epoch), closes the file, deletes it
    // with its journal files and opens a new empty one. Migrate afterwards, also after a
    // failure: when the file cannot be deleted it is opened again and emptied in place
    // (no table, no old page left in it), the marker stays for the next start, and the
    // failure comes back.
    QCoro::Task<> reset();
    // The marker of a wipe that has not finished: path + "-wipe".
    [[nodiscard]] QString wipeMarkerPath() const;

    // Every row of the type, in the order stored.
    QCoro::Task<std::vector<LocalRow>> readRows(const RecordAdapter &adapter);
    // The rows whose field equals value exactly. The field is a record field name
    // ("inspectionId"); a name the record lacks throws StateError.
    QCoro::Task<std::vector<LocalRow>> readRowsWhere(const RecordAdapter &adapter, QString field, SqlValue value);

    template<class R> QCoro::Task<std::vector<R>> readAll()
    {
        const ModelAdapter<R> &adapter = adapterOf<R>();
        auto read = database().run([&adapter](SqlConnection &c) {
            return toRecords(adapter, c.query(selectAllSql(adapter)));
        });
        co_return co_await std::move(read);
    }
    template<class R> QCoro::Task<std::vector<R>> readWhere(QString field, SqlValue value)
    {
        const ModelAdapter<R> &adapter = adapterOf<R>();
        const QString sql = selectWhereSql(adapter, field);
        auto read = database().run([&adapter, &sql, &value](SqlConnection &c) {
            return toRecords(adapter, c.query(sql, { value }));
        });
        co_return co_await std::move(read);
    }

    // Stores rows (toLocalRow form) in one transaction: a row whose id is stored updates
    // that row in place (its _local_id stays), a new id inserts, and a row equal to the
    // stored one is not written at all. Empty when the epoch moved on.
    QCoro::Task<std::optional<UpsertResult>> upsertRows(const RecordAdapter &adapter, std::vector<LocalRow> rows, quint64 epoch);
    // (_local_id, id) of up to limit rows after afterLocalId, in _local_id order.
    QCoro::Task<std::vector<RowKey>> readKeys(const RecordAdapter &adapter, qint64 afterLocalId, int limit);
    // Deletes the rows with these keys in one transaction; gives how many were there.
    // Empty when the epoch moved on.
    QCoro::Task<std::optional<qint64>> deleteByLocalIds(const RecordAdapter &adapter, std::vector<qint64> localIds, quint64 epoch);

    // The save of one record: in one transaction primaryKeyById finds the stored row of
    // the record's id; that row (else the one of the record's own key) is updated, or a
    // new one inserted. Gives the record saved, with its key; empty (and nothing written)
    // when the epoch moved on. The record is the save's own copy: the worker reads it
    // while the caller goes on.
    template<class R> QCoro::Task<std::optional<R>> saveRecord(R record, quint64 epoch)
    {
        const ModelAdapter<R> &adapter = adapterOf<R>();
        const LocalRow row = adapter.toLocalRow(record);
        auto save = database().transactionAt(epoch, [&adapter, &row, &record](SqlConnection &c) {
            std::optional<qint64> key = adapter.primaryKeyById(record, c);
            if (!key)
                key = record.primaryKey;
            return saveRow(adapter, row, key, c);
        });
        const std::optional<qint64> key = co_await std::move(save);
        if (!key)
            co_return std::nullopt;
        record.primaryKey = *key;
        co_return record;
    }

    [[nodiscard]] static QString selectAllSql(const RecordAdapter &adapter);
    [[nodiscard]] static QString selectWhereSql(const RecordAdapter &adapter, const QString &field);
    [[nodiscard]] static QString upsertSql(const RecordAdapter &adapter);

private:
    template<class R> const ModelAdapter<R> &adapterOf() const
    {
        const ModelAdapter<R> *adapter = m_dictionary.find<R>();
        if (!adapter)
            throw StateError(QStringLiteral("%1 is not mirrored").arg(QString::fromLatin1(RecordTraits<R>::tableName)));
        return *adapter;
    }
    template<class R> static std::vector<R> toRecords(const ModelAdapter<R> &adapter, const SqlResult &result)
    {
        std::vector<R> records;
        records.reserve(result.rows.size());
        for (const LocalRow &row : SqlConnection::toLocalRows(result))
            records.push_back(adapter.fromLocalRow(row));
        return records;
    }
    static qint64 saveRow(const RecordAdapter &adapter, const LocalRow &row, std::optional<qint64> key, SqlConnection &c);
    // Drops every table and rewrites the file without the freed pages.
    QCoro::Task<> emptyInPlace();

    LocalDatabaseFactory m_factory;
    QString m_path;
    const RecordDictionary &m_dictionary;
    std::shared_ptr<Database> m_database;
};

} // namespace vorda
