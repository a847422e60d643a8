/*
 * Runs a whole backend inside the test process: one local HTTP server in front of the auth, REST,
 * storage and realtime services, which share one core with the rows, users and sessions. The
 * server's gate logs each ordinary request and decides on delay, hold or drop; the handler then
 * checks for an injected status, the API key and the path, and passes the request to its service.
 * Tests steer it all through methods here, or from another process through the /__control/ routes,
 * which call the same methods. Data has to be loaded before the server listens, which starting
 * does by itself if nobody has done it.
 */
#include "test_backend.h"

#include "auth_service.h"
#include "backend_core.h"
#include "demo_users.h"
#include "http_server.h"
#include "procedures.h"
#include "realtime_service.h"
#include "rest_service.h"
#include "storage_service.h"
#include "totp.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QTimer>

namespace vorda::testing {

namespace {

// Matches whole path segments: "/rest/v1" covers "/rest/v1/x" but not "/rest/v10", while a prefix
// ending in a slash covers everything below it. An empty prefix matches every path that starts
// with a slash. Reading at(prefix.size()) stays in range because a path that starts with the
// prefix and differs from it is longer.
bool matchesPrefix(const QString &path, const QString &prefix)
{
    return path == prefix || (path.startsWith(prefix) && (prefix.endsWith('/') || path.at(prefix.size()) == '/'));
}

// A body that is malformed or not an object becomes an empty object, so the control routes fall
// back on their defaults instead of failing.
QJsonObject bodyOf(const HttpRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

// The order matters: each service keeps a reference to the core, REST also needs the procedures
// and realtime needs the HTTP server, so those must exist first.
TestBackend::TestBackend(QObject *parent)
    : QObject(parent)
    , m_core(std::make_unique<BackendCore>())
    , m_http(new HttpServer(this))
{
    m_core->publicKey = QByteArray(VORDA_TEST_PUBLIC_KEY);
    m_procedures = std::make_unique<Procedures>(*m_core);
    m_auth = std::make_unique<AuthService>(*m_core);
    m_rest = std::make_unique<RestService>(*m_core, *m_procedures);
    m_storage = std::make_unique<StorageService>(*m_core);
    m_realtime = new RealtimeService(*m_core, *m_http, this);
    QString error;
    // A failed load only logs a warning, as a constructor can't return an error; the second file
    // isn't tried after the first fails.
    if (!m_core->store.loadDefinitions(dataDir() + "/views.json", &error) || !m_core->store.loadDefinitions(dataDir() + "/access_tables.json", &error)) {
        qWarning("test backend: %s", qPrintable(error));
    }
    m_http->setHandler([this](const HttpRequest &r) {
        return handle(r);
    });
    m_http->setGate([this](const HttpRequest &r) {
        Disposition d;
        // Control requests get an untouched disposition: they are not logged, delayed, held or
        // dropped, so a test can still lift a fault that covers every path.
        if (r.path.startsWith("/__control/")) {
            return d;
        }
        // Logged before the faults are looked at, so held and dropped requests show up in the log
        // too.
        m_received.append({ r.method, r.path, r.rawQuery, r.headers, r.body });
        d.delayMs = m_latencyMs;
        // The first matching entry, in the order they were added, comes on top of the general
        // latency: 100 ms plus 200 ms for the path makes 300. A later entry for the same prefix
        // has no effect until the list is cleared.
        for (const auto &[prefix, ms] : std::as_const(m_pathDelays)) {
            if (matchesPrefix(r.path, prefix)) {
                d.delayMs += ms;
                break;
            }
        }
        for (qsizetype i = 0; i < m_faults.size(); ++i) {
            Fault &f = m_faults[i];
            // Only faults without an HTTP status are used up here; positive ones wait for
            // takeStatusFault. That makes holdStatus a reserved value that must stay below zero: 0
            // means drop, and a positive one would be sent as a status.
            if (f.status <= 0 && matchesPrefix(r.path, f.prefix)) {
                d.kind = f.status == holdStatus ? Disposition::Hold : Disposition::Drop;
                // The count goes down after use, so a fault added with a count of 0 still acts
                // once. The reference f is dead after removeAt, hence the break right below.
                if (--f.count <= 0) {
                    m_faults.removeAt(i);
                }
                break;
            }
        }
        return d;
    });
    // A WebSocket upgrade has its own checks here, in the same order as in handle: injected fault
    // first, then the key. An empty optional lets the upgrade go on.
    m_http->setWebSocketPath("/realtime/v1/websocket", [this](const HttpRequest &r) -> std::optional<HttpResponse> {
        if (auto failed = takeStatusFault(r)) {
            return failed; // the upgrade is refused with the fault's status
        }
        // The query's key wins over the header's here, the other way round than in apikeyRefusal.
        const QString key = r.queryValue("apikey").isEmpty() ? QString::fromUtf8(r.header("apikey")) : r.queryValue("apikey");
        if (key.toUtf8() != m_core->publicKey) {
            return HttpResponse::json(401, R"({"message":"Invalid API key"})");
        }
        const QString vsn = r.queryValue("vsn");
        // A client that names no version is let in.
        if (!vsn.isEmpty() && vsn != "1.0.0") {
            // Simplified: only the JSON object form of version 1 is served.
            return HttpResponse::json(400, R"({"message":"only vsn 1.0.0 is served"})");
        }
        return std::nullopt;
    });
}

// Both are children of this object, but ~QObject would delete them only after the unique_ptr
// members, and with them the core, are gone. Realtime goes first because it was built on the HTTP
// server.
TestBackend::~TestBackend()
{
    // The servers go before the state they use.
    delete m_realtime;
    delete m_http;
}

QString TestBackend::dataDir()
{
    return QStringLiteral(VORDA_TEST_BACKEND_DATA_DIR);
}

QString TestBackend::publicKey()
{
    return QStringLiteral(VORDA_TEST_PUBLIC_KEY);
}

bool TestBackend::start(quint16 port)
{
    // Data a test loaded before starting is kept, and a second start doesn't reset it either.
    if (!m_loaded) {
        QString error;
        if (!loadDemoData(&error)) {
            qWarning("test backend: %s", qPrintable(error));
            return false;
        }
    }
    if (!m_http->listen(QHostAddress::LocalHost, port)) {
        return false;
    }
    // Kept after the server closes, so that the URLs stay the same and comeBack can listen on the
    // same port.
    m_port = m_http->port();
    return true;
}

void TestBackend::stop()
{
    m_http->close();
}

bool TestBackend::isRunning() const
{
    return m_http->isListening();
}

quint16 TestBackend::port() const
{
    return m_port;
}

QUrl TestBackend::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

QUrl TestBackend::realtimeUrl() const
{
    return QUrl(QStringLiteral("ws://127.0.0.1:%1/realtime/v1/websocket?apikey=%2&vsn=1.0.0").arg(m_port).arg(publicKey()));
}

bool TestBackend::loadDemoData(QString *error)
{
    return loadData(dataDir() + "/demo", error);
}

// Replaces all data with that of one folder. Rows are required, while the users file and the
// objects folder may be missing. Faults, limits and the request log are left alone.
bool TestBackend::loadData(const QString &dir, QString *error)
{
    QString ignored;
    // Gives the calls below a place to write their message even if the caller passed null.
    QString &e = error ? *error : ignored;
    // Checked before anything is cleared, so a mistyped folder leaves the loaded data as it was. A
    // failure further down comes after the clearing, and the old data is gone.
    if (!QDir(dir).exists()) {
        e = dir + ": no such folder";
        return false;
    }
    m_core->store.clearRows();
    // Sessions, refresh tokens and challenges belong to the old users, so they are cleared along
    // with them.
    m_core->users.clear();
    m_core->sessions.clear();
    m_core->refreshTokens.clear();
    m_core->challenges.clear();
    m_storage->objects.clear();
    if (!m_core->store.loadRows(dir, &e)) {
        return false;
    }
    if (QFile::exists(dir + "/auth_users.json") && !loadUsers(dir + "/auth_users.json", &e)) {
        return false;
    }
    loadObjects(dir + "/objects");
    m_loaded = true;
    return true;
}

bool TestBackend::loadUsers(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + ": " + file.errorString();
        return false;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isArray()) {
        *error = path + ": not an array of users";
        return false;
    }
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject o = v.toObject();
        AuthUser u;
        u.id = o.value("id").toString();
        // Lower-cased on loading; the lookups by email work on this form.
        u.email = o.value("email").toString().toLower();
        // Users may leave out most fields: without their own values they get the shared demo
        // password, a confirmed email and the factor status "verified".
        u.password = o.value("password").toString(QString::fromLatin1(demo::password));
        u.emailConfirmed = o.value("email_confirmed").toBool(true);
        u.totpSecret = totp::fromBase32(o.value("totp_secret").toString());
        u.factorId = o.value("factor_id").toString();
        u.factorStatus = o.value("factor_status").toString("verified");
        u.createdAt = o.value("created_at").toString();
        m_core->users.append(u);
    }
    return true;
}

void TestBackend::loadObjects(const QString &dir)
{
    QMimeDatabase mime;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path below the folder is the map's key, so the first folder level names the bucket:
        // "objects/b/x/y.png" is stored as "b/x/y.png".
        const QString key = QDir(dir).relativeFilePath(file);
        QFile f(file);
        // Files that can't be opened are skipped without a message.
        if (f.open(QIODevice::ReadOnly)) {
            m_storage->objects.insert(key, { f.readAll(), mime.mimeTypeForFile(file).name().toLatin1(), "max-age=3600", newId() });
        }
    }
}

