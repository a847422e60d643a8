#include "sql_connection.h"

#include "sql_error.h"

#include <sqlite3.h>

namespace vorda {

SqlStatement::SqlStatement(SqlConnection *connection, sqlite3_stmt *statement)
    : m_connection(connection)
    , m_statement(statement)
{
}

SqlStatement::SqlStatement(SqlStatement &&other) noexcept
    : m_connection(other.m_connection)
    , m_statement(other.m_statement)
{
    other.m_statement = nullptr;
}

SqlStatement::~SqlStatement()
{
    if (m_statement) {
        // The step's error was already reported; reset only readies the statement.
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
}

void SqlStatement::check(int rc, const char *what) const
{
    if (rc != SQLITE_OK)
        throw SqlError(m_connection->errorText(what, rc), rc);
}

void SqlStatement::bind(int index, const SqlValue &value)
{
    int rc = SQLITE_OK;
    switch (value.storageClass()) {
    case SqlValue::StorageClass::null:
        rc = sqlite3_bind_null(m_statement, index);
        break;
    case SqlValue::StorageClass::integer:
        rc = sqlite3_bind_int64(m_statement, index, value.asInteger());
        break;
    case SqlValue::StorageClass::real:
        rc = sqlite3_bind_double(m_statement, index, value.asReal());
        break;
    case SqlValue::StorageClass::text: {
        const QString &t = value.asText();
        rc = sqlite3_bind_text16(m_statement, index, t.utf16(), int(t.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
        break;
    }
    case SqlValue::StorageClass::blob: {
        const QByteArray &b = value.asBlob();
        rc = sqlite3_bind_blob64(m_statement, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    check(rc, "binding a value");
}

void SqlStatement::bindAll(const SqlValues &values)
{
    if (values.size() != parameterCount())
        throw SqlError(QStringLiteral("binding values: %1 given for %2 parameters").arg(values.size()).arg(parameterCount()), SQLITE_RANGE);
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
}

bool SqlStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw SqlError(m_connection->errorText("running a statement", rc), rc);
}

void SqlStatement::run()
{
    while (step()) { }
}

void SqlStatement::reset()
{
    // After a failed step reset repeats that step's code; the step already threw it.
    sqlite3_reset(m_statement);
    check(sqlite3_clear_bindings(m_statement), "clearing bindings");
}

int SqlStatement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

int SqlStatement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_statement);
}

QString SqlStatement::columnName(int index) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, index));
}

SqlValue SqlStatement::column(int index) const
{
    switch (sqlite3_column_type(m_statement, index)) {
    case SQLITE_INTEGER:
        return SqlValue::integer(sqlite3_column_int64(m_statement, index));
    case SQLITE_FLOAT:
        return SqlValue::real(sqlite3_column_double(m_statement, index));
    case SQLITE_TEXT: {
        const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(m_statement, index));
        if (!text)
            throw SqlError(m_connection->errorText("reading a text", SQLITE_NOMEM), SQLITE_NOMEM);
        const int bytes = sqlite3_column_bytes16(m_statement, index);
        return SqlValue::text(QString::fromUtf16(text, bytes / 2));
    }
    case SQLITE_BLOB: {
        const int bytes = sqlite3_column_bytes(m_statement, index);
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, index));
        return SqlValue::blob(QByteArray(data, bytes));
    }
    default:
        return SqlValue();
    }
}

SqlValues SqlStatement::row() const
{
    SqlValues values;
    const int n = columnCount();
    values.reserve(n);
    for (int i = 0; i < n; ++i)
        values.append(column(i));
    return values;
}

SqlConnection::SqlConnection(sqlite3 *db, QString path)
    : m_db(db)
    , m_path(std::move(path))
{
}

std::unique_ptr<SqlConnection> SqlConnection::open(const QString &path)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString text
            = QStringLiteral("opening %1: %2 (%3)").arg(path, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc))).arg(rc);
        sqlite3_close(db); // a handle is given even on failure; closing it cannot fail here
        throw SqlError(text, rc);
    }
    sqlite3_extended_result_codes(db, 1);
    return std::unique_ptr<SqlConnection>(new SqlConnection(db, path));
}

SqlConnection::~SqlConnection()
{
    if (m_db) {
        finalizeAll();
        sqlite3_close_v2(m_db);
    }
}

QString SqlConnection::errorText(const char *what, int rc) const
{
    const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    return QStringLiteral("%1: %2 (%3)").arg(QString::fromUtf8(what), message).arg(rc);
}

SqlStatement SqlConnection::prepare(const QString &sql)
{
    if (!m_db)
        throw SqlError(QStringLiteral("preparing a statement: the database is closed"), SQLITE_MISUSE);
    auto it = m_cache.constFind(sql);
    if (it != m_cache.constEnd())
        return SqlStatement(this, it.value());
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw SqlError(errorText("preparing a statement", rc), rc);
    }
    if (!statement) // only blanks or a comment
        throw SqlError(QStringLiteral("preparing a statement: no statement in the text"), SQLITE_MISUSE);
    m_cache.insert(sql, statement);
    return SqlStatement(this, statement);
}

SqlResult SqlConnection::query(const QString &sql, const SqlValues &args)
{
    SqlStatement statement = prepare(sql);
    statement.bindAll(args);
    SqlResult result;
    const int n = statement.columnCount();
    for (int i = 0; i < n; ++i)
        result.columns.append(statement.columnName(i));
    while (statement.step())
        result.rows.push_back(statement.row());
    return result;
}

qint64 SqlConnection::execute(const QString &sql, const SqlValues &args)
{
    SqlStatement statement = prepare(sql);
    statement.bindAll(args);
    statement.run();
    return changes();
}

std::vector<LocalRow> SqlConnection::rawQuery(const QString &sql, const std::vector<SqlValue> &arguments)
{
    return toLocalRows(query(sql, SqlValues(arguments.begin(), arguments.end())));
}

std::vector<LocalRow> SqlConnection::toLocalRows(const SqlResult &result)
{
    std::vector<LocalRow> rows;
    rows.reserve(result.rows.size());
    for (const SqlValues &values : result.rows) {
        LocalRow row;
        row.reserve(result.columns.size());
        for (qsizetype i = 0; i < result.columns.size(); ++i)
            row.append(result.columns.at(i), values.at(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

qint64 SqlConnection::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

qint64 SqlConnection::changes() const
{
    return sqlite3_changes64(m_db);
}

bool SqlConnection::inTransaction() const
{
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

void SqlConnection::finalizeAll()
{
    for (sqlite3_stmt *statement : std::as_const(m_cache))
        sqlite3_finalize(statement);
    m_cache.clear();
}

void SqlConnection::close()
{
    if (!m_db)
        return;
    finalizeAll();
    const int rc = sqlite3_close(m_db);
    if (rc != SQLITE_OK)
        throw SqlError(errorText("closing the database", rc), rc);
    m_db = nullptr;
}

} // namespace vorda
