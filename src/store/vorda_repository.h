#pragma once

#include "authorizing_http_client.h"
#include "local_mirror.h"
#include "refused_writes.h"
#include "write_queue.h"
#include "write_queue_client.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>

namespace vorda {

class BackendClient;
class Clock;
class PreferenceStore;
class SecretStore;

// What configure needs of the selected environment.
struct RepositoryEnvironment {
    QString name;
    QString backendBase;
    QString publicKey;
};

struct RepositoryOptions {
    // The selected environment; throws the Env state error when none is selected.
    // Without a callback configure fails with that error.
    std::function<RepositoryEnvironment()> environment;
    // The application-support folder; empty: the platform's one for this application.
    QString supportFolder;
    // Required: the refused writes live here.
    PreferenceStore *preferences = nullptr;
    // The platform's default HTTP client beneath the queue; null: a client of our own.
    HttpClient *innerClient = nullptr;
    // Where the backend client keeps the session; null: in memory only.
    SecretStore *secrets = nullptr;
    // Null: the system clock.
    Clock *clock = nullptr;
    // Tests make a connection statement fail with it; empty: run them.
    LocalDatabaseFactory::StatementRunner statementRunner;
    // Tests make the delete of a database's files fail with it; empty: delete them.
    LocalDatabaseFactory::FileRemover fileRemover;
};

// The one offline repository of the process: the mirror, the write queue, the refused
// writes and the backend client whose every request passes the queue. configure fills
// the process-wide slot once; everything else reaches it through requireRepository.
// Lives on the UI thread, to the end of the process.
class VordaRepository
{
public:
    static constexpr const char *notConfiguredSentence
        = "VordaRepository.configure() has not run, or this is a web build where the offline mirror is unavailable.";
    static constexpr const char *envNotSelectedSentence = "Env not selected: call Env.useDev() or Env.useProd() first.";

    ~VordaRepository();
    VordaRepository(const VordaRepository &) = delete;
    VordaRepository &operator=(const VordaRepository &) = delete;

    // Sets up the repository unless it exists. Any failure propagates and leaves the slot
    // empty (a later call starts again); a stamp of another server touches nothing.
    static QCoro::Task<> configure(RepositoryOptions options);
    // Throws StateError with notConfiguredSentence while the slot is empty.
    static VordaRepository &requireRepository();
    [[nodiscard]] static bool isConfigured();
    // Sign-out: forgets the refused writes, drops the queued writes, and replaces the
    // mirror by an empty, migrated one; work in flight is dropped. Nothing when not
    // configured. The queue's database and the stamp stay. When the mirror's file cannot
    // be deleted, the mirror is emptied in place and migrated all the same, the next start
    // deletes the file, and the failure comes back.
    static QCoro::Task<> wipeLocalMirror();
    // The end of the process: the repository and its databases close, while the
    // application still runs their worker threads.
    static void closeAtExit();
    // Tests only: empties the slot (the repository is destroyed).
    static void resetForTests();

    [[nodiscard]] LocalMirror &mirror()
    {
        return *m_mirror;
    }
    [[nodiscard]] WriteQueue &writeQueue()
    {
        return *m_queue;
    }
    [[nodiscard]] RefusedWrites &refusedWrites()
    {
        return *m_refused;
    }
    [[nodiscard]] AuthorizingHttpClient &authorizingClient()
    {
        return *m_authorizing;
    }
    // The top of the HTTP stack: what the backend client sends through.
    [[nodiscard]] HttpClient &httpClient()
    {
        return *m_queueClient;
    }
    [[nodiscard]] BackendClient &backend()
    {
        return *m_backend;
    }
    [[nodiscard]] const RecordDictionary &localDictionary() const
    {
        return RecordDictionary::local();
    }
    [[nodiscard]] const RecordDictionary &serverDictionary() const
    {
        return RecordDictionary::server();
    }
    [[nodiscard]] const QString &supportFolder() const
    {
        return m_folder;
    }
    [[nodiscard]] const RepositoryEnvironment &environment() const
    {
        return m_environment;
    }
    [[nodiscard]] QString queuePath() const;

    void startWriteQueue()
    {
        m_queue->start();
    }
    void stopWriteQueue()
    {
        m_queue->stop();
    }
    QCoro::Task<SqlResult> queuedRequests()
    {
        return m_queue->queuedRequests();
    }

    // The screens' reads: every record of R in the mirror, or those whose field (a record
    // field name) equals value; never from the server.
    template<class R> QCoro::Task<std::vector<R>> readAll()
    {
        return m_mirror->readAll<R>();
    }
    template<class R> QCoro::Task<std::vector<R>> readWhere(QString field, SqlValue value)
    {
        return m_mirror->readWhere<R>(std::move(field), std::move(value));
    }

    [[nodiscard]] static QString mirrorFileName(const QString &envName); // vorda_<env>_offline.sqlite
    [[nodiscard]] static QString queueFileName(const QString &envName); // vorda_<env>_queue.sqlite

private:
    VordaRepository();
    static QCoro::Task<> build(RepositoryOptions options);
    QCoro::Task<> wipe();

    RepositoryEnvironment m_environment;
    QString m_folder;
    std::unique_ptr<HttpClient> m_ownInner;
    std::unique_ptr<RefusedWrites> m_refused;
    std::unique_ptr<AuthorizingHttpClient> m_authorizing;
    std::unique_ptr<WriteQueue> m_queue;
    std::unique_ptr<WriteQueueClient> m_queueClient;
    std::unique_ptr<BackendClient> m_backend;
    std::unique_ptr<LocalMirror> m_mirror;
};

} // namespace vorda
