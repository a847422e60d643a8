/*
 * Stores records in one SQLite table per adapter, with every statement's text built from the
 * adapter's table name and fields. open has to finish before any read or write, since all of them
 * reach the connection through database(). reset wipes the store and leaves a marker file beside
 * it until the wipe has succeeded, which the next open looks for. Batch writes pass the caller's
 * epoch to transactionAt, and reset raises that epoch before it touches any file.
 */
#include "local_mirror.h"

#include "local_schema.h"
#include "schema_migrator.h"
#include "sql_error.h"
#include "vorda_log.h"

#include <QFile>
#include <sqlite3.h>

namespace vorda {

namespace {

QString table(const RecordAdapter &adapter)
{
    return LocalSchema::quoted(adapter.tableName());
}

// Every local column but _local_id, in the local map's order.
QStringList dataColumns(const RecordAdapter &adapter)
{
    QStringList columns;
    for (const FieldInfo &f : adapter.fields())
        columns.append(f.localColumn);
    return columns;
}

// The prefix stays outside the quotes, since a dot inside them would become part of the column
// name.
QString columnList(const QStringList &columns, const QString &prefix = {})
{
    QStringList quoted;
    for (const QString &c : columns)
        quoted.append(prefix + LocalSchema::quoted(c));
    return quoted.join(QStringLiteral(", "));
}

// The values of a row in the order of columns; a row without one of them is a fault of
// the caller, not a null.
SqlValues valuesInOrder(const RecordAdapter &adapter, const QStringList &columns, const LocalRow &row)
{
    SqlValues values;
    values.reserve(columns.size());
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const SqlValue *v = row.find(columns.at(i), i);
        if (!v)
            throw StateError(QStringLiteral("a row of %1 has no column %2").arg(adapter.tableName(), columns.at(i)));
        values.append(*v);
    }
    return values;
}

} // namespace

LocalMirror::LocalMirror(LocalDatabaseFactory factory, QString path, const RecordDictionary &dictionary)
    : m_factory(std::move(factory))
    , m_path(std::move(path))
    , m_dictionary(dictionary)
{
}

Database &LocalMirror::database() const
{
    if (!m_database)
        throw StateError(QStringLiteral("the local mirror is not open"));
    return *m_database;
}

// For "mirror.db" this is "mirror.db-wipe". That suffix is not among those removeDatabaseFiles
// deletes, so the marker outlives the database files.
QString LocalMirror::wipeMarkerPath() const
{
    return m_path + QStringLiteral("-wipe");
}

QCoro::Task<> LocalMirror::open()
{
    if (m_database)
        co_return;
    bool unfinished = false;
    // A marker here means that an earlier reset did not finish. The files are deleted now, before
    // this mirror has a connection to them, and the marker goes only after the delete succeeded.
    if (QFile::exists(wipeMarkerPath())) {
        try {
            m_factory.deleteDatabase(m_path);
            QFile::remove(wipeMarkerPath());
        } catch (const std::exception &e) {
            vordaLog(QStringLiteral("local mirror"), QStringLiteral("the last wipe is not finished: %1").arg(QString::fromUtf8(e.what())));
            // The open goes on with the old file and its tables are dropped below. The marker
            // stays, so the next start tries the delete again.
            unfinished = true;
        }
    }
    auto opening = m_factory.openDatabase(m_path);
    auto db = co_await std::move(opening);
    // Another open may have finished during the wait; its database is kept and this one is
    // dropped.
    if (m_database)
        co_return;
    m_database = std::move(db);
    if (unfinished) {
        auto emptying = emptyInPlace();
        co_await std::move(emptying);
    }
}

QCoro::Task<qint64> LocalMirror::migrate()
{
    auto opening = open();
    co_await std::move(opening);
    auto migrating = SchemaMigrator::migrate(*m_database, LocalSchema::migrations(m_dictionary));
    co_return co_await std::move(migrating);
}

