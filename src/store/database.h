#pragma once

#include "sql_connection.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

class QObject;
class QThread;

namespace vorda {

// What a job given the connection gives back; void becomes std::monostate where a value
// must be held.
template<typename F> using SqlJobResult = std::invoke_result_t<F &, SqlConnection &>;
template<typename F> using SqlJobValue = std::conditional_t<std::is_void_v<SqlJobResult<F>>, std::monostate, SqlJobResult<F>>;

// One SQLite database on a worker thread of its own. Every statement runs there, one job
// at a time in the order they were started; results come back to the thread that made
// the Database (the UI thread) as awaitable tasks. Await only from that thread.
//
// The epoch is raised when the data is thrown away (a wipe): a job started for an older
// epoch is dropped on the worker instead of writing rows that belong to the old data.
class Database final : public AsyncQueryRunner
{
public:
    using ConnectStep = std::function<void(SqlConnection &)>;
    using Job = std::function<void(SqlConnection &)>;
    using FileRemover = std::function<void(const QString &path)>;

    // Opens path (":memory:" for a private in-memory database) and runs onConnect on the
    // new connection; a failure of either fails the open.
    static QCoro::Task<std::shared_ptr<Database>> open(QString path, ConnectStep onConnect = {});
    ~Database() override;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    [[nodiscard]] const QString &path() const
    {
        return m_path;
    }

    QCoro::Task<SqlResult> query(QString sql, SqlValues args = {});
    QCoro::Task<qint64> execute(QString sql, SqlValues args = {});
    QCoro::Task<std::vector<LocalRow>> rawQuery(QString sql, std::vector<SqlValue> arguments) override;

    // Runs job(connection) on the worker; its value or exception comes back.
    template<typename F> QCoro::Task<SqlJobResult<F>> run(F job)
    {
        using R = SqlJobResult<F>;
        if constexpr (std::is_void_v<R>) {
            auto op = dispatch(Job(std::move(job)));
            co_await op;
        } else {
            std::optional<R> result;
            auto op = dispatch([&result, &job](SqlConnection &c) {
                result.emplace(job(c));
            });
            co_await op;
            co_return std::move(*result);
        }
    }

    // Runs job inside one transaction (BEGIN IMMEDIATE ... COMMIT); an exception rolls
    // everything back and comes back to the caller.
    template<typename F> QCoro::Task<SqlJobResult<F>> transaction(F job)
    {
        using R = SqlJobResult<F>;
        if constexpr (std::is_void_v<R>) {
            auto op = dispatch([&job](SqlConnection &c) {
                inTransaction(c, [&] {
                    job(c);
                });
            });
            co_await op;
        } else {
            std::optional<R> result;
            auto op = dispatch([&result, &job](SqlConnection &c) {
                inTransaction(c, [&] {
                    result.emplace(job(c));
                });
            });
            co_await op;
            co_return std::move(*result);
        }
    }

    // As transaction, but only while the epoch still equals epoch; otherwise the job is
    // dropped on the worker, nothing is written, and the answer is empty.
    template<typename F> QCoro::Task<std::optional<SqlJobValue<F>>> transactionAt(quint64 epoch, F job)
    {
        using R = SqlJobResult<F>;
        std::optional<SqlJobValue<F>> result;
        auto op = dispatch([this, epoch, &result, &job](SqlConnection &c) {
            if (m_epoch.load() != epoch)
                return;
            inTransaction(c, [&] {
                if constexpr (std::is_void_v<R>) {
                    job(c);
                    result.emplace();
                } else {
                    result.emplace(job(c));
                }
            });
        });
        co_await op;
        co_return result;
    }

    [[nodiscard]] quint64 epoch() const
    {
        return m_epoch.load();
    }
    // Makes every job started for an earlier epoch a no-op; gives the new epoch.
    quint64 raiseEpoch()
    {
        return ++m_epoch;
    }

    // Closes the connection (failing when SQLite does not close it: the connection then
    // stays), removes the file through removeFiles and opens a new, empty one with the same
    // connect step. When the removal fails, the file is opened again as it is and the
    // failure comes back: the database is never left without a connection.
    QCoro::Task<> recreate(FileRemover removeFiles);

private:
    struct Worker;

    using WorkerJob = std::function<void(Worker &)>;

    // The awaitable of one job on the worker.
    class Dispatch
    {
    public:
        Dispatch(Database *db, WorkerJob job)
            : m_db(db)
            , m_job(std::move(job))
        {
        }
        bool await_ready() const noexcept
        {
            return false;
        }
        void await_suspend(std::coroutine_handle<> handle);
        void await_resume()
        {
            if (m_error)
                std::rethrow_exception(m_error);
        }

    private:
        Database *m_db;
        WorkerJob m_job;
        std::exception_ptr m_error;
    };

    Database(QString path, ConnectStep onConnect);
    Dispatch dispatch(Job job);
    Dispatch dispatchOnWorker(WorkerJob job)
    {
        return Dispatch(this, std::move(job));
    }
    static void inTransaction(SqlConnection &c, const std::function<void()> &body);

    QString m_path;
    ConnectStep m_onConnect;
    std::atomic<quint64> m_epoch { 0 };
    std::unique_ptr<QObject> m_home; // lives on the creating thread; results are posted to it
    std::unique_ptr<Worker> m_worker;
};

} // namespace vorda