// Returns a copy, so the list a test holds doesn't change with later writes.
QList<QJsonObject> TestBackend::rows(const QString &table) const
{
    const auto &r = m_core->store.rows(table);
    return QList<QJsonObject>(r.begin(), r.end());
}

QJsonObject TestBackend::insertRow(const QString &table, const QJsonObject &row)
{
    return m_core->store.insert(table, row);
}

int TestBackend::updateRows(const QString &table, const QString &id, const QJsonObject &patch)
{
    return int(m_core->store
                   .update(
                       table,
                       [&](const QJsonObject &r) {
                           // An id that isn't text reads as an empty string here, so an empty id
                           // selects the rows without a text id rather than none.
                           return r.value("id").toString() == id;
                       },
                       patch)
                   .size());
}

int TestBackend::deleteRow(const QString &table, const QString &id)
{
    return int(m_core->store
                   .remove(table,
                       [&](const QJsonObject &r) {
                           return r.value("id").toString() == id;
                       })
                   .size());
}

void TestBackend::setRows(const QString &table, const QList<QJsonObject> &rows)
{
    m_core->store.seed(table, std::vector<QJsonObject>(rows.begin(), rows.end()));
}

QStringList TestBackend::tableNames() const
{
    QStringList out;
    for (const TableDef *t : m_core->store.tables()) {
        out.append(t->name);
    }
    return out;
}

