/*
 * Wraps QtKeychain's signal-driven jobs as coroutines. Each operation creates a job, sets its key,
 * awaits finish and only then looks at the job's error. A missing entry is an ordinary result for
 * read and remove; other errors and time-outs leave as SecretStoreError.
 */
#include "keychain_secret_store.h"

#include <QCoro/QCoroSignal>
#include <chrono>
#include <qt6keychain/keychain.h>

namespace vorda {

namespace {

// Runs a started job to its end; the job deletes itself afterwards (also after a
// time-out, when it finishes late).
QCoro::Task<> finish(QKeychain::Job *job, int timeoutMs)
{
    // The callers still read error() and binaryData() after the job has finished, so it must not
    // delete itself at that moment.
    job->setAutoDelete(false);
    job->start();
    const auto done = co_await qCoro(job, &QKeychain::Job::finished, std::chrono::milliseconds(timeoutMs));
    if (!done) {
        // The job may still be running, so its deletion is tied to its own finished signal.
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        throw SecretStoreError("the secret store gave no answer");
    }
    // Deletion waits for the event loop, so the caller may use the job after this returns, but
    // only until it awaits again.
    job->deleteLater();
}

[[noreturn]] void fail(QKeychain::Job *job)
{
    throw SecretStoreError(QStringLiteral("%1 (error %2)").arg(job->errorString()).arg(int(job->error())).toStdString());
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service, int timeoutMs)
    : m_service(std::move(service))
    , m_timeoutMs(timeoutMs)
{
}

QCoro::Task<std::optional<QByteArray>> KeychainSecretStore::read(QString key)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    co_await finish(job, m_timeoutMs);
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        fail(job);
    co_return job->binaryData();
}

QCoro::Task<> KeychainSecretStore::write(QString key, QByteArray secret)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setBinaryData(secret);
    co_await finish(job, m_timeoutMs);
    if (job->error() != QKeychain::NoError)
        fail(job);
}

QCoro::Task<> KeychainSecretStore::remove(QString key)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    co_await finish(job, m_timeoutMs);
    // Removing an absent key succeeds, so a removal can be repeated.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail(job);
}

} // namespace vorda
