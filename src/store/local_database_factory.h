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
    // Removes a database's files; tests replace it to make the delete fail.
    using FileRemover = Database::FileRemover;

    static constexpr const char *busyTimeoutStatement = "PRAGMA busy_timeout = 5000";
    static constexpr const char *journalModeStatement = "PRAGMA journal_mode = WAL";

    // Probes that SQLite can open a database at all (throws SqlError otherwise).
    static LocalDatabaseFactory create(StatementRunner runner = {}, FileRemover remover = {});

    QCoro::Task<std::shared_ptr<Database>> openDatabase(QString path) const;
    // Deletes a closed database's files (removeDatabaseFiles unless replaced).
    void deleteDatabase(const QString &path) const;
    // Removes the -wal, -shm and -journal companions, then the file itself; throws when one
    // stays. The file goes last, so that a failure never leaves old journal pages beside a
    // new, empty file.
    static void removeDatabaseFiles(const QString &path);

    void configureDatabase(SqlConnection &connection) const;

private:
    LocalDatabaseFactory(StatementRunner runner, FileRemover remover);
    StatementRunner m_runner;
    FileRemover m_remover;
};

} // namespace vorda
