/*
 * Keeps each write in a database row until the server has accepted or refused it, and sends writes
 * that may touch the same rows in the order they were queued. A new write is inserted locked,
 * waits for overlapping earlier ones and is sent by its own caller; what cannot go now is unlocked
 * and left to a timer pass that retries one row per tick. Both ways end in sendRow, which
 * registers the request in m_inFlight so that later writes can await it, and in sendAndSettle,
 * which deletes or unlocks the row. The locked flag decides who may send a row: the pass takes
 * unlocked ones only.
 */
#include "write_queue.h"

#include "backend/backend_errors.h"
#include "detach.h"
#include "rest_write.h"
#include "vorda_log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>

namespace vorda {

namespace {

const QString kTable = QString::fromLatin1(WriteQueue::tableName);

// Puts the quoted table name in place of %T. Only the name is pasted into the SQL; values go
// through bound parameters.
QString q(const QString &sql)
{
    return QString(sql).replace(QStringLiteral("%T"), QStringLiteral("\"%1\"").arg(kTable));
}

// Headers as a JSON list of [name, value]; the Authorization and apikey values are never
// written: the layer below stamps the current ones when the row is sent.
QString headersToJson(const HttpHeaders &headers)
{
    // Only the stored copy loses the two values. The first attempt sends the caller's own request
    // with its headers intact; a retry from the row starts from the blanked ones.
    QJsonArray list;
    for (const auto &[name, value] : headers) {
        const bool secret = name.compare("Authorization", Qt::CaseInsensitive) == 0 || name.compare("apikey", Qt::CaseInsensitive) == 0;
        list.append(QJsonArray { QString::fromLatin1(name), secret ? QString() : QString::fromLatin1(value) });
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// Reverses headersToJson. Latin-1 maps each byte to one character and back, so values return
// unchanged; text that is not a JSON array gives no headers.
HttpHeaders headersFromJson(const QString &text)
{
    HttpHeaders headers;
    for (const QJsonValue &entry : QJsonDocument::fromJson(text.toUtf8()).array()) {
        const QJsonArray pair = entry.toArray();
        headers.append({ pair.at(0).toString().toLatin1(), pair.at(1).toString().toLatin1() });
    }
    return headers;
}

// The storage class tells how the body was kept: text goes back to UTF-8, a blob is returned as it
// is, and NULL becomes an empty body.
QByteArray bodyBytes(const SqlValue &body)
{
    if (body.storageClass() == SqlValue::StorageClass::text)
        return body.asText().toUtf8();
    if (body.storageClass() == SqlValue::StorageClass::blob)
        return body.asBlob();
    return {};
}

// What a queued write may touch: some rows of a table, any row of a table, or anything.
struct WriteScope {
    std::optional<QString> table; // none: any table
    QSet<QString> ids; // empty: any row of the table
};

// Errs on the wide side: an address without a recognisable table conflicts with everything, and a
// write whose row ids cannot be told counts as touching any row of its table.
WriteScope scopeOf(const QString &method, const QString &url, const QByteArray &body)
{
    const QUrl address(url, QUrl::StrictMode);
    WriteScope scope;
    scope.table = RestWrite::tableOf(address);
    if (!scope.table)
        return scope;
    if (const std::optional<QStringList> ids = RestWrite::touchedRowIds(method.toLatin1(), address, body))
        scope.ids = QSet<QString>(ids->begin(), ids->end());
    return scope;
}

// Symmetric test for whether two writes must keep their order. In one table, ids {1, 2} and {2, 3}
// overlap, {1} and {3} do not, and unknown ids overlap with both. Across tables, known ids never
// conflict, not even with a write whose ids are unknown.
bool overlaps(const WriteScope &a, const WriteScope &b)
{
    if (!a.table || !b.table)
        return true;
    // Writes whose rows are unknown keep their order among themselves, across tables too.
    if (a.ids.isEmpty() && b.ids.isEmpty())
        return true;
    if (*a.table != *b.table)
        return false;
    return a.ids.isEmpty() || b.ids.isEmpty() || a.ids.intersects(b.ids);
}

// One queued write as the order rules see it.
struct QueuedWrite {
    qint64 id = 0;
    bool locked = false;
    qint64 triedAt = 0; // the last attempt, or when it was queued
    WriteScope scope;
};

// Every queued write, oldest first.
std::vector<QueuedWrite> queuedWrites(SqlConnection &c)
{
    // The id settles the order of writes queued within the same millisecond. Rows without
    // created_at come first, since SQLite sorts NULL before numbers. The row.at() indexes below
    // follow this column list.
    const SqlResult rows = c.query(
        q(QStringLiteral("SELECT \"id\", \"request_method\", \"url\", \"body\", \"locked\", \"updated_at\" FROM %T ORDER BY \"created_at\", \"id\"")));
    std::vector<QueuedWrite> writes;
    writes.reserve(rows.rows.size());
    for (const SqlValues &row : rows.rows) {
        // A row without updated_at counts as tried at 0, so the pass prefers it over rows with a
        // later time.
        writes.push_back({ row.at(0).asInteger(), row.at(4).asInteger() != 0, row.at(5).isNull() ? 0 : row.at(5).asInteger(),
            scopeOf(row.at(1).asText(), row.at(2).asText(), bodyBytes(row.at(3))) });
    }
    return writes;
}

// Whether a write earlier than writes[at] touches a row it touches.
bool isBlocked(const std::vector<QueuedWrite> &writes, std::size_t at)
{
    // Relies on the oldest-first order of queuedWrites. Locked writes block as well: one being
    // sent right now still has to finish first.
    for (std::size_t i = 0; i < at; ++i) {
        if (overlaps(writes[i].scope, writes[at].scope))
            return true;
    }
    return false;
}

} // namespace

WriteQueue::WriteQueue(std::shared_ptr<Database> database, HttpClient &authorizing, Clock &clock)
    : m_database(std::move(database))
    , m_authorizing(authorizing)
    , m_clock(clock)
    , m_timer(clock)
{
}

QCoro::Task<> WriteQueue::ensureTable()
{
    // One transaction covers creation and upgrade. CREATE TABLE IF NOT EXISTS leaves an existing
    // table as it is, so a table without created_at needs the separate check below.
    auto job = m_database->transaction([](SqlConnection &c) {
        c.execute(q(QStringLiteral("CREATE TABLE IF NOT EXISTS %T ("
                                   "\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                                   "\"attempts\" INTEGER NOT NULL DEFAULT 0, "
                                   "\"body\" TEXT, "
                                   "\"encoding\" TEXT, "
                                   "\"headers\" TEXT, "
                                   "\"locked\" INTEGER NOT NULL DEFAULT 0, "
                                   "\"request_method\" TEXT NOT NULL, "
                                   "\"updated_at\" INTEGER, "
                                   "\"url\" TEXT NOT NULL, "
                                   "\"created_at\" INTEGER)")));
        const SqlResult columns = c.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), { SqlValue::text(kTable) });
        bool hasCreatedAt = false;
        for (const SqlValues &row : columns.rows)
            hasCreatedAt = hasCreatedAt || row.front() == SqlValue::text(QStringLiteral("created_at"));
        // Existing rows get NULL here, which places them ahead of every newly queued write.
        if (!hasCreatedAt)
            c.execute(q(QStringLiteral("ALTER TABLE %T ADD COLUMN \"created_at\" INTEGER")));
    });
    co_await std::move(job);
}

// Must run before the first send: afterwards a lock can belong to a request on its way, and
// lifting it would let the pass send that row a second time.
QCoro::Task<> WriteQueue::unlockRowsLeftLocked()
{
    auto job = m_database->execute(q(QStringLiteral("UPDATE %T SET \"locked\" = 0 WHERE \"locked\" <> 0")));
    co_await std::move(job);
}

void WriteQueue::start()
{
    // Calling start on a running queue restarts the interval instead of adding a second schedule.
    stop();
    scheduleNext();
}

void WriteQueue::stop()
{
    m_timer.stop();
}

void WriteQueue::scheduleNext()
{
    m_timer.start(intervalMs, [this] {
        // Re-armed before the pass begins, so a slow or failing pass does not end the schedule. If
        // a tick comes while a pass is still running, processNext returns at once.
        scheduleNext();
        detach(QStringLiteral("sync queue"), processNext());
    });
}

bool WriteQueue::isReattemptStatus(int status)
{
    // Only a success or the server's refusal settles a write: a status this list does not
    // know (a 501 from a proxy, a 3xx) keeps it for the next try.
    const bool success = status >= 200 && status <= 299;
    // True keeps the row. A 204 gives false, and so does a status that Refusal knows, since
    // sending the same write again would not change the answer.
    return !success && !Refusal::isRefusalStatus(status);
}

// True for sign-in, storage, function and RPC paths. With base "/api/", the path
// "/api/auth/v1/token" is cut to "/auth/v1/token" and matches; "/api/rest/v1/items" becomes
// "/rest/v1/items" and does not.
bool WriteQueue::isIgnoredPath(const QUrl &url, const QString &basePath)
{
    // Below a backend that sits behind a sub-path, a sign-in is "<base>/auth/v1/token": seen
    // from the root it would be queued, its password with it.
    QString path = url.path(QUrl::FullyDecoded);
    QString base = basePath;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // The slash in the test keeps base "/api" from being cut off "/apiary"; mid() leaves the
    // leading slash that the prefixes below begin with.
    if (!base.isEmpty() && path.startsWith(base + QLatin1Char('/')))
        path = path.mid(base.size());
    for (const char *prefix : { "/auth/v1", "/storage/v1", "/functions/v1", "/rest/v1/rpc" }) {
        const QString p = QString::fromLatin1(prefix);
        // The full name or the name plus a slash must match, so "/rest/v1/rpcs" is not taken for
        // "/rest/v1/rpc".
        if (path == p || path.startsWith(p + QLatin1Char('/')))
            return true;
    }
    return false;
}

// Stores the write first, then tries to send it at once. The caller gets the server's answer, or
// notSentStatus when the write was dropped, was left to the pass or failed on its way. In the
// latter two cases the row stays queued, so the caller need not repeat it.
QCoro::Task<HttpResponse> WriteQueue::enqueueAndSend(HttpRequest request)
{
    const qint64 now = m_clock.nowMs();
    // A body that is UTF-8 (every JSON write) is kept as text, anything else as its bytes.
    const QString text = QString::fromUtf8(request.body);
    // Decoding replaces invalid sequences, so such a body does not come back equal and is stored
    // as a blob; text is used only when it restores the exact bytes.
    const bool utf8 = text.toUtf8() == request.body;
    // The order must match the placeholders in the INSERT below, where attempts 0 and locked 1 are
    // literals. The time is used twice, for updated_at and created_at.
    const SqlValues values { utf8 ? SqlValue::text(text) : SqlValue::blob(request.body),
        SqlValue::text(utf8 ? QStringLiteral("utf-8") : QStringLiteral("binary")), SqlValue::text(headersToJson(request.headers)),
        SqlValue::text(QString::fromLatin1(request.method)), SqlValue::integer(now), SqlValue::text(request.url.toString(QUrl::FullyEncoded)),
        SqlValue::integer(now) };
    // The row is born locked, so the timer's pass cannot take it while this call still decides.
    // Insert and lastInsertId share one job, which ties the id to this insert.
    auto insert = m_database->run([&values](SqlConnection &c) {
        c.execute(
            q(QStringLiteral("INSERT INTO %T (\"attempts\", \"body\", \"encoding\", \"headers\", \"locked\", \"request_method\", \"updated_at\", \"url\", "
                             "\"created_at\") VALUES (0, ?, ?, ?, 1, ?, ?, ?, ?)")),
            values);
        return c.lastInsertId();
    });
    const qint64 id = co_await std::move(insert);
    // Each round reads the order anew, because the awaited write may have been deleted, or failed
    // and been unlocked. With two blockers in flight, the first round awaits the older one and the
    // next round finds what is left.
    for (;;) {
        auto reading = blockersOf(id);
        const std::optional<std::vector<Blocker>> blockers = co_await std::move(reading);
        if (!blockers)
            co_return HttpResponse { notSentStatus, {}, {} }; // dropped meanwhile: the user left
        if (blockers->empty())
            break;
        // Behind writes on their way it waits for their answers; behind one that waits for
        // the pass it waits for the pass too.
        std::optional<SharedTask<HttpResponse>> ahead;
        bool waitsForThePass = false;
        for (const Blocker &b : *blockers) {
            const auto sending = m_inFlight.constFind(b.id);
            // A locked blocker without an entry in m_inFlight has no answer to await: its own
            // caller may still be waiting, or the pass has locked it but not yet registered the
            // request.
            if (!b.locked || sending == m_inFlight.constEnd()) {
                waitsForThePass = true;
                break;
            }
            if (!ahead)
                ahead = *sending;
        }
        if (waitsForThePass) {
            // Gives the row to the pass, which takes it once nothing earlier overlaps. Left
            // locked, it would be skipped until the next unlockRowsLeftLocked.
            auto unlock = m_database->execute(q(QStringLiteral("UPDATE %T SET \"locked\" = 0 WHERE \"id\" = ?")), { SqlValue::integer(id) });
            co_await std::move(unlock);
            vordaLog(QStringLiteral("sync queue"),
                QStringLiteral("%1 %2 waits behind an earlier write of its row").arg(QString::fromLatin1(request.method), request.url.toString()));
            co_return HttpResponse { notSentStatus, {}, {} };
        }
        try {
            co_await *ahead;
        } catch (...) {
            // Its own caller has the failure; the order is read again.
        }
    }
    // The row stays locked from the insert to this point, so no pass has sent it in the meantime.
    auto sending = sendRow(id, std::move(request));
    co_return co_await std::move(sending);
}

// Gives the earlier writes that overlap with this one, oldest first. An empty list means it may go
// now; no value at all means its row is gone, as after dropQueuedWrites.
QCoro::Task<std::optional<std::vector<WriteQueue::Blocker>>> WriteQueue::blockersOf(qint64 id)
{
    auto read = m_database->run([id](SqlConnection &c) -> std::optional<std::vector<Blocker>> {
        const std::vector<QueuedWrite> writes = queuedWrites(c);
        const auto own = std::find_if(writes.begin(), writes.end(), [id](const QueuedWrite &w) {
            return w.id == id;
        });
        if (own == writes.end())
            return std::nullopt;
        std::vector<Blocker> blockers;
        for (auto w = writes.begin(); w != own; ++w) {
            if (overlaps(w->scope, own->scope))
                blockers.push_back({ w->id, w->locked });
        }
        return blockers;
    });
    co_return co_await std::move(read);
}

// The caller must hold the row's lock. The shared task lets this caller and any later write of the
// same rows await one request.
QCoro::Task<HttpResponse> WriteQueue::sendRow(qint64 id, HttpRequest request)
{
    const SharedTask<HttpResponse> sending(sendAndSettle(id, std::move(request)));
    m_inFlight.insert(id, sending);
    // A destructor removes the entry whether the await returns or throws; a leftover entry would
    // look like a request still on its way.
    struct Forget {
        QHash<qint64, SharedTask<HttpResponse>> &inFlight;
        qint64 id;
        ~Forget()
        {
            inFlight.remove(id);
        }
    } forget { m_inFlight, id };
    co_return co_await sending;
}

// Sends one row and records the outcome in it. A failed send is turned into notSentStatus instead
// of being thrown, while a database failure during the settling does reach the caller.
QCoro::Task<HttpResponse> WriteQueue::sendAndSettle(qint64 id, HttpRequest request)
{
    // Copied for the log lines, since the request is moved into the send.
    const QByteArray method = request.method;
    const QString address = request.url.toString();
    HttpResponse response;
    std::exception_ptr failure;
    try {
        auto sending = m_authorizing.send(std::move(request));
        response = co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        vordaLog(
            QStringLiteral("sync queue error"), QStringLiteral("%1 %2 -> %3").arg(QString::fromLatin1(method), address, detail::describeException(failure)));
        response = HttpResponse { notSentStatus, {}, {} };
    } else if (isReattemptStatus(response.status)) {
        vordaLog(QStringLiteral("sync queue reattempt (%1)").arg(response.status), QStringLiteral("%1 %2").arg(QString::fromLatin1(method), address));
    }
    // A refusal also counts as done: its row is deleted so that it no longer blocks later writes
    // of the same rows.
    const bool done = !failure && !isReattemptStatus(response.status);
    const qint64 now = m_clock.nowMs();
    // If the row was dropped while the request was on its way, both statements match nothing, so a
    // late answer cannot bring it back. A new updated_at puts a failed write behind others that
    // were tried longer ago.
    auto settle = m_database->run([id, done, now](SqlConnection &c) {
        if (done)
            c.execute(q(QStringLiteral("DELETE FROM %T WHERE \"id\" = ?")), { SqlValue::integer(id) });
        else
            c.execute(q(QStringLiteral("UPDATE %T SET \"locked\" = 0, \"attempts\" = \"attempts\" + 1, \"updated_at\" = ? WHERE \"id\" = ?")),
                { SqlValue::integer(now), SqlValue::integer(id) });
    });
    co_await std::move(settle);
    co_return response;
}

// Sends at most one queued write. True means a row was taken and sent, not that the server
// accepted it; false means another pass is running or no row was free to go.
QCoro::Task<bool> WriteQueue::processNext()
{
    if (m_processing)
        co_return false;
    m_processing = true;
    // Clears the flag on every way out, exceptions included; left set, it would turn each later
    // pass away.
    struct Reset {
        bool &flag;
        ~Reset()
        {
            flag = false;
        }
    } reset { m_processing };

    const qint64 now = m_clock.nowMs();
    // Choosing and locking happen in one transaction, so the row cannot change hands between the
    // two.
    auto take = m_database->transaction([now](SqlConnection &c) -> std::optional<std::pair<qint64, HttpRequest>> {
        // Of the writes with nothing earlier in their way, the one tried longest ago.
        const std::vector<QueuedWrite> writes = queuedWrites(c);
        const QueuedWrite *chosen = nullptr;
        for (std::size_t i = 0; i < writes.size(); ++i) {
            const QueuedWrite &w = writes[i];
            // On equal times the earlier queued write stays chosen: with triedAt 500, 300 and 300,
            // the second row wins. isBlocked comes last because it compares the row with all
            // earlier ones.
            if (w.locked || (chosen && chosen->triedAt <= w.triedAt) || isBlocked(writes, i))
                continue;
            chosen = &w;
        }
        if (!chosen)
            return std::nullopt;
        const qint64 id = chosen->id;
        const SqlResult rows = c.query(
            q(QStringLiteral("SELECT \"id\", \"request_method\", \"url\", \"headers\", \"body\" FROM %T WHERE \"id\" = ?")), { SqlValue::integer(id) });
        const SqlValues &row = rows.rows.front();
        // Locked before the request leaves, so a new write of the same rows sees it as busy.
        c.execute(q(QStringLiteral("UPDATE %T SET \"locked\" = 1, \"updated_at\" = ? WHERE \"id\" = ?")), { SqlValue::integer(now), SqlValue::integer(id) });
        HttpRequest request;
        request.method = row.at(1).asText().toLatin1();
        request.url = QUrl(row.at(2).asText(), QUrl::StrictMode);
        request.headers = row.at(3).isNull() ? HttpHeaders {} : headersFromJson(row.at(3).asText());
        request.body = bodyBytes(row.at(4));
        return std::pair { id, request };
    });
    auto next = co_await std::move(take);
    if (!next)
        co_return false;
    // The answer is not used here; sendAndSettle has already written the outcome to the row.
    auto sending = sendRow(next->first, std::move(next->second));
    co_await std::move(sending);
    co_return true;
}

QCoro::Task<SqlResult> WriteQueue::queuedRequests()
{
    auto read = m_database->query(q(QStringLiteral("SELECT * FROM %T ORDER BY \"created_at\", \"id\"")));
    co_return co_await std::move(read);
}

// Removes the rows found by one read, locked ones included. Requests already on their way are not
// cancelled, and a caller still waiting for its turn finds its row gone and gets notSentStatus.
QCoro::Task<> WriteQueue::dropQueuedWrites()
{
    auto read = queuedRequests();
    const SqlResult rows = co_await std::move(read);
    // Looked up by name, since SELECT * returns the columns in whatever order the table has.
    const int idColumn = rows.columnIndex(QStringLiteral("id"));
    for (const SqlValues &row : rows.rows) {
        const SqlValue &id = row.at(idColumn);
        if (id.storageClass() != SqlValue::StorageClass::integer)
            continue;
        auto remove = m_database->execute(q(QStringLiteral("DELETE FROM %T WHERE \"id\" = ?")), { id });
        co_await std::move(remove);
    }
}

} // namespace vorda