// Doesn't look at the bucket list: an object put into an unlisted bucket is found by object(), but
// over HTTP the answer stays "Bucket not found".
void TestBackend::putObject(const QString &bucket, const QString &path, const QByteArray &bytes, const QByteArray &contentType)
{
    m_storage->objects.insert(bucket + '/' + path, { bytes, contentType, "max-age=3600", newId() });
}

// An empty optional means there is no such object; a stored object without content gives an empty
// byte array.
std::optional<QByteArray> TestBackend::object(const QString &bucket, const QString &path) const
{
    const auto it = m_storage->objects.constFind(bucket + '/' + path);
    return it == m_storage->objects.constEnd() ? std::nullopt : std::optional<QByteArray>(it->bytes);
}

// Computed for the core's time rather than read from the machine's clock here. Unknown users and
// users without a secret give an empty string, which the control route turns into a 404.
QString TestBackend::totpCode(const QString &email) const
{
    const AuthUser *u = m_core->userByEmail(email);
    return u && !u->totpSecret.isEmpty() ? totp::code(u->totpSecret, m_core->nowSeconds()) : QString();
}

// Starts a session directly, without asking for a password or a code, and returns the session
// answer's JSON. An unknown email gives an empty object.
QJsonObject TestBackend::signIn(const QString &email)
{
    const AuthUser *u = m_core->userByEmail(email);
    return u ? QJsonDocument::fromJson(m_auth->startSession(*u).body).object() : QJsonObject();
}

void TestBackend::setAccessTokenLifetime(int seconds)
{
    m_core->accessTokenSeconds = seconds;
}

// Works in two passes: the sessions are marked first, because the second pass reads that mark to
// decide which refresh tokens go. It drops the tokens of every session marked as ended, including
// those ended earlier.
void TestBackend::endSessions(const QString &email)
{
    const AuthUser *u = m_core->userByEmail(email);
    if (!u) {
        return;
    }
    for (AuthSession &s : m_core->sessions) {
        s.ended = s.ended || s.userId == u->id;
    }
    for (auto it = m_core->refreshTokens.begin(); it != m_core->refreshTokens.end();) {
        // erase returns the following entry, so the iterator moves on only in the other case.
        it = m_core->sessions.value(it->sessionId).ended ? m_core->refreshTokens.erase(it) : std::next(it);
    }
}

