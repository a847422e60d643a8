#include "backend_client.h"

namespace vorda {

BackendClient::BackendClient(HttpClient &http, const QUrl &baseUrl, const QString &publicKey, BackendOptions options, QObject *parent)
    : QObject(parent)
    , m_endpoint(baseUrl, publicKey)
    , m_clock(options.clock ? *options.clock : Clock::system())
    , m_sessionStore(options.secrets, options.environment, m_endpoint.baseUrl().toString(), options.preferences)
{
    m_auth = std::make_unique<AuthClient>(http, m_endpoint, m_sessionStore, m_clock);
    m_rest = std::make_unique<RestClient>(http, m_endpoint, *m_auth);
    m_storage = std::make_unique<StorageClient>(http, m_endpoint, *m_auth);
    AuthClient *auth = m_auth.get();
    const QString key = m_endpoint.publicKey();
    m_realtime = std::make_unique<RealtimeClient>(m_endpoint, m_clock, [auth, key] {
        return auth->currentAccessToken().value_or(key);
    });
    // A joined channel would be closed by the server once its token expires.
    connect(m_auth.get(), &AuthClient::authEvent, this, [this](const AuthEvent &event) {
        if (event.session && event.kind != AuthEventKind::userUpdated)
            m_realtime->setAccessToken(event.session->accessToken);
    });
}

BackendClient::~BackendClient()
{
    // The realtime client's channels refer to nothing else; drop it first.
    m_realtime.reset();
}

QCoro::Task<> BackendClient::start()
{
    co_await m_auth->restoreSession();
}

} // namespace vorda
