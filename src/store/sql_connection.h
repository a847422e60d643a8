#pragma once

#include "records/query_runner.h"
#include "sql_result.h"

#include <QHash>
#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace vorda {

class SqlConnection;

// One prepared statement taken from the connection's cache. It is reset and its
// bindings cleared when the handle goes, so the cached statement is ready for the next
// user. Lives only on the worker thread, inside one job.
class SqlStatement
{
public:
    SqlStatement(SqlStatement &&other) noexcept;
    SqlStatement &operator=(SqlStatement &&) = delete;
    SqlStatement(const SqlStatement &) = delete;
    ~SqlStatement();

    void bind(int index, const SqlValue &value); // 1-based, as SQLite counts
    void bindAll(const SqlValues &values);
    // Steps once: true while a row is ready, false when done; throws on any other code.
    bool step();
    // Steps to the end of a statement that gives no rows.
    void run();
    void reset();

    [[nodiscard]] int columnCount() const;
    [[nodiscard]] QString columnName(int index) const;
    [[nodiscard]] SqlValue column(int index) const;
    [[nodiscard]] SqlValues row() const;
    [[nodiscard]] int parameterCount() const;

private:
    friend class SqlConnection;
    SqlStatement(SqlConnection *connection, sqlite3_stmt *statement);
    void check(int rc, const char *what) const;

    SqlConnection *m_connection;
    sqlite3_stmt *m_statement;
};

// One open SQLite connection with its cache of prepared statements. Not thread-safe:
// a Database uses it from its worker thread only. As a QueryRunner it answers the
// record adapters' raw queries inside a job (the transaction of an upsert).
class SqlConnection final : public QueryRunner
{
public:
    // Opens (creating when missing) the file at path, or ":memory:".
    static std::unique_ptr<SqlConnection> open(const QString &path);
    ~SqlConnection() override;
    SqlConnection(const SqlConnection &) = delete;
    SqlConnection &operator=(const SqlConnection &) = delete;

    // The cached statement for this text, prepared on first use.
    SqlStatement prepare(const QString &sql);
    // Runs one statement and collects its rows.
    SqlResult query(const QString &sql, const SqlValues &args = {});
    // Runs one statement and gives the number of rows it changed.
    qint64 execute(const QString &sql, const SqlValues &args = {});

    std::vector<LocalRow> rawQuery(const QString &sql, const std::vector<SqlValue> &arguments) override;
    // Rows of a result as the record kit reads them.
    [[nodiscard]] static std::vector<LocalRow> toLocalRows(const SqlResult &result);

    [[nodiscard]] qint64 lastInsertId() const;
    [[nodiscard]] qint64 changes() const;
    [[nodiscard]] bool inTransaction() const;
    [[nodiscard]] const QString &path() const
    {
        return m_path;
    }

    // Finalises every cached statement and closes; throws when SQLite refuses to close.
    void close();

    // "<what>: <SQLite's message> (<code>)"
    [[nodiscard]] QString errorText(const char *what, int rc) const;

private:
    SqlConnection(sqlite3 *db, QString path);
    void finalizeAll();

    sqlite3 *m_db;
    QString m_path;
    QHash<QString, sqlite3_stmt *> m_cache;
};

} // namespace vorda