void TestBackend::setLatency(int milliseconds)
{
    m_latencyMs = std::max(0, milliseconds);
}

void TestBackend::delayAnswers(const QString &pathPrefix, int milliseconds)
{
    m_pathDelays.append({ pathPrefix, std::max(0, milliseconds) });
}

// Faults queue up and the oldest match is used first. The status should be positive: 0 would be
// taken by the gate as a drop. With an empty body the answer is made up in the form of the service
// addressed.
void TestBackend::failNext(const QString &pathPrefix, int status, int count, const QByteArray &body)
{
    m_faults.append({ pathPrefix, status, count, body });
}

void TestBackend::dropNext(const QString &pathPrefix, int count)
{
    m_faults.append({ pathPrefix, 0, count, {} });
}

void TestBackend::holdNext(const QString &pathPrefix, int count)
{
    m_faults.append({ pathPrefix, holdStatus, count, {} });
}

void TestBackend::releaseHeld()
{
    m_http->releaseHeld();
}

int TestBackend::heldCount() const
{
    return m_http->heldCount();
}

void TestBackend::goDown()
{
    m_http->close();
}

// Succeeds at once if the server is already up, so a test may call it while a timed outage is also
// about to end.
bool TestBackend::comeBack()
{
    if (m_http->isListening()) {
        return true;
    }
    return m_http->listen(QHostAddress::LocalHost, m_port);
}

void TestBackend::setClockOffset(qint64 seconds)
{
    m_core->clockOffsetMs = seconds * 1000;
}

void TestBackend::setMaxRows(int rows)
{
    m_rest->maxRows = std::max(0, rows);
}

void TestBackend::ignoreFilter(const QString &view, const QString &column)
{
    m_rest->ignoredFilters.insert({ view, column });
}

void TestBackend::setJoinFault(JoinFault fault, const QString &reason)
{
    m_realtime->setJoinFault(fault, reason);
}

void TestBackend::closeRealtimeChannels()
{
    m_realtime->closeChannels();
}

void TestBackend::failRealtimeChannels()
{
    m_realtime->failChannels();
}

void TestBackend::dropRealtimeSockets()
{
    m_realtime->dropSockets();
}

// Brings the knobs back to their starting values; the 1000 must match the default in RestService.
// Requests already held stay held, and the request log, the token lifetime and the loaded data are
// not touched.
void TestBackend::clearFaults()
{
    m_faults.clear();
    m_latencyMs = 0;
    m_pathDelays.clear();
    m_core->clockOffsetMs = 0;
    m_rest->maxRows = 1000;
    m_rest->ignoredFilters.clear();
    m_realtime->setJoinFault(JoinFault::None);
}

QList<ReceivedRequest> TestBackend::receivedRequests() const
{
    return m_received;
}

void TestBackend::clearReceivedRequests()
{
    m_received.clear();
}

QList<QJsonObject> TestBackend::receivedRealtimeMessages() const
{
    return m_realtime->receivedMessages();
}

int TestBackend::joinedChannelCount() const
{
    return m_realtime->joinedChannelCount();
}

