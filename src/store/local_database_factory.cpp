/*
 * Turns a path into an open Database and removes the files of a closed one. The statement runner
 * and the file remover are held as functions, so the built-in ones and any replacements take the
 * same path: openDatabase hands Database::open a step that runs configureDatabase on a connection,
 * and deleteDatabase calls the remover.
 */
#include "local_database_factory.h"

#include "sql_error.h"

#include <QFile>
#include <sqlite3.h>

namespace vorda {

namespace {

void runStatement(SqlConnection &connection, const QString &sql)
{
    connection.query(sql);
}

} // namespace

LocalDatabaseFactory::LocalDatabaseFactory(StatementRunner runner, FileRemover remover)
    : m_runner(runner ? std::move(runner) : StatementRunner(runStatement))
    , m_remover(remover ? std::move(remover) : FileRemover(removeDatabaseFiles))
{
}

LocalDatabaseFactory LocalDatabaseFactory::create(StatementRunner runner, FileRemover remover)
{
    // An in-memory database exercises SQLite without leaving a file behind.
    SqlConnection::open(QStringLiteral(":memory:"))->close();
    return LocalDatabaseFactory(std::move(runner), std::move(remover));
}

void LocalDatabaseFactory::configureDatabase(SqlConnection &connection) const
{
    m_runner(connection, QString::fromLatin1(busyTimeoutStatement));
    try {
        m_runner(connection, QString::fromLatin1(journalModeStatement));
    } catch (const std::exception &) {
        // Without the write-ahead journal the database still works, only slower.
    }
}

QCoro::Task<std::shared_ptr<Database>> LocalDatabaseFactory::openDatabase(QString path) const
{
    // The step holds its own copy of the runner, so it does not depend on this factory's lifetime.
    const StatementRunner runner = m_runner;
    Database::ConnectStep step = [runner](SqlConnection &c) {
        LocalDatabaseFactory(runner, {}).configureDatabase(c);
    };
    // Named locals, not temporaries, around co_await: g++ 12 may destroy those twice.
    auto task = Database::open(std::move(path), std::move(step));
    co_return co_await std::move(task);
}

void LocalDatabaseFactory::deleteDatabase(const QString &path) const
{
    m_remover(path);
}

void LocalDatabaseFactory::removeDatabaseFiles(const QString &path)
{
    for (const char *suffix : { "-wal", "-shm", "-journal", "" }) {
        QFile file(path + QString::fromLatin1(suffix));
        // A missing file is skipped, so a delete that stopped half-way can be repeated.
        if (file.exists() && !file.remove())
            throw SqlError(QStringLiteral("deleting %1: %2").arg(file.fileName(), file.errorString()), SQLITE_IOERR_DELETE);
    }
}

} // namespace vorda
