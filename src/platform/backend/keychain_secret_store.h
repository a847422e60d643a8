#pragma once

#include "secret_store.h"

namespace vorda {

// The operating system's secret store through QtKeychain (the Credential Manager on
// Windows, the Secret Service on Linux). A store that gives no answer within
// timeoutMs counts as failed, so a missing desktop service cannot hang the start.
class KeychainSecretStore final : public SecretStore
{
public:
    explicit KeychainSecretStore(QString service, int timeoutMs = 5000);

    QCoro::Task<std::optional<QByteArray>> read(QString key) override;
    QCoro::Task<> write(QString key, QByteArray secret) override;
    QCoro::Task<> remove(QString key) override;

private:
    QString m_service;
    int m_timeoutMs;
};

} // namespace vorda
