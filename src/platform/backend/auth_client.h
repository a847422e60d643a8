#pragma once

#include "auth_session.h"
#include "backend_endpoint.h"
#include "clock.h"
#include "http/http_client.h"
#include "session_store.h"
#include "shared_task.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <optional>

namespace vorda {

// The auth side of the backend client: password sign-in, the second step (factors,
// challenge, verify), the session with its refresh, and sign-out. Every change of the
// session is emitted as authEvent, synchronously, right after the session changed.
//
// Failures: AuthError for any 4xx answer, ServerError for a 5xx, TransportError for
// no answer, ProtocolError for a success answer of the wrong shape.
class AuthClient : public QObject
{
    Q_OBJECT

public:
    // The refresh runs this long before the session expires; a session this close to its
    // end counts as expired.
    static constexpr qint64 refreshMarginSeconds = 60;
    // After a refresh that failed without a refusal, the next try comes this much later.
    static constexpr qint64 refreshRetryMs = 30000;

    AuthClient(HttpClient &http, const BackendEndpoint &endpoint, SessionStore &store, Clock &clock, QObject *parent = nullptr);
    ~AuthClient() override;

    // Takes the session kept from the last run, before anyone reads the current user.
    // Emits nothing; schedules its refresh (at once when it has expired).
    QCoro::Task<> restoreSession();

    [[nodiscard]] const std::optional<AuthSession> &currentSession() const
    {
        return m_session;
    }
    [[nodiscard]] std::optional<AuthUser> currentUser() const;
    // For the client that stamps the bearer token at send time.
    [[nodiscard]] std::optional<QString> currentAccessToken() const;
    // True when a session exists and is within refreshMarginSeconds of its end.
    [[nodiscard]] bool isExpired() const;
    [[nodiscard]] bool needsSecondFactor() const
    {
        return m_session && m_session->needsSecondFactor();
    }

    // The e-mail and password are sent as given. Emits signedIn.
    QCoro::Task<AuthSession> signInWithPassword(QString email, QString password);

    // One refresh at a time: every caller during a refresh awaits the same one. Gives the
    // new session, or none when there was none or the server refused the refresh with a
    // 4xx other than 408 and 429 (the session is then forgotten and signedOut emitted).
    // A refresh that fails otherwise keeps the session and throws (ServerError,
    // TransportError, ProtocolError).
    QCoro::Task<std::optional<AuthSession>> refreshSession();

    // The bearer token for a request: the session's access token, refreshed first when
    // it has expired; the public key when there is no session.
    QCoro::Task<QString> bearerToken();

    // The signed-in user with the factors as the server has them now. Emits userUpdated.
    QCoro::Task<AuthUser> fetchUser();
    // The factors of fetchUser.
    QCoro::Task<QList<AuthFactor>> listFactors();
    // Starts a challenge on a factor; gives the challenge id.
    QCoro::Task<QString> challengeFactor(QString factorId);
    // Verifies a code against a challenge. Emits mfaChallengeVerified with the new
    // session, which has the higher assurance level.
    QCoro::Task<AuthSession> verifyFactor(QString factorId, QString challengeId, QString code);

    // Forgets the session on this device first (memory, then the stored entry, then
    // signedOut), then asks the server to end it. A failure of the server call throws
    // and changes nothing here; 401, 403 and 404 count as done.
    QCoro::Task<> signOut();

Q_SIGNALS:
    void authEvent(const vorda::AuthEvent &event);

private:
    QCoro::Task<std::optional<AuthSession>> runRefresh();
    QCoro::Task<> timedRefresh();
    QCoro::Task<> persist();
    QCoro::Task<> persistLoop();
    QCoro::Task<HttpResponse> sendAuth(HttpRequest request);
    void adopt(const AuthSession &session, AuthEventKind kind, bool newSession);
    void scheduleRefresh(qint64 delayMs);
    void scheduleRefreshForExpiry();
    [[nodiscard]] qint64 nowSeconds() const;

    HttpClient &m_http;
    BackendEndpoint m_endpoint;
    SessionStore &m_store;
    Clock &m_clock;
    ClockTimer m_refreshTimer;

    std::optional<AuthSession> m_session;
    quint64 m_generation = 0; // moves when the session is replaced or forgotten, not on refresh
    SharedTask<std::optional<AuthSession>> m_refresh;
    SharedTask<void> m_persistRun;
    bool m_persistDirty = false;
};

// The request with "Authorization: Bearer <token>".
[[nodiscard]] HttpRequest withBearer(HttpRequest request, const QString &token);
// Sends the request through http with the bearer token auth gives for it now; the answer
// as it came, whatever its status.
QCoro::Task<HttpResponse> sendWithBearer(HttpClient &http, AuthClient &auth, HttpRequest request);

} // namespace vorda