QCoro::Task<> LocalMirror::reset()
{
    auto opening = open();
    co_await std::move(opening);
    // Raised before any file is touched, so a write prepared before the wipe carries an older
    // epoch than the database has.
    m_database->raiseEpoch();
    // Written first: a delete that fails, or a process that ends half-way, leaves it for
    // the next start.
    {
        // The inner block closes the marker file before the delete begins.
        QFile marker(wipeMarkerPath());
        if (!marker.open(QIODevice::WriteOnly))
            vordaLog(QStringLiteral("local mirror"), QStringLiteral("no wipe marker: %1").arg(marker.errorString()));
    }
    const LocalDatabaseFactory factory = m_factory;
    // C++ allows no co_await inside a catch handler, so the message is carried out of it and the
    // fallback runs afterwards.
    QString failure;
    try {
        auto recreating = m_database->recreate([factory](const QString &path) {
            factory.deleteDatabase(path);
        });
        co_await std::move(recreating);
        QFile::remove(wipeMarkerPath());
        co_return;
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // The old rows go now all the same; the file itself at the next start.
    try {
        auto emptying = emptyInPlace();
        co_await std::move(emptying);
    } catch (const std::exception &e) {
        throw SqlError(QStringLiteral("wiping the local mirror: %1; emptying it failed too: %2").arg(failure, QString::fromUtf8(e.what())), SQLITE_IOERR);
    }
    // Thrown even though the emptying worked, so the caller learns that the file is still there.
    // SQLITE_IOERR_DELETE marks this case, plain SQLITE_IOERR the one where the rows could not be
    // removed either.
    throw SqlError(QStringLiteral("wiping the local mirror: %1; its rows are gone, the file is deleted at the next start").arg(failure), SQLITE_IOERR_DELETE);
}

// Leaves the database open but without its tables, so they have to be created again before rows
// are read or stored.
QCoro::Task<> LocalMirror::emptyInPlace()
{
    auto dropping = database().transaction([](SqlConnection &c) {
        // SQLite refuses to drop its own tables, such as sqlite_sequence. The name is compared
        // through substr because LIKE would take the underscore for a wildcard. The whole list is
        // read before the first drop changes it.
        const SqlResult tables = c.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'"));
        for (const SqlValues &row : tables.rows)
            c.execute(QStringLiteral("DROP TABLE %1").arg(LocalSchema::quoted(row.front().asText())));
    });
    co_await std::move(dropping);
    // Without this the dropped rows stay in free pages of the file and in its journal.
    auto compacting = database().run([](SqlConnection &c) {
        // VACUUM cannot run inside a transaction, hence the separate run after the drops. In
        // write-ahead mode it writes to the journal too, so the checkpoint that truncates the
        // journal comes last.
        c.execute(QStringLiteral("VACUUM"));
        c.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    });
    co_await std::move(compacting);
}

// _local_id comes first, so column i of dataColumns stands at position i + 1 of the result.
QString LocalMirror::selectAllSql(const RecordAdapter &adapter)
{
    return QStringLiteral("SELECT \"_local_id\", %1 FROM %2 ORDER BY \"_local_id\"").arg(columnList(dataColumns(adapter)), table(adapter));
}

// Only the column name enters the text; the value is bound later. The comparison is a plain =, so
// a null value finds no rows, not even those where the column is null.
QString LocalMirror::selectWhereSql(const RecordAdapter &adapter, const QString &field)
{
    const std::optional<QString> column = adapter.localColumnOf(field);
    if (!column)
        throw StateError(QStringLiteral("%1 has no field %2").arg(adapter.tableName(), field));
    return QStringLiteral("SELECT \"_local_id\", %1 FROM %2 WHERE %3 = ? ORDER BY \"_local_id\"")
        .arg(columnList(dataColumns(adapter)), table(adapter), LocalSchema::quoted(*column));
}

// For the columns id and name this inserts both, and on a known id sets name alone, as the id is
// equal already. The row comparison uses IS NOT because <> yields null when a side is null: a name
// going from null to "a" would then be skipped. With IS NOT it is written, while null to null
// counts as unchanged.
QString LocalMirror::upsertSql(const RecordAdapter &adapter)
{
    const QStringList columns = dataColumns(adapter);
    QStringList placeholders;
    QStringList assignments;
    for (const QString &c : columns) {
        placeholders.append(QStringLiteral("?"));
        if (c != QStringLiteral("id"))
            assignments.append(QStringLiteral("%1 = excluded.%1").arg(LocalSchema::quoted(c)));
    }
    const QString t = table(adapter);
    QString sql
        = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (\"id\") DO ").arg(t, columnList(columns), placeholders.join(QStringLiteral(", ")));
    // A table with no column but id has nothing to assign, and an empty SET list is a syntax
    // error.
    if (assignments.isEmpty())
        return sql + QStringLiteral("NOTHING");
    // The WHERE leaves a row that would not change untouched: no page is written for it.
    return sql
        + QStringLiteral("UPDATE SET %1 WHERE (%2) IS NOT (%3)")
              .arg(assignments.join(QStringLiteral(", ")), columnList(columns, t + QLatin1Char('.')), columnList(columns, QStringLiteral("excluded.")));
}

QCoro::Task<std::vector<LocalRow>> LocalMirror::readRows(const RecordAdapter &adapter)
{
    const QString sql = selectAllSql(adapter);
    // The lambda may refer to sql because it lives in the coroutine's frame, which lasts until the
    // read is done.
    auto read = database().run([&sql](SqlConnection &c) {
        return SqlConnection::toLocalRows(c.query(sql));
    });
    co_return co_await std::move(read);
}

QCoro::Task<std::vector<LocalRow>> LocalMirror::readRowsWhere(const RecordAdapter &adapter, QString field, SqlValue value)
{
    const QString sql = selectWhereSql(adapter, field);
    auto read = database().run([&sql, &value](SqlConnection &c) {
        return SqlConnection::toLocalRows(c.query(sql, { value }));
    });
    co_return co_await std::move(read);
}

// The adapter is still used inside the transaction, so it must outlive the returned task; the rows
// are the task's own. Of three rows, one new, one different and one equal to what is stored,
// written becomes 2 and unchanged 1. An id repeated in the batch is compared with what its earlier
// row left.
QCoro::Task<std::optional<LocalMirror::UpsertResult>> LocalMirror::upsertRows(const RecordAdapter &adapter, std::vector<LocalRow> rows, quint64 epoch)
{
    const QString sql = upsertSql(adapter);
    const QStringList columns = dataColumns(adapter);
    auto store = database().transactionAt(epoch, [&](SqlConnection &c) {
        UpsertResult result;
        SqlStatement statement = c.prepare(sql);
        for (const LocalRow &row : rows) {
            statement.bindAll(valuesInOrder(adapter, columns, row));
            statement.run();
            if (c.changes() > 0)
                ++result.written;
            else
                ++result.unchanged;
            // SQLite rejects new bindings on a statement that has run and was not reset.
            statement.reset();
        }
        return result;
    });
    co_return co_await std::move(store);
}

// Pages by key, not by offset, so rows deleted between two calls shift nothing. With keys 1, 2, 5,
// 9 and a limit of 2, starting after 0 gives 1 and 2, after 2 gives 5 and 9, and after 9 an empty
// list. SQLite takes a negative limit as no limit.
QCoro::Task<std::vector<LocalMirror::RowKey>> LocalMirror::readKeys(const RecordAdapter &adapter, qint64 afterLocalId, int limit)
{
    const QString sql = QStringLiteral("SELECT \"_local_id\", \"id\" FROM %1 WHERE \"_local_id\" > ? ORDER BY \"_local_id\" LIMIT ?").arg(table(adapter));
    auto read = database().run([&](SqlConnection &c) {
        std::vector<RowKey> keys;
        SqlStatement statement = c.prepare(sql);
        statement.bindAll({ SqlValue::integer(afterLocalId), SqlValue::integer(limit) });
        while (statement.step()) {
            const SqlValue id = statement.column(1);
            // An id that is not text, null included, is returned as a null string, so its row
            // still appears in the page.
            keys.push_back({ statement.column(0).asInteger(), id.storageClass() == SqlValue::StorageClass::text ? id.asText() : QString() });
        }
        return keys;
    });
    co_return co_await std::move(read);
}

// Counts the rows really removed: for 4, 4, 7 with no row 7 stored, the result is 1. An empty
// optional is distinct from 0, which means that nothing matched.
QCoro::Task<std::optional<qint64>> LocalMirror::deleteByLocalIds(const RecordAdapter &adapter, std::vector<qint64> localIds, quint64 epoch)
{
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE \"_local_id\" = ?").arg(table(adapter));
    auto remove = database().transactionAt(epoch, [&](SqlConnection &c) {
        qint64 deleted = 0;
        SqlStatement statement = c.prepare(sql);
        for (qint64 id : localIds) {
            statement.bind(1, SqlValue::integer(id));
            statement.run();
            deleted += c.changes();
            statement.reset();
        }
        return deleted;
    });
    co_return co_await std::move(remove);
}

