#pragma once

#include "database.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>

namespace vorda {

// Opens both local databases, so that every connection gets the same two statements
// first: the busy time-out (its failure fails the open) and the write-ahead journal
// (its failure is swallowed: the database works without it).
class LocalDatabaseFactory
{
public:
    // Runs one statement on a new connection; tests replace it to make one fail.
    using StatementRunner = std::function<void(SqlConnection &, const QString &sql)>;

    static constexpr const char *busyTimeoutStatement = "PRAGMA busy_timeout = 5000";
    static constexpr const char *journalModeStatement = "PRAGMA journal_mode = WAL";

    // Probes that SQLite can open a database at all (throws SqlError otherwise).
    static LocalDatabaseFactory create(StatementRunner runner = {});

    QCoro::Task<std::shared_ptr<Database>> openDatabase(QString path) const;
    // Removes the file with its -wal, -shm and -journal companions; throws when one stays.
    static void deleteDatabase(const QString &path);

    void configureDatabase(SqlConnection &connection) const;

private:
    explicit LocalDatabaseFactory(StatementRunner runner);
    StatementRunner m_runner;
};

} // namespace vorda
