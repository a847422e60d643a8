#pragma once

#include "auth_session.h"
#include "secret_store.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace vorda {

// Where the auth session outlives the process: one entry of the secret store per
// environment and backend address, holding the tokens only. When the secret store
// fails (or there is none) the session stays in memory for this run: the failure is
// logged once as "session store: <error>" and the store is not asked again.
class SessionStore
{
public:
    // secrets may be null: memory only from the start (nothing logged).
    SessionStore(SecretStore *secrets, const QString &environment, const QString &backendAddress);

    // The stored tokens (access token, refresh token, expiry); the user is read from
    // the access token. None when nothing usable is stored.
    QCoro::Task<std::optional<AuthSession>> load();
    QCoro::Task<> save(const AuthSession &session);
    QCoro::Task<> clear();

    [[nodiscard]] bool isMemoryOnly() const
    {
        return m_secrets == nullptr;
    }
    [[nodiscard]] const QString &key() const
    {
        return m_key;
    }

private:
    void fallBackToMemory(const std::exception &error);

    SecretStore *m_secrets;
    QString m_key;
};

} // namespace vorda
