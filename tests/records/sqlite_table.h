/*
 * Builds SQL text from adapters and local rows and runs it on one private in-memory connection.
 * Every statement ends up in run, which prepares it, binds the arguments, steps through the
 * results and throws a runtime_error with SQLite's message on failure. Names go into the SQL
 * quoted, while row values travel only as bound parameters. A table has to be made with create
 * before rows are written, since the other methods rely on its _local_id column.
 */
#pragma once

#include "records/model_adapter.h"

#include <QStringList>
#include <sqlite3.h>
#include <stdexcept>

namespace vorda::test {

// A small in-memory SQLite database for the record tests: tables made from an
// adapter's fields, rows written and read with their storage classes, and the raw
// query runner that primaryKeyById uses. The store has its own; this one only
// serves to show that local rows survive a real table.
class SqliteTable : public QueryRunner
{
public:
    SqliteTable()
    {
        if (sqlite3_open(":memory:", &m_db) != SQLITE_OK)
            throw std::runtime_error("cannot open an in-memory database");
    }
    ~SqliteTable() override
    {
        // sqlite3_close refuses while a statement is still open; run finalizes its statement
        // before returning, so none is left by now.
        sqlite3_close(m_db);
    }
    // A copy would hold the same handle and close it a second time.
    SqliteTable(const SqliteTable &) = delete;
    SqliteTable &operator=(const SqliteTable &) = delete;

    static QString quoted(const QString &name)
    {
        return quoteSqlIdentifier(name);
    }

    void create(const RecordAdapter &adapter)
    {
        // INTEGER PRIMARY KEY makes _local_id an alias of SQLite's rowid, so a row inserted
        // without it gets a key by itself.
        QStringList columns { QStringLiteral("\"_local_id\" INTEGER PRIMARY KEY") };
        for (const FieldInfo &f : adapter.fields())
            columns.append(quoted(f.localColumn) + QLatin1Char(' ') + localColumnType(f.kind));
        exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(adapter.tableName()), columns.join(QStringLiteral(", "))));
        // Two rows with the same id make the insert throw, but SQLite counts nulls as distinct
        // here, so many rows may have no id yet.
        exec(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (\"id\")")
                 .arg(quoted(QStringLiteral("index_") + adapter.tableName() + QStringLiteral("_on_id")), quoted(adapter.tableName())));
    }

    qint64 insert(const QString &table, const LocalRow &row)
    {
        QStringList names;
        QStringList marks;
        // Names, marks and row.values() must keep one order, as values are matched by position.
        // Columns a and b give ("a","b") VALUES (?,?).
        for (const auto &[column, value] : row) {
            names.append(quoted(column));
            marks.append(QStringLiteral("?"));
        }
        run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))), row.values());
        // This equals the new _local_id only because that column is the rowid alias.
        return sqlite3_last_insert_rowid(m_db);
    }

    void update(const QString &table, qint64 key, const LocalRow &row)
    {
        QStringList sets;
        for (const auto &[column, value] : row)
            sets.append(quoted(column) + QStringLiteral(" = ?"));
        std::vector<SqlValue> values = row.values();
        // The key goes last because its mark stands in the WHERE clause: with two columns it is
        // parameter 3.
        values.push_back(SqlValue::integer(key));
        run(QStringLiteral("UPDATE %1 SET %2 WHERE \"_local_id\" = ?").arg(quoted(table), sets.join(QLatin1Char(','))), values);
    }

    std::vector<LocalRow> selectAll(const QString &table)
    {
        return run(QStringLiteral("SELECT * FROM %1 ORDER BY \"_local_id\"").arg(quoted(table)), {});
    }

    std::vector<LocalRow> rawQuery(const QString &sql, const std::vector<SqlValue> &arguments) override
    {
        // Only calls through the QueryRunner interface are counted; the methods of this class call
        // run directly and leave the count alone.
        ++rawQueries;
        return run(sql, arguments);
    }

    void exec(const QString &sql)
    {
        run(sql, {});
    }

    // The upsert of one record as the store does it: key by id, else the record's own
    // key; update in place or insert; the record takes the key.
    template<class R> qint64 upsert(const ModelAdapter<R> &adapter, R &record)
    {
        // The conversion comes before BEGIN, so a throw from it leaves no transaction open.
        const LocalRow row = adapter.toLocalRow(record);
        exec(QStringLiteral("BEGIN"));
        // A row found by id wins over the record's own key: if the record carries 5 but its id
        // sits in row 2, row 2 is updated and the record leaves with 2.
        std::optional<qint64> key = adapter.primaryKeyById(record, *this);
        if (!key)
            key = record.primaryKey;
        if (key)
            update(adapter.tableName(), *key, row);
        else
            key = insert(adapter.tableName(), row);
        exec(QStringLiteral("COMMIT"));
        // Reached only after COMMIT has succeeded, so the record is not given the key of a write
        // that failed.
        record.primaryKey = key;
        return *key;
    }

    int rawQueries = 0;

private:
    std::vector<LocalRow> run(const QString &sql, const std::vector<SqlValue> &arguments)
    {
        sqlite3_stmt *stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        // Only the first statement in the text is compiled and the rest is ignored, so pass one
        // statement per call.
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        // SQLite numbers parameters from 1, so arguments[0] goes to parameter 1.
        for (std::size_t i = 0; i < arguments.size(); ++i)
            bind(stmt, int(i) + 1, arguments[i]);
        std::vector<LocalRow> rows;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            LocalRow row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                row.append(QString::fromUtf8(sqlite3_column_name(stmt, c)), column(stmt, c));
            rows.push_back(std::move(row));
        }
        // Finalizing before the check frees the statement on failure too; the error message still
        // describes the failed step.
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        return rows;
    }

    static void bind(sqlite3_stmt *stmt, int i, const SqlValue &v)
    {
        switch (v.storageClass()) {
        case SqlValue::StorageClass::null:
            sqlite3_bind_null(stmt, i);
            break;
        case SqlValue::StorageClass::integer:
            sqlite3_bind_int64(stmt, i, v.asInteger());
            break;
        case SqlValue::StorageClass::real:
            sqlite3_bind_double(stmt, i, v.asReal());
            break;
        case SqlValue::StorageClass::text: {
            const QByteArray utf8 = v.asText().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. That is needed because
            // utf8 is gone at the end of this case, before the statement is stepped.
            sqlite3_bind_text(stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        case SqlValue::StorageClass::blob:
            sqlite3_bind_blob(stmt, i, v.asBlob().constData(), int(v.asBlob().size()), SQLITE_TRANSIENT);
            break;
        }
    }

    static SqlValue column(sqlite3_stmt *stmt, int c)
    {
        // The type is that of the stored value, not the one declared for the column, so it can
        // differ from row to row.
        switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
            return SqlValue::integer(sqlite3_column_int64(stmt, c));
        case SQLITE_FLOAT:
            return SqlValue::real(sqlite3_column_double(stmt, c));
        case SQLITE_TEXT:
            // The explicit byte count keeps text whole even if it contains a zero character.
            return SqlValue::text(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)), sqlite3_column_bytes(stmt, c)));
        case SQLITE_BLOB:
            return SqlValue::blob(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, c)), sqlite3_column_bytes(stmt, c)));
        default:
            return SqlValue();
        }
    }

    sqlite3 *m_db = nullptr;
};

} // namespace vorda::test
