/*
 * Answers the auth requests of a local test backend: signing in, refreshing, reading the user,
 * stepping up with a TOTP code and logging out. handle picks the method by path and verb, and the
 * signed-in endpoints first pass through requireUser. Users, sessions, refresh tokens and
 * challenges live in the shared BackendCore, so a change made by one request is seen by the next.
 * Password sign-in, refresh and a verified code all end in sessionAnswer, which signs an access
 * token and issues a new refresh token.
 */
#include "auth_service.h"

#include "jwt.h"
#include "totp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace vorda::testing {

namespace {

// A body that is not a JSON object gives an empty object, so its fields read as empty strings. In
// verify that ends as an unknown challenge, not as a JSON error.
QJsonObject bodyObject(const HttpRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

// Keeps only a reference, so the core must outlive the service.
AuthService::AuthService(BackendCore &core)
    : m_core(core)
{
}

// The two forms use "code" differently: with the version header it is the text code, without it
// the numeric status, and the text moves to "error_code". Only the header's presence counts, not
// its value.
HttpResponse AuthService::error(const HttpRequest &request, int status, const QString &code, const QString &message)
{
    QJsonObject body;
    if (!request.header("x-supabase-api-version").isEmpty()) {
        body = { { "code", code }, { "message", message } };
    } else {
        body = { { "code", status }, { "error_code", code }, { "msg", message } };
    }
    HttpResponse r = HttpResponse::json(status, QJsonDocument(body).toJson(QJsonDocument::Compact));
    if (!request.header("x-supabase-api-version").isEmpty()) {
        r.setHeader("X-Supabase-Api-Version", "2024-01-01");
    }
    return r;
}

// A known path with the wrong method falls through to the same 404 as an unknown path.
HttpResponse AuthService::handle(const HttpRequest &request, const QString &path)
{
    const QByteArray &m = request.method;
    if (path == "/health" && (m == "GET" || m == "HEAD")) {
        return HttpResponse::json(200, R"({"version":"test","name":"auth","description":"the local test backend's auth service"})");
    }
    if (path == "/token" && m == "POST") {
        return token(request);
    }
    if (path == "/user" && m == "GET") {
        return user(request);
    }
    if (path == "/logout" && m == "POST") {
        return logout(request);
    }
    // Built once and reused. The id may be anything without a slash, and the anchors keep longer
    // paths from matching.
    static const QRegularExpression factorPath("^/factors/([^/]+)/(challenge|verify)$");
    const auto match = factorPath.match(path);
    if (match.hasMatch() && m == "POST") {
        return match.captured(2) == "challenge" ? challenge(request, match.captured(1)) : verify(request, match.captured(1));
    }
    // Simplified: sign-up, magic links, recovery and enrolment are not served.
    return error(request, 404, "not_found", "Not found");
}

// The grant type comes from the query string and the credentials from the body. The body is
// checked first, so a bad body with an unknown grant is reported as bad JSON.
HttpResponse AuthService::token(const HttpRequest &request)
{
    const QJsonDocument doc = QJsonDocument::fromJson(request.body);
    if (!doc.isObject()) {
        return error(request, 400, "bad_json", "Could not parse request body as JSON");
    }
    const QString grant = request.queryValue("grant_type");
    if (grant == "password") {
        return passwordGrant(request, doc.object());
    }
    if (grant == "refresh_token") {
        return refreshGrant(request, doc.object());
    }
    return error(request, 400, "unsupported_grant_type", "unsupported_grant_type");
}

HttpResponse AuthService::passwordGrant(const HttpRequest &request, const QJsonObject &body)
{
    const QString email = body.value("email").toString();
    const QString password = body.value("password").toString();
    // toString gives an empty string for a value that is not text, so a number sent as the
    // password counts as missing.
    if (email.isEmpty() || password.isEmpty()) {
        return error(request, 400, "validation_failed", "missing email or phone");
    }
    // The address is matched in any case; the password exactly as typed.
    const AuthUser *u = m_core.userByEmail(email);
    // An unknown address and a wrong password get the same answer. An unconfirmed address is
    // reported only after the password has matched.
    if (!u || u->password != password) {
        return error(request, 400, "invalid_credentials", "Invalid login credentials");
    }
    if (!u->emailConfirmed) {
        return error(request, 400, "email_not_confirmed", "Email not confirmed");
    }
    return startSession(*u);
}

// Checks neither password nor confirmation; passwordGrant does that before calling. The user must
// be one the core knows, because sessionAnswer looks it up again by id.
HttpResponse AuthService::startSession(const AuthUser &user)
{
    AuthSession s;
    s.id = newId();
    s.userId = user.id;
    s.amr.append({ "password", m_core.nowSeconds() });
    // The session has to be stored, since refreshGrant and requireUser later find it by its id.
    m_core.sessions.insert(s.id, s);
    return sessionAnswer(s);
}

// Trades a refresh token for a new pair of tokens in the same session. The answer is built from
// the stored session, so a level raised by verify is kept.
HttpResponse AuthService::refreshGrant(const HttpRequest &request, const QJsonObject &body)
{
    const QString token = body.value("refresh_token").toString();
    if (token.isEmpty()) {
        return error(request, 400, "validation_failed", "refresh_token required");
    }
    auto it = m_core.refreshTokens.find(token);
    if (it == m_core.refreshTokens.end()) {
        return error(request, 400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
    }
    // Simplified: no reuse window; a rotated token is refused at once.
    if (it->used) {
        return error(request, 400, "refresh_token_already_used", "Invalid Refresh Token: Already Used");
    }
    const auto session = m_core.sessions.constFind(it->sessionId);
    if (session == m_core.sessions.constEnd() || session->ended) {
        return error(request, 400, "session_not_found", "Invalid Refresh Token: Session Not Found");
    }
    if (!m_core.userById(session->userId)) {
        return error(request, 400, "user_not_found", "User not found");
    }
    // Set only after the checks have passed, so a refused request does not use up the token. It
    // also comes before sessionAnswer, which inserts into the container that the iterator points
    // into.
    it->used = true;
    return sessionAnswer(*session);
}

// Gives a 401 when the header is absent and a 403 for the later failures. callerOut is written
// only on success, so callers must look at the variant before using it.
std::variant<const AuthUser *, HttpResponse> AuthService::requireUser(const HttpRequest &request, Caller *callerOut)
{
    const QByteArray authorization = request.header("authorization");
    if (authorization.isEmpty()) {
        return error(request, 401, "no_authorization", "This endpoint requires a Bearer token");
    }
    const Caller caller = m_core.callerOf(request);
    if (!caller.valid) {
        return error(request, 403, "bad_jwt", "invalid JWT: unable to parse or verify signature, " + caller.error);
    }
    if (!caller.authenticated) {
        return error(request, 403, "bad_jwt", "invalid claim: missing sub claim");
    }
    // The session is looked up on each request, so a logout takes effect at once even if the
    // access token has not yet expired.
    const auto session = m_core.sessions.constFind(caller.sessionId);
    if (session == m_core.sessions.constEnd() || session->ended) {
        return error(request, 403, "session_not_found", "Session from session_id claim in JWT does not exist");
    }
    const AuthUser *u = m_core.userById(caller.userId);
    if (!u) {
        return error(request, 403, "user_not_found", "User from sub claim in JWT does not exist");
    }
    if (callerOut) {
        *callerOut = caller;
    }
    return u;
}

HttpResponse AuthService::user(const HttpRequest &request)
{
    auto who = requireUser(request);
    if (auto *r = std::get_if<HttpResponse>(&who)) {
        return *r;
    }
    return HttpResponse::json(200, QJsonDocument(userJson(*std::get<const AuthUser *>(who))).toJson(QJsonDocument::Compact));
}

// Opens a challenge for the caller's own factor. Another user's factor id gets the same 404 as an
// unknown one, and so does a factor without a secret.
HttpResponse AuthService::challenge(const HttpRequest &request, const QString &factorId)
{
    auto who = requireUser(request);
    if (auto *r = std::get_if<HttpResponse>(&who)) {
        return *r;
    }
    const AuthUser *u = std::get<const AuthUser *>(who);
    if (u->factorId != factorId || u->totpSecret.isEmpty()) {
        return error(request, 404, "mfa_factor_not_found", "Factor not found");
    }
    const QString id = newId();
    const qint64 expiresAt = m_core.nowSeconds() + m_core.challengeSeconds;
    m_core.challenges.insert(id, { factorId, expiresAt, false });
    return HttpResponse::json(200, QJsonDocument(QJsonObject { { "id", id }, { "type", "totp" }, { "expires_at", expiresAt } }).toJson(QJsonDocument::Compact));
}

// Raises the caller's session to aal2 once the code fits an open challenge. The checks change
// nothing, so a failed attempt leaves session and tokens as they were.
HttpResponse AuthService::verify(const HttpRequest &request, const QString &factorId)
{
    Caller caller;
    auto who = requireUser(request, &caller);
    if (auto *r = std::get_if<HttpResponse>(&who)) {
        return *r;
    }
    const AuthUser *u = std::get<const AuthUser *>(who);
    if (u->factorId != factorId || u->totpSecret.isEmpty()) {
        return error(request, 404, "mfa_factor_not_found", "Factor not found");
    }
    const QJsonObject body = bodyObject(request);
    const QString challengeId = body.value("challenge_id").toString();
    auto ch = m_core.challenges.find(challengeId);
    // The challenge must belong to the factor in the path; one that is used or made for another
    // factor is treated as unknown.
    if (ch == m_core.challenges.end() || ch->used || ch->factorId != factorId) {
        return error(request, 404, "mfa_factor_not_found", "MFA factor with the provided challenge ID not found");
    }
    // The end time itself is already too late: a challenge that expires at second 1000 is refused
    // at second 1000.
    if (ch->expiresAt <= m_core.nowSeconds()) {
        return error(request, 422, "mfa_challenge_expired",
            "MFA challenge " + challengeId + " has expired, verify against another challenge or create a new challenge.");
    }
    // A wrong code does not mark the challenge as used, so another code can be tried against it
    // until it expires.
    if (!totp::accepts(u->totpSecret, m_core.nowSeconds(), body.value("code").toString())) {
        return error(request, 422, "mfa_verification_failed", "Invalid TOTP code entered");
    }
    ch->used = true;
    // requireUser hands out a const pointer, so the stored user is found again by id in order to
    // change it.
    for (AuthUser &stored : m_core.users) {
        if (stored.id == u->id) {
            stored.factorStatus = "verified";
        }
    }
    // operator[] would create an empty session for an unknown id; requireUser has just confirmed
    // that this one exists.
    AuthSession &s = m_core.sessions[caller.sessionId];
    s.aal = "aal2";
    // Put in front, so the newest method comes first in the token's amr list.
    s.amr.prepend({ "totp", m_core.nowSeconds() });
    // The session's older refresh tokens end with the step up.
    for (auto it = m_core.refreshTokens.begin(); it != m_core.refreshTokens.end(); ++it) {
        // Must run before sessionAnswer, or the token issued there would be marked as used too.
        // The old ones are marked and not erased, so using one is answered as already used.
        if (it->sessionId == s.id) {
            it->used = true;
        }
    }
    return sessionAnswer(s);
}

// Ends sessions first and then drops their refresh tokens; the second loop relies on the ended
// flags set by the first.
HttpResponse AuthService::logout(const HttpRequest &request)
{
    Caller caller;
    auto who = requireUser(request, &caller);
    if (auto *r = std::get_if<HttpResponse>(&who)) {
        return *r;
    }
    // No scope means global, which ends the caller's own session as well. "local" ends only that
    // one, and "others" spares it.
    const QString scope = request.queryValue("scope").isEmpty() ? "global" : request.queryValue("scope");
    if (scope != "global" && scope != "local" && scope != "others") {
        return error(request, 400, "validation_failed", "Unsupported logout scope");
    }
    for (AuthSession &s : m_core.sessions) {
        if (s.userId != caller.userId) {
            continue;
        }
        const bool mine = s.id == caller.sessionId;
        if (scope == "global" || (scope == "local" && mine) || (scope == "others" && !mine)) {
            s.ended = true;
        }
    }
    for (auto it = m_core.refreshTokens.begin(); it != m_core.refreshTokens.end();) {
        const auto s = m_core.sessions.constFind(it->sessionId);
        // erase returns the next valid iterator, so the loop advances only here. A dropped token
        // is later reported as not found.
        it = (s != m_core.sessions.constEnd() && s->ended) ? m_core.refreshTokens.erase(it) : std::next(it);
    }
    HttpResponse r;
    r.status = 204;
    return r;
}

QString AuthService::issueRefreshToken(const QString &sessionId)
{
    // The 16 bytes are filled as 4 values of 32 bits, so the two numbers must change together.
    // Without padding the token is 22 characters long.
    QByteArray bytes(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 4);
    const QString token = QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    m_core.refreshTokens.insert(token, { sessionId, false });
    return token;
}

HttpResponse AuthService::sessionAnswer(const AuthSession &session)
{
    const AuthUser *u = m_core.userById(session.userId);
    const qint64 now = m_core.nowSeconds();
    const qint64 exp = now + m_core.accessTokenSeconds;
    QJsonArray amr;
    for (const auto &[method, at] : session.amr) {
        amr.append(QJsonObject { { "method", method }, { "timestamp", at } });
    }
    // sub and session_id tie the token to its user and session, which requireUser looks up again
    // on later requests.
    const QJsonObject claims { { "iss", "vorda-test-backend/auth/v1" }, { "sub", u->id }, { "aud", "authenticated" }, { "exp", exp }, { "iat", now },
        { "email", u->email }, { "phone", "" }, { "app_metadata", QJsonObject { { "provider", "email" }, { "providers", QJsonArray { "email" } } } },
        { "user_metadata", QJsonObject {} }, { "role", "authenticated" }, { "aal", session.aal }, { "amr", amr }, { "session_id", session.id },
        { "is_anonymous", false } };
    // expires_in is a duration and expires_at a point in time. The latter is the same value as the
    // exp claim, so body and token agree.
    const QJsonObject body { { "access_token", QString::fromLatin1(jwt::sign(claims, m_core.jwtSecret)) }, { "token_type", "bearer" },
        { "expires_in", m_core.accessTokenSeconds }, { "expires_at", exp }, { "refresh_token", issueRefreshToken(session.id) }, { "user", userJson(*u) } };
    return HttpResponse::json(200, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

// One time serves as creation, update and confirmation time, with a fixed fallback for users that
// have none, so answers stay the same between runs.
QJsonObject AuthService::userJson(const AuthUser &u) const
{
    const QString created = u.createdAt.isEmpty() ? QStringLiteral("2024-01-01T08:00:00Z") : u.createdAt;
    QJsonObject o { { "id", u.id }, { "aud", "authenticated" }, { "role", "authenticated" }, { "email", u.email }, { "phone", "" },
        { "app_metadata", QJsonObject { { "provider", "email" }, { "providers", QJsonArray { "email" } } } }, { "user_metadata", QJsonObject {} },
        { "identities", QJsonArray {} }, { "created_at", created }, { "updated_at", created }, { "is_anonymous", false } };
    // For an unconfirmed user these fields are left out, not sent as null.
    if (u.emailConfirmed) {
        o.insert("email_confirmed_at", created);
        o.insert("confirmed_at", created);
    }
    // A factor is listed as soon as it has an id, even without a secret, although challenge and
    // verify would then refuse it. An empty status is shown as verified.
    if (!u.factorId.isEmpty()) {
        o.insert("factors",
            QJsonArray { QJsonObject { { "id", u.factorId }, { "friendly_name", "Authenticator" }, { "factor_type", "totp" },
                { "status", u.factorStatus.isEmpty() ? QStringLiteral("verified") : u.factorStatus }, { "created_at", created }, { "updated_at", created } } });
    }
    return o;
}

} // namespace vorda::testing
