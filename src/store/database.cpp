/*
 * Carries SQL jobs to a worker thread and their results back. A coroutine awaits a Dispatch, which
 * posts its job to the worker's event loop; the job runs there, its exception is kept, and a
 * second post resumes the coroutine through m_home. The event loop's queue is what keeps the jobs
 * in order, and the connection is touched on the worker alone. The destructor uses the same queue
 * to close the connection.
 */
#include "database.h"

#include "sql_error.h"
#include "vorda_log.h"

#include <QObject>
#include <QThread>
#include <sqlite3.h>

namespace vorda {

struct Database::Worker {
    QThread thread;
    QObject *context = nullptr; // lives on thread; jobs are posted to it
    std::unique_ptr<SqlConnection> connection;

    // Throws on the worker, inside the try of Dispatch::await_suspend(), so a job without a
    // connection fails at its caller's co_await.
    SqlConnection &require()
    {
        if (!connection)
            throw SqlError(QStringLiteral("the database is closed"), SQLITE_MISUSE);
        return *connection;
    }
};

Database::Database(QString path, ConnectStep onConnect)
    : m_path(std::move(path))
    , m_onConnect(std::move(onConnect))
    , m_home(std::make_unique<QObject>())
    , m_worker(std::make_unique<Worker>())
{
    m_worker->thread.setObjectName(QStringLiteral("sqlite"));
    m_worker->context = new QObject;
    m_worker->context->moveToThread(&m_worker->thread);
    m_worker->thread.start();
}

Database::~Database()
{
    // Queued behind every job already started, so the connection closes last.
    Worker *worker = m_worker.get();
    QMetaObject::invokeMethod(
        worker->context,
        [worker] {
            worker->connection.reset();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    // Blocks until the queued jobs and the close are done. The context may be deleted from here
    // because its thread has ended by then.
    worker->thread.wait();
    delete worker->context;
}

QCoro::Task<std::shared_ptr<Database>> Database::open(QString path, ConnectStep onConnect)
{
    std::shared_ptr<Database> db(new Database(std::move(path), std::move(onConnect)));
    Database *raw = db.get();
    auto op = db->dispatchOnWorker([raw](Worker &w) {
        auto connection = SqlConnection::open(raw->m_path);
        if (raw->m_onConnect)
            raw->m_onConnect(*connection);
        // Stored after the connect step has passed, so no job ever gets a connection whose
        // preparation failed.
        w.connection = std::move(connection);
    });
    co_await op;
    co_return db;
}

Database::Dispatch Database::dispatch(Job job)
{
    return Dispatch(this, [job = std::move(job)](Worker &w) {
        job(w.require());
    });
}

// The Dispatch lies in the frame of the suspended coroutine, so the captured this stays valid
// until the resume. m_error is written before the resume is posted and read after it, so it needs
// no lock.
void Database::Dispatch::await_suspend(std::coroutine_handle<> handle)
{
    Worker *worker = m_db->m_worker.get();
    QObject *home = m_db->m_home.get();
    QMetaObject::invokeMethod(
        worker->context,
        [this, worker, home, handle] {
            try {
                m_job(*worker);
            } catch (...) {
                m_error = std::current_exception();
            }
            QMetaObject::invokeMethod(
                home,
                [handle] {
                    handle.resume();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

QCoro::Task<SqlResult> Database::query(QString sql, SqlValues args)
{
    // The references point into this coroutine's frame, which stays suspended until the worker is
    // done with them.
    auto task = run([&sql, &args](SqlConnection &c) {
        return c.query(sql, args);
    });
    co_return co_await std::move(task);
}

QCoro::Task<qint64> Database::execute(QString sql, SqlValues args)
{
    auto task = run([&sql, &args](SqlConnection &c) {
        return c.execute(sql, args);
    });
    co_return co_await std::move(task);
}

QCoro::Task<std::vector<LocalRow>> Database::rawQuery(QString sql, std::vector<SqlValue> arguments)
{
    auto task = run([&sql, &arguments](SqlConnection &c) {
        return c.rawQuery(sql, arguments);
    });
    co_return co_await std::move(task);
}

void Database::inTransaction(SqlConnection &c, const std::function<void()> &body)
{
    // Stands outside the try: if BEGIN fails, there is no transaction of ours to roll back.
    // IMMEDIATE takes the write lock now rather than at the first write.
    c.execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        body();
        c.execute(QStringLiteral("COMMIT"));
    } catch (...) {
        // SQLite ends the transaction itself after some errors, and a ROLLBACK would then fail.
        if (c.inTransaction()) {
            try {
                c.execute(QStringLiteral("ROLLBACK"));
            } catch (const std::exception &e) {
                // The first failure is the one the caller sees; this one is only told.
                vordaLog(QStringLiteral("sqlite"), QStringLiteral("rollback failed: %1").arg(QString::fromUtf8(e.what())));
            }
        }
        throw;
    }
}

QCoro::Task<> Database::recreate(FileRemover removeFiles)
{
    auto op = dispatchOnWorker([this, &removeFiles](Worker &w) {
        if (w.connection) {
            // If close() throws, the job ends here with the connection still held and the file
            // untouched.
            w.connection->close();
            w.connection.reset();
        }
        // Held back until the file is open again, so that later jobs find a connection even though
        // this call fails.
        std::exception_ptr removal;
        try {
            removeFiles(m_path);
        } catch (...) {
            removal = std::current_exception();
        }
        try {
            auto connection = SqlConnection::open(m_path);
            if (m_onConnect)
                m_onConnect(*connection);
            w.connection = std::move(connection);
        } catch (...) {
            // The first failure is the one the caller sees.
            if (!removal)
                throw;
        }
        if (removal)
            std::rethrow_exception(removal);
    });
    co_await op;
}

} // namespace vorda
