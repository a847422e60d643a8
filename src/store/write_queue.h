#pragma once

#include "clock.h"
#include "database.h"
#include "http/http_client.h"
#include "shared_task.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <vector>

namespace vorda {

// The persistent queue of REST writes, in its own database. A write is stored (locked)
// before it is sent and deleted once the server answered with a status that is final;
// otherwise it stays and the periodic pass sends it again, one request at a time. Nothing
// is ever dropped but by dropQueuedWrites.
//
// Writes to one row go out in the order they were made: a write waits while an earlier
// one to a row it touches is still queued (behind one on its way it waits for the answer,
// behind one that failed it stays for the pass). Writes to other rows pass a row that keeps
// failing: each pass sends, of the writes with nothing earlier in their way, the one tried
// longest ago. A write whose rows cannot be told from the request (a PATCH by another
// column, a body without ids) may touch any row of its table; such writes also keep their
// order among themselves across tables.
//
// No token or key is kept: a request's "Authorization" and "apikey" headers are stored
// without their values, and the layer below stamps the current ones when the row is sent. The queue outlives its
// sends: it lives as long as the repository, to the end of the process.
class WriteQueue
{
public:
    static constexpr const char *tableName = "write_queue";
    static constexpr qint64 intervalMs = 5000;
    // The status a caller gets when the write could not be sent now (it stays queued).
    static constexpr int notSentStatus = 501;

    WriteQueue(std::shared_ptr<Database> database, HttpClient &authorizing, Clock &clock);
    WriteQueue(const WriteQueue &) = delete;
    WriteQueue &operator=(const WriteQueue &) = delete;

    // Creates the table when missing and adds columns an older table lacks.
    QCoro::Task<> ensureTable();
    // At start only: a row still locked was being sent when the process ended, and
    // would otherwise never be sent again.
    QCoro::Task<> unlockRowsLeftLocked();

    // Starts the periodic pass (a start stops a running one first); stop ends it.
    void start();
    void stop();
    [[nodiscard]] bool isRunning() const
    {
        return m_timer.isActive();
    }

    // Stores the write, sends it and settles its row; behind an earlier write of its row
    // that failed it is not sent, and the caller gets notSentStatus.
    QCoro::Task<HttpResponse> enqueueAndSend(HttpRequest request);
    // One pass: sends one waiting row again; false when none may go or a pass is still
    // running.
    QCoro::Task<bool> processNext();

    // Every column of every row, oldest created_at first: the writes not yet sent.
    QCoro::Task<SqlResult> queuedRequests();
    // Deletes every row with an integer id, one after another.
    QCoro::Task<> dropQueuedWrites();

    // Everything but a success (2xx) and a refusal (4xx other than 401, 408 and 429).
    [[nodiscard]] static bool isReattemptStatus(int status);
    // Auth, storage, functions and remote procedures never enter the queue. The path is
    // taken relative to basePath, the path of the backend's base address.
    [[nodiscard]] static bool isIgnoredPath(const QUrl &url, const QString &basePath);

    [[nodiscard]] const std::shared_ptr<Database> &database() const
    {
        return m_database;
    }

private:
    // An earlier queued write in the way of a row.
    struct Blocker {
        qint64 id = 0;
        bool locked = false;
    };

    QCoro::Task<HttpResponse> sendRow(qint64 id, HttpRequest request);
    QCoro::Task<HttpResponse> sendAndSettle(qint64 id, HttpRequest request);
    // The earlier writes in the way of row id; none when the row is gone (a wipe).
    QCoro::Task<std::optional<std::vector<Blocker>>> blockersOf(qint64 id);
    void scheduleNext();

    std::shared_ptr<Database> m_database;
    HttpClient &m_authorizing;
    Clock &m_clock;
    ClockTimer m_timer;
    bool m_processing = false;
    // The sends on their way, by row id: a later write of the same row awaits its answer.
    QHash<qint64, SharedTask<HttpResponse>> m_inFlight;
};

} // namespace vorda
