#pragma once

#include "auth_session.h"
#include "secret_store.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace vorda {

class PreferenceStore;

// Where the auth session outlives the process: one entry of the secret store per
// environment and backend address, holding the tokens only. When the secret store
// fails (or there is none) the session stays in memory for this run: the failure is
// logged once as "session store: <error>" and no session is read or written again.
//
// A sign-out is the exception: it always asks the store to remove the entry. When the
// removal fails, a marker in the preferences (the entry's key, no secret) records the
// sign-out; the next start removes the entry and does not restore it.
class SessionStore
{
public:
    static inline const QString signedOutKey = QStringLiteral("vorda.session.signedOut");

    // secrets may be null: memory only from the start (nothing logged). preferences may
    // be null: a failed removal is then only logged.
    SessionStore(SecretStore *secrets, const QString &environment, const QString &backendAddress, PreferenceStore *preferences = nullptr);

    // The stored tokens (access token, refresh token, expiry); the user is read from
    // the access token. None when nothing usable is stored, or the entry is of a
    // sign-out whose removal failed.
    QCoro::Task<std::optional<AuthSession>> load();
    QCoro::Task<> save(const AuthSession &session);
    QCoro::Task<> clear();

    [[nodiscard]] bool isMemoryOnly() const
    {
        return m_secrets == nullptr || m_failed;
    }
    [[nodiscard]] const QString &key() const
    {
        return m_key;
    }

private:
    void fallBackToMemory(const std::exception &error);
    // Removes the entry; false (the store failed, which is logged) when it may still be there.
    QCoro::Task<bool> removeEntry();
    [[nodiscard]] bool signedOutMarked() const;
    void markSignedOut(bool marked);

    SecretStore *m_secrets;
    PreferenceStore *m_preferences;
    QString m_key;
    bool m_failed = false;
};

} // namespace vorda
