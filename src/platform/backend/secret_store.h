#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <optional>
#include <stdexcept>

namespace vorda {

// The secret store did not answer or refused. The text names the store's error, never
// the secret.
class SecretStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Secrets by key, in the operating system's secret store or elsewhere.
class SecretStore
{
public:
    virtual ~SecretStore() = default;
    // None when nothing is stored under key.
    virtual QCoro::Task<std::optional<QByteArray>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QByteArray secret) = 0;
    // Removing an entry that does not exist is no error.
    virtual QCoro::Task<> remove(QString key) = 0;
};

// In memory, for tests; can be told to fail like a store that does not answer.
class MemorySecretStore final : public SecretStore
{
public:
    QCoro::Task<std::optional<QByteArray>> read(QString key) override;
    QCoro::Task<> write(QString key, QByteArray secret) override;
    QCoro::Task<> remove(QString key) override;

    // Every later call throws SecretStoreError(error); an empty text heals it.
    void setFailure(const QString &error)
    {
        m_failure = error;
    }
    [[nodiscard]] const QHash<QString, QByteArray> &entries() const
    {
        return m_entries;
    }

private:
    void throwIfFailing() const;
    QHash<QString, QByteArray> m_entries;
    QString m_failure;
};

} // namespace vorda