// Looks at the header first and at the query only if the header is empty. A missing and a wrong
// key both give 401, with different messages.
std::optional<HttpResponse> TestBackend::apikeyRefusal(const HttpRequest &request) const
{
    const QByteArray key = request.header("apikey").isEmpty() ? request.queryValue("apikey").toUtf8() : request.header("apikey");
    if (key.isEmpty()) {
        return HttpResponse::json(401, R"({"message":"No API key found in request","hint":"No `apikey` request header or url param was found."})");
    }
    if (key != m_core->publicKey) {
        return HttpResponse::json(401, R"({"message":"Invalid API key","hint":"Double check the project's public API key."})");
    }
    return std::nullopt;
}

// Shapes an injected failure like an error of the service the path belongs to, so the client's
// usual error parsing is exercised. A body given by the test is sent unchanged instead.
HttpResponse TestBackend::faultAnswer(const HttpRequest &request, const Fault &fault) const
{
    if (!fault.body.isEmpty()) {
        return HttpResponse::json(fault.status, fault.body);
    }
    if (request.path.startsWith("/auth/v1")) {
        // For example 429 gives the rate limit code, 503 "unexpected_failure" and 404
        // "injected_failure".
        const QString code = fault.status == 429 ? "over_request_rate_limit" : (fault.status >= 500 ? "unexpected_failure" : "injected_failure");
        const QString message = fault.status == 429 ? "Request rate limit reached" : "Injected failure";
        return AuthService::error(request, fault.status, code, message);
    }
    if (request.path.startsWith("/storage/v1")) {
        // Here the injected status is also the real HTTP status, unlike the service's own errors,
        // most of which travel as 400.
        return storageError(fault.status, QString::number(fault.status), "injected_failure", "Injected failure");
    }
    return RestService::error(fault.status, "PGRST000", "Injected failure");
}

std::optional<HttpResponse> TestBackend::takeStatusFault(const HttpRequest &request)
{
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        Fault &f = m_faults[i];
        if (f.status > 0 && matchesPrefix(request.path, f.prefix)) {
            // Built before the count goes down, because removeAt may destroy the fault that f
            // refers to.
            const HttpResponse r = faultAnswer(request, f);
            if (--f.count <= 0) {
                m_faults.removeAt(i);
            }
            return r;
        }
    }
    return std::nullopt;
}

// Injected faults come before the key check, so they also hit requests without a key. Control
// requests skip both.
HttpResponse TestBackend::handle(const HttpRequest &request)
{
    if (request.path.startsWith("/__control/")) {
        return control(request);
    }
    if (auto failed = takeStatusFault(request)) {
        return *failed;
    }
    if (auto refusal = apikeyRefusal(request)) {
        return *refusal;
    }
    const QString &path = request.path;
    if (matchesPrefix(path, "/auth/v1")) {
        // The numbers are the prefix lengths, 8 for "/auth/v1" and "/rest/v1" and 11 for
        // "/storage/v1", so "/auth/v1/token" reaches its service as "/token".
        return m_auth->handle(request, path.mid(8));
    }
    if (matchesPrefix(path, "/rest/v1")) {
        return m_rest->handle(request, path.mid(8));
    }
    if (matchesPrefix(path, "/storage/v1")) {
        return m_storage->handle(request, path.mid(11));
    }
    return HttpResponse::json(404, R"({"message":"no Route matched with those values"})");
}