// Runs directly on the given connection and starts no transaction, so grouping it with other
// statements is up to the caller. The returned key is the one the row is stored under now, which
// differs from the key passed in when that row was gone.
qint64 LocalMirror::saveRow(const RecordAdapter &adapter, const LocalRow &row, std::optional<qint64> key, SqlConnection &c)
{
    const QStringList columns = dataColumns(adapter);
    SqlValues values = valuesInOrder(adapter, columns, row);
    if (key) {
        QStringList assignments;
        for (const QString &column : columns)
            assignments.append(LocalSchema::quoted(column) + QStringLiteral(" = ?"));
        // The key is bound last, to match the placeholder in the WHERE.
        values.append(SqlValue::integer(*key));
        c.execute(QStringLiteral("UPDATE %1 SET %2 WHERE \"_local_id\" = ?").arg(table(adapter), assignments.join(QStringLiteral(", "))), values);
        // SQLite counts a matched row as changed even if its values stay the same, so 0 means that
        // the key is gone.
        if (c.changes() == 1)
            return *key;
        // The record's own key names no stored row any more: store it as a new row.
        values.removeLast();
    }
    QStringList placeholders;
    for (qsizetype i = 0; i < columns.size(); ++i)
        placeholders.append(QStringLiteral("?"));
    // Unlike upsertSql, this has no conflict clause: an id already held by another row makes the
    // insert fail.
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table(adapter), columnList(columns), placeholders.join(QStringLiteral(", "))), values);
    return c.lastInsertId();
}

} // namespace vorda
