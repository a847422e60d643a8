/*
 * Holds the signed-in session and talks to the auth service about it. Sign-in, refresh, user fetch
 * and factor verification get an answer, hand the new session to adopt, which stores it in memory,
 * plans the next refresh and emits the event, and then persist writes it out. Since other calls
 * can run during a co_await, methods note m_generation before waiting and compare it afterwards; a
 * different number means the session was replaced or ended, and the answer must not be applied.
 */
#include "auth_client.h"

#include "backend_errors.h"
#include "detach.h"
#include "vorda_log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vorda {

namespace {

// A value that is missing or not a string gives an empty text. That lets authErrorOf pass over a
// numeric "code" such as 400 and go on to the next key.
QString textOf(const QJsonObject &object, const char *key)
{
    const QJsonValue v = object.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

// Both error forms of the auth service: {"code": "<code>", "message"} and the older
// {"code": <status>, "error_code": "<code>", "msg"}; also the OAuth form {"error", ...}.
AuthError authErrorOf(const HttpResponse &response)
{
    // A body that is not JSON becomes an empty object, so the error still carries the status, with
    // empty code and message.
    const QJsonObject body = QJsonDocument::fromJson(response.body).object();
    QString code = textOf(body, "error_code");
    if (code.isEmpty())
        code = textOf(body, "code");
    if (code.isEmpty())
        code = textOf(body, "error");
    QString message = textOf(body, "msg");
    if (message.isEmpty())
        message = textOf(body, "message");
    if (message.isEmpty())
        message = textOf(body, "error_description");
    return AuthError(response.status, code, message);
}

// A 4xx is the auth service's refusal; anything else that is not a success a failure.
void throwUnlessSuccess(const HttpResponse &response)
{
    if (response.isSuccess())
        return;
    if (response.status >= 400 && response.status <= 499)
        throw authErrorOf(response);
    // Parsed like a refusal to get code and message, but thrown as ServerError so that callers can
    // tell a failure from a refusal.
    const AuthError parsed = authErrorOf(response);
    throw ServerError(response.status, parsed.code(), parsed.message());
}

QJsonObject objectOf(const HttpResponse &response)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(response.body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw ProtocolError(QStringLiteral("auth answer (%1) is not a JSON object").arg(response.status));
    return doc.object();
}

} // namespace

// The endpoint is copied, while http, store and clock are held by reference and must outlive this
// object.
AuthClient::AuthClient(HttpClient &http, const BackendEndpoint &endpoint, SessionStore &store, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_http(http)
    , m_endpoint(endpoint)
    , m_store(store)
    , m_clock(clock)
    , m_refreshTimer(clock)
{
}

AuthClient::~AuthClient() = default;

qint64 AuthClient::nowSeconds() const
{
    return m_clock.nowMs() / 1000;
}

std::optional<AuthUser> AuthClient::currentUser() const
{
    if (!m_session)
        return std::nullopt;
    return m_session->user;
}

std::optional<QString> AuthClient::currentAccessToken() const
{
    if (!m_session)
        return std::nullopt;
    return m_session->accessToken;
}

// With expiresAt 1000 and the margin of 60 this turns true at second 940. Without a session it is
// false.
bool AuthClient::isExpired() const
{
    return m_session && nowSeconds() >= m_session->expiresAt - refreshMarginSeconds;
}

HttpRequest withBearer(HttpRequest request, const QString &token)
{
    request.setHeader("Authorization", "Bearer " + token.toUtf8());
    return request;
}

// The token is fetched before sending, which may run a refresh first. http and auth are references
// kept across the waits, so both must live until the task ends.
QCoro::Task<HttpResponse> sendWithBearer(HttpClient &http, AuthClient &auth, HttpRequest request)
{
    const QString token = co_await auth.bearerToken();
    co_return co_await http.send(withBearer(std::move(request), token));
}

QCoro::Task<HttpResponse> AuthClient::sendAuth(HttpRequest request)
{
    HttpResponse response = co_await m_http.send(std::move(request));
    throwUnlessSuccess(response);
    co_return response;
}

QCoro::Task<> AuthClient::restoreSession()
{
    const quint64 generation = m_generation;
    std::optional<AuthSession> stored = co_await m_store.load();
    if (!stored || generation != m_generation || m_session)
        co_return; // a sign-in overtook the restore: it wins
    m_session = std::move(stored);
    ++m_generation;
    // A stored session that has run out gives a negative delay, which scheduleRefresh raises to 0.
    scheduleRefreshForExpiry();
}

// The session and its timer are in place before the event goes out, so a listener that asks for
// the current session gets the new one. newSession is false for a change within the same session;
// the generation then stays and calls in flight remain valid. Writing to the store is left to the
// caller.
void AuthClient::adopt(const AuthSession &session, AuthEventKind kind, bool newSession)
{
    m_session = session;
    if (newSession)
        ++m_generation;
    scheduleRefreshForExpiry();
    Q_EMIT authEvent(AuthEvent { kind, m_session });
}

void AuthClient::scheduleRefreshForExpiry()
{
    if (!m_session) {
        m_refreshTimer.stop();
        return;
    }
    // expiresAt is in seconds and the clock in milliseconds. With expiresAt 10000 and the clock at
    // 6400000, the delay is 9940 * 1000 - 6400000 = 3540000 ms, 60 seconds before the end.
    scheduleRefresh((m_session->expiresAt - refreshMarginSeconds) * 1000 - m_clock.nowMs());
}

void AuthClient::scheduleRefresh(qint64 delayMs)
{
    m_refreshTimer.start(std::max<qint64>(0, delayMs), [this] {
        detach(QStringLiteral("auth refresh"), timedRefresh());
    });
}

QCoro::Task<> AuthClient::timedRefresh()
{
    if (!m_session)
        co_return;
    const quint64 generation = m_generation;
    try {
        co_await refreshSession();
    } catch (const std::exception &e) {
        // The session stays (the app works offline); try again a little later.
        vordaLog(QStringLiteral("auth refresh"), QString::fromUtf8(e.what()));
        // If the session was replaced or ended during the wait, no retry is planned for it: a new
        // session has brought its own timer. A refusal does not come here, since refreshSession
        // then returns none instead of throwing.
        if (m_session && generation == m_generation)
            scheduleRefresh(refreshRetryMs);
    }
}

// The parameters are values, not references, because the coroutine can outlive the caller's
// strings. signedIn is emitted by adopt before the session has been written to the store.
QCoro::Task<AuthSession> AuthClient::signInWithPassword(QString email, QString password)
{
    const QJsonObject body { { QStringLiteral("email"), email }, { QStringLiteral("password"), password } };
    HttpRequest request = m_endpoint.jsonRequest("POST", QStringLiteral("/auth/v1/token"), QJsonDocument(body), QStringLiteral("grant_type=password"));
    const HttpResponse response = co_await sendAuth(std::move(request));
    const AuthSession session = AuthSession::fromTokenAnswer(objectOf(response), nowSeconds());
    adopt(session, AuthEventKind::signedIn, true);
    co_await persist();
    co_return session;
}

QCoro::Task<std::optional<AuthSession>> AuthClient::refreshSession()
{
    if (!m_session)
        co_return std::nullopt;
    co_return co_await m_refresh.joinOrStart([this] {
        return runRefresh();
    });
}

// Needs a session, which refreshSession checks before it starts this.
QCoro::Task<std::optional<AuthSession>> AuthClient::runRefresh()
{
    const quint64 generation = m_generation;
    const QJsonObject body { { QStringLiteral("refresh_token"), m_session->refreshToken } };
    HttpRequest request = m_endpoint.jsonRequest("POST", QStringLiteral("/auth/v1/token"), QJsonDocument(body), QStringLiteral("grant_type=refresh_token"));
    // Sent directly and not through sendAuth, which would throw on a 4xx before the refusal could
    // end the session below.
    const HttpResponse response = co_await m_http.send(std::move(request));
    if (generation != m_generation)
        // Signed out or in meanwhile: this answer is stale. Return a copy: QCoro's
        // return_value would move out of a member given as an lvalue.
        co_return std::optional<AuthSession>(m_session);

    // 408 and 429 say "not now", not "this session is over": they keep it like a 5xx.
    if (response.status >= 400 && response.status <= 499 && response.status != 408 && response.status != 429) {
        // The server ended the session (revoked, reused, user gone): sign out here too.
        m_session.reset();
        // Makes requests still waiting on the old session stale, so their answers cannot bring it
        // back.
        ++m_generation;
        m_refreshTimer.stop();
        Q_EMIT authEvent(AuthEvent { AuthEventKind::signedOut, std::nullopt });
        co_await persist();
        co_return std::nullopt;
    }
    // Reached by 408, 429 and 5xx, among others. The throw leaves the session untouched, and
    // timedRefresh then plans a retry.
    if (!response.isSuccess()) {
        const AuthError parsed = authErrorOf(response);
        throw ServerError(response.status, parsed.code(), parsed.message());
    }
    const AuthSession session = AuthSession::fromTokenAnswer(objectOf(response), nowSeconds());
    // Passes false to keep the generation: fetchUser and verifyFactor note it before bearerToken,
    // which may refresh, and would otherwise discard their own answers.
    adopt(session, AuthEventKind::tokenRefreshed, false);
    co_await persist();
    co_return session;
}

QCoro::Task<QString> AuthClient::bearerToken()
{
    if (!m_session)
        co_return m_endpoint.publicKey();
    if (isExpired()) {
        try {
            co_await refreshSession();
        } catch (const std::exception &) {
            // Offline or the server failed: send with the token we have; the request
            // itself tells whether it still works.
        }
    }
    // Looked up again after the wait, because the refresh may have ended the session or a sign-out
    // may have come in between; the public key is used then.
    co_return m_session ? m_session->accessToken : m_endpoint.publicKey();
}

QCoro::Task<AuthUser> AuthClient::fetchUser()
{
    if (!m_session)
        throw AuthError(0, QStringLiteral("session_missing"), QStringLiteral("no session"));
    const quint64 generation = m_generation;
    const QString token = co_await bearerToken();
    const HttpResponse response = co_await sendAuth(withBearer(m_endpoint.request("GET", QStringLiteral("/auth/v1/user")), token));
    const AuthUser user = AuthUser::fromJson(objectOf(response));
    // The answer is merged just when the same session and user are still there. Otherwise the user
    // is returned without touching the session.
    if (m_session && generation == m_generation && m_session->user.id == user.id) {
        // Starts from the session as it is now, not from a copy made before the request, so tokens
        // refreshed in the meantime are kept.
        AuthSession updated = *m_session;
        updated.user = user;
        adopt(updated, AuthEventKind::userUpdated, false);
        co_await persist();
    }
    co_return user;
}

// Goes through fetchUser, so it also updates the stored user, emits userUpdated and throws without
// a session.
QCoro::Task<QList<AuthFactor>> AuthClient::listFactors()
{
    const AuthUser user = co_await fetchUser();
    co_return user.factors;
}

QCoro::Task<QString> AuthClient::challengeFactor(QString factorId)
{
    if (!m_session)
        throw AuthError(0, QStringLiteral("session_missing"), QStringLiteral("no session"));
    const QString token = co_await bearerToken();
    const QString path = QStringLiteral("/auth/v1/factors/%1/challenge").arg(encodeSegment(factorId));
    // Made before the co_await: GCC 12 destroys a braced temporary of its operand twice.
    HttpRequest request = withBearer(m_endpoint.jsonRequest("POST", path, QJsonDocument(QJsonObject())), token);
    const HttpResponse response = co_await sendAuth(std::move(request));
    const QString id = textOf(objectOf(response), "id");
    // A missing id and one that is not a string both end here, since textOf gives an empty text
    // for either.
    if (id.isEmpty())
        throw ProtocolError(QStringLiteral("auth answer: the challenge has no id"));
    co_return id;
}

QCoro::Task<AuthSession> AuthClient::verifyFactor(QString factorId, QString challengeId, QString code)
{
    if (!m_session)
        throw AuthError(0, QStringLiteral("session_missing"), QStringLiteral("no session"));
    const quint64 generation = m_generation;
    const QString token = co_await bearerToken();
    const QString path = QStringLiteral("/auth/v1/factors/%1/verify").arg(encodeSegment(factorId));
    const QJsonObject body { { QStringLiteral("challenge_id"), challengeId }, { QStringLiteral("code"), code } };
    const HttpResponse response = co_await sendAuth(withBearer(m_endpoint.jsonRequest("POST", path, QJsonDocument(body)), token));
    // The answer is discarded if the session changed while the code was checked; adopting it would
    // sign the user in again after a sign-out.
    if (generation != m_generation || !m_session)
        throw AuthError(0, QStringLiteral("session_missing"), QStringLiteral("signed out during the second step"));
    AuthSession session = AuthSession::fromTokenAnswer(objectOf(response), nowSeconds());
    // An answer that lists no factors does not prove there are none, so the ones known for this
    // user are carried over. The id check keeps another user's factors out.
    if (session.user.factors.isEmpty() && session.user.id == m_session->user.id)
        session.user.factors = m_session->user.factors;
    adopt(session, AuthEventKind::mfaChallengeVerified, false);
    co_await persist();
    co_return session;
}

QCoro::Task<> AuthClient::signOut()
{
    // Copied before the reset because the logout request still needs the access token. bearerToken
    // could not supply it: without a session it gives the public key.
    const std::optional<AuthSession> previous = m_session;
    m_session.reset();
    ++m_generation;
    m_refreshTimer.stop();
    Q_EMIT authEvent(AuthEvent { AuthEventKind::signedOut, std::nullopt });
    co_await persist();
    // With no session there is nothing to end on the server, but signedOut has been emitted and
    // the store cleared all the same.
    if (!previous)
        co_return;

    HttpRequest request = m_endpoint.jsonRequest("POST", QStringLiteral("/auth/v1/logout"), QJsonDocument(QJsonObject {}), QStringLiteral("scope=local"));
    const HttpResponse response = co_await m_http.send(withBearer(std::move(request), previous->accessToken));
    if (response.status == 401 || response.status == 403 || response.status == 404)
        co_return; // the server no longer knows the session: it is ended
    throwUnlessSuccess(response);
}

QCoro::Task<> AuthClient::persist()
{
    // Set before joining, so that a loop already writing sees the change and makes another pass.
    // If a sign-out comes during a slow save, the loop finishes the save, finds the flag set and
    // clears the store.
    m_persistDirty = true;
    co_await m_persistRun.joinOrStart([this] {
        return persistLoop();
    });
}

QCoro::Task<> AuthClient::persistLoop()
{
    // Writes the session as it is now until no change came in meanwhile, so that a
    // sign-out during a slow write is never overwritten by the older session.
    while (m_persistDirty) {
        // Reset before the write, not after it, or a change made during the write would be lost.
        m_persistDirty = false;
        // A session still waiting for its second factor is not kept: the store is cleared instead,
        // so a restart cannot resume a half-finished sign-in.
        if (m_session && !m_session->needsSecondFactor())
            co_await m_store.save(*m_session);
        else
            co_await m_store.clear();
    }
}

} // namespace vorda
