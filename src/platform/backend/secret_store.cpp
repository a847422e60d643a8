/*
 * Keeps secrets in a hash in memory, where every read, write and remove first throws if a failure
 * text is set.
 */
#include "secret_store.h"

namespace vorda {

void MemorySecretStore::throwIfFailing() const
{
    if (!m_failure.isEmpty())
        throw SecretStoreError(m_failure.toStdString());
}

QCoro::Task<std::optional<QByteArray>> MemorySecretStore::read(QString key)
{
    throwIfFailing();
    const auto it = m_entries.constFind(key);
    if (it == m_entries.constEnd())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<> MemorySecretStore::write(QString key, QByteArray secret)
{
    throwIfFailing();
    m_entries.insert(key, secret);
    co_return;
}

QCoro::Task<> MemorySecretStore::remove(QString key)
{
    // Checked before the hash is touched, so a failing call leaves the entries unchanged.
    throwIfFailing();
    m_entries.remove(key);
    co_return;
}

} // namespace vorda
