#pragma once

#include "auth_client.h"
#include "backend_endpoint.h"
#include "backend_errors.h"
#include "clock.h"
#include "http/http_client.h"
#include "realtime_client.h"
#include "rest_client.h"
#include "secret_store.h"
#include "session_store.h"
#include "storage_client.h"

#include <QObject>
#include <QUrl>
#include <memory>

namespace vorda {

struct BackendOptions {
    // Names the stored session's entry, together with the backend address.
    QString environment = QStringLiteral("devl");
    // Where the session outlives the process; null keeps it in memory only.
    SecretStore *secrets = nullptr;
    // Null: the system clock.
    Clock *clock = nullptr;
    // Records a sign-out whose removal from the secret store failed; null: none is kept.
    PreferenceStore *preferences = nullptr;
};

// The client of the hosted backend: auth, REST, realtime and storage over one base
// address and public key. Every HTTP request goes through the HttpClient it is given
// and carries "apikey" and "Authorization: Bearer <token>" (the public key while
// nobody is signed in).
class BackendClient : public QObject
{
    Q_OBJECT

public:
    // Throws StateError when baseUrl is not https (plain http only on loopback).
    BackendClient(HttpClient &http, const QUrl &baseUrl, const QString &publicKey, BackendOptions options = {}, QObject *parent = nullptr);
    ~BackendClient() override;

    [[nodiscard]] AuthClient &auth()
    {
        return *m_auth;
    }
    [[nodiscard]] RestClient &rest()
    {
        return *m_rest;
    }
    [[nodiscard]] RealtimeClient &realtime()
    {
        return *m_realtime;
    }
    [[nodiscard]] StorageClient &storage()
    {
        return *m_storage;
    }
    [[nodiscard]] const BackendEndpoint &endpoint() const
    {
        return m_endpoint;
    }

    // Restores the stored session; await before reading the current user.
    QCoro::Task<> start();

private:
    BackendEndpoint m_endpoint;
    Clock &m_clock;
    SessionStore m_sessionStore;
    std::unique_ptr<AuthClient> m_auth;
    std::unique_ptr<RestClient> m_rest;
    std::unique_ptr<RealtimeClient> m_realtime;
    std::unique_ptr<StorageClient> m_storage;
};

} // namespace vorda