HttpResponse TestBackend::control(const HttpRequest &request)
{
    // Out-of-process tests steer the backend here; only this machine may.
    if (!request.peer.isLoopback()) {
        return HttpResponse::json(403, R"({"message":"control is for loopback callers only"})");
    }
    const QString what = request.path.mid(QStringLiteral("/__control/").size());
    const QJsonObject body = bodyOf(request);
    const HttpResponse ok = HttpResponse::json(200, R"({"ok":true})");
    const QByteArray &m = request.method;
    if (what == "latency" && m == "POST") {
        // With a path the delay is added for that prefix; without one it replaces the general
        // latency.
        if (body.contains("path")) {
            delayAnswers(body.value("path").toString(), body.value("ms").toInt());
        } else {
            setLatency(body.value("ms").toInt());
        }
        return ok;
    }
    if (what == "fail" && m == "POST") {
        failNext(body.value("path").toString(), body.value("status").toInt(500), body.value("count").toInt(1),
            body.contains("body") ? QJsonDocument(body.value("body").toObject()).toJson(QJsonDocument::Compact) : QByteArray());
        return ok;
    }
    if (what == "drop" && m == "POST") {
        dropNext(body.value("path").toString(), body.value("count").toInt(1));
        return ok;
    }
    if (what == "down" && m == "POST") {
        // The answer leaves first; then the server is away for the given time.
        const int ms = body.value("ms").toInt(5000);
        // Passing this as context cancels both timers if the backend is destroyed meanwhile. The
        // second starts only once the server is down, so the outage lasts the full time asked for.
        QTimer::singleShot(50, this, [this, ms] {
            goDown();
            QTimer::singleShot(ms, this, [this] {
                comeBack();
            });
        });
        return ok;
    }
    if (what == "clock" && m == "POST") {
        setClockOffset(body.value("offset_seconds").toInteger());
        return ok;
    }
    if (what == "max_rows" && m == "POST") {
        setMaxRows(body.value("rows").toInt(1000));
        return ok;
    }
    if (what == "realtime" && m == "POST") {
        const QString join = body.value("join").toString();
        // Without "join" the current fault stays; a word not in the table, such as "none", lifts
        // it.
        if (!join.isEmpty()) {
            static const QHash<QString, JoinFault> faults { { "refuse", JoinFault::Refuse }, { "ignore", JoinFault::Ignore },
                { "subscription", JoinFault::SubscriptionFails } };
            setJoinFault(faults.value(join, JoinFault::None), body.value("reason").toString("join refused"));
        }
        // Runs after the join fault is set, so one request can close the channels and have the
        // rejoins meet the fault.
        const QString action = body.value("action").toString();
        if (action == "close") {
            closeRealtimeChannels();
        } else if (action == "error") {
            failRealtimeChannels();
        } else if (action == "drop") {
            dropRealtimeSockets();
        }
        return ok;
    }
    if (what == "reset" && m == "POST") {
        clearFaults();
        return ok;
    }
    // DELETE empties the log; any other method returns it, oldest request first.
    if (what == "requests") {
        if (m == "DELETE") {
            clearReceivedRequests();
            return ok;
        }
        QJsonArray out;
        for (const ReceivedRequest &r : m_received) {
            QJsonObject headers;
            for (auto it = r.headers.begin(); it != r.headers.end(); ++it) {
                headers.insert(QString::fromLatin1(it.key()), QString::fromUtf8(it.value()));
            }
            out.append(QJsonObject { { "method", QString::fromLatin1(r.method) }, { "path", r.path }, { "query", QString::fromUtf8(r.query) },
                { "headers", headers }, { "body", QString::fromUtf8(r.body) } });
        }
        return HttpResponse::json(200, QJsonDocument(out).toJson(QJsonDocument::Compact));
    }
    if (what == "totp" && m == "GET") {
        const QString code = totpCode(request.queryValue("email"));
        if (code.isEmpty()) {
            return HttpResponse::json(404, R"({"message":"no such user with a factor"})");
        }
        return HttpResponse::json(200, QJsonDocument(QJsonObject { { "code", code } }).toJson(QJsonDocument::Compact));
    }
    // A method not handled in this block falls through to the 404 at the end.
    if (what.startsWith("rows/")) {
        const QString table = what.mid(5);
        if (!m_core->store.table(table)) {
            return HttpResponse::json(404, R"({"message":"no such table"})");
        }
        const QString id = request.queryValue("id");
        if (m == "GET") {
            // With "as": the rows that user reads, as REST gives them; else every row as stored.
            const QString as = request.queryValue("as");
            const AuthUser *reader = as.isEmpty() ? nullptr : m_core->userByEmail(as);
            if (!as.isEmpty() && !reader) {
                return HttpResponse::json(404, R"({"message":"no such user"})");
            }
            // Stands in for a signed-in caller without a token; only the fields set here differ
            // from an empty caller.
            Caller caller;
            if (reader) {
                caller.valid = caller.authenticated = true;
                caller.userId = reader->id;
            }
            QJsonArray out;
            for (const QJsonObject &r : rows(table)) {
                // For a reader, rows they may not see are left out and the others pass through
                // personalise, so the result can differ from the stored rows in number and
                // content.
                if (!reader) {
                    out.append(r);
                } else if (m_core->canSee(caller, r)) {
                    out.append(m_core->personalise(table, r, caller));
                }
            }
            return HttpResponse::json(200, QJsonDocument(out).toJson(QJsonDocument::Compact));
        }
        if (m == "POST") {
            return HttpResponse::json(201, QJsonDocument(insertRow(table, body)).toJson(QJsonDocument::Compact));
        }
        if (m == "PATCH") {
            // The row is chosen by the query's id, while the body holds only the patch. An id that
            // matches nothing still answers 200, with "changed" at 0.
            return HttpResponse::json(200, QJsonDocument(QJsonObject { { "changed", updateRows(table, id, body) } }).toJson(QJsonDocument::Compact));
        }
        if (m == "DELETE") {
            return HttpResponse::json(200, QJsonDocument(QJsonObject { { "changed", deleteRow(table, id) } }).toJson(QJsonDocument::Compact));
        }
    }
    if (what == "sessions/end" && m == "POST") {
        endSessions(body.value("email").toString());
        return ok;
    }
    return HttpResponse::json(404, R"({"message":"unknown control"})");
}

} // namespace vorda::testing
