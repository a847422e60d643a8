/*
 * Brings a local table in line with its server view and reads the write queue to learn which rows
 * to leave alone. refreshAndReconcile() notes the mirror's epoch and queues the refresh behind the
 * last one of its type. runRefresh() then takes a slot, reads the queue, pages through the view,
 * awaits the pool's conversions and stores the rows in one transaction; a whole answer is followed
 * by a second queue read and a delete transaction. Both transactions carry the epoch and give no
 * result after a wipe, which becomes MirrorWipedError. The chains, the gate and the meter are
 * static state shared by all refreshes.
 */
#include "refresh_and_reconcile.h"

#include "async_gate.h"
#include "backend/backend_client.h"
#include "local_schema.h"
#include "page_parser.h"
#include "pool_job.h"
#include "rest_write.h"
#include "shared_task.h"
#include "vorda_log.h"

#include <QElapsedTimer>
#include <QHash>
#include <QUrlQuery>
#include <deque>

namespace vorda {

namespace {

// Refreshes of different types that fetch and hold pages at a time. More only adds
// memory: the connections to one host are limited anyway.
constexpr int refreshSlots = 8;

// Shared, so that a refresh still holding a slot when the tests replace the gate gives
// it back to the gate it took it from.
std::shared_ptr<AsyncGate> &gateSlot()
{
    static std::shared_ptr<AsyncGate> gate = std::make_shared<AsyncGate>(refreshSlots);
    return gate;
}

// The last refresh started per record type; the next one waits for it.
QHash<QString, SharedTask<RefreshResult>> &chains()
{
    static QHash<QString, SharedTask<RefreshResult>> map;
    return map;
}

// The time travels back with the page because the meter may only be touched on the user-interface
// thread, not from the pool.
struct TimedPage {
    ConvertedPage page;
    qint64 ns = 0;
};

// One fetched page as the refresh keeps it until the store.
struct HeldPage {
    // ids, keep and the rows of the converted page run in parallel: index r means the same row in
    // all three.
    std::vector<QString> ids;
    std::vector<char> keep; // first time this id was seen
    QCoro::Task<TimedPage> converted;
};

struct Answer {
    std::deque<HeldPage> pages;
    QSet<QString> seen;
    // Stays false unless the end of the view was really reached, so any early exit from the paging
    // forbids deleting.
    bool whole = false;
};

// Without after this asks for the first page, otherwise for the rows beyond that id. Filter and
// order must use the same column: with ids a, b, c and two rows a page, the first request gives a
// and b, and "greater than b" gives c. Rows inserted or deleted before the cursor meanwhile do not
// shift the next page, as they would with an offset.
QCoro::Task<QByteArray> fetchPage(RestClient &rest, const RecordAdapter &adapter, std::optional<QString> after)
{
    SelectQuery query = rest.from(adapter.viewName());
    query.select(adapter.selectList());
    if (after)
        query.gt(QStringLiteral("id"), *after);
    query.order(QStringLiteral("id"), SelectQuery::Direction::ascending, SelectQuery::Nulls::last);
    query.limit(refreshPageRows);
    auto step1 = rest.fetch(std::move(query));
    HttpResponse response = co_await std::move(step1);
    co_return std::move(response.body);
}

QCoro::Task<TimedPage> convertOnPool(const RecordAdapter *adapter, QByteArray body)
{
    // The job owns the body, and the lambda is mutable because convert() may pad it in place. The
    // adapter is only pointed to and must outlive the job.
    auto job = onPool([adapter, body = std::move(body)]() mutable {
        QElapsedTimer timer;
        timer.start();
        TimedPage out { PageParser::convert(*adapter, body), 0 };
        out.ns = timer.nsecsElapsed();
        return out;
    });
    co_return co_await std::move(job);
}

// Throws MirrorWipedError once a wipe moved the mirror past epoch.
void requireEpoch(const LocalMirror &mirror, quint64 epoch, const RecordAdapter &adapter)
{
    if (mirror.epoch() != epoch)
        throw MirrorWipedError(adapter.tableName());
}

// Reads the view page by page. Each page is converted on the pool while the next one is
// fetched; the conversions are awaited by the store. A wipe stops it before the next page.
QCoro::Task<Answer> fetchAllPages(const RecordAdapter &adapter, RestClient &rest, const LocalMirror &mirror, quint64 epoch)
{
    RefreshMeter &meter = RefreshMeter::instance();
    Answer answer;
    std::optional<qsizetype> first;
    std::optional<QString> after;
    for (int page = 0;; ++page) {
        // Pages count from 0, so requests 0 to 49 are made. A view of exactly 50,000 rows at 1000
        // a page ends here as not whole, since the empty page that would prove its end is not
        // requested.
        if (page == refreshMaxPages) {
            answer.whole = false;
            break;
        }
        requireEpoch(mirror, epoch, adapter);
        QElapsedTimer timer;
        timer.start();
        auto step2 = fetchPage(rest, adapter, after);
        QByteArray body = co_await std::move(step2);
        // The ids must be read before the body is moved into the conversion below.
        PageIds scan = PageParser::scanIds(body);
        meter.fetchNs += timer.nsecsElapsed();
        ++meter.pages;
        const qsizetype length = qsizetype(scan.ids.size());
        if (length == 0) {
            answer.whole = true;
            break;
        }
        // The first page's length serves as the page size from here on, in case the server caps
        // pages below the requested limit.
        if (!first)
            first = length;
        HeldPage held { std::move(scan.ids), {}, convertOnPool(&adapter, std::move(body)) };
        held.keep.resize(held.ids.size());
        qsizetype added = 0;
        // Only the first row with a given id is marked to be kept; repeats within a page or on
        // later pages are skipped by the store.
        for (std::size_t i = 0; i < held.ids.size(); ++i) {
            if (!answer.seen.contains(held.ids[i])) {
                answer.seen.insert(held.ids[i]);
                held.keep[i] = 1;
                ++added;
            }
        }
        const QString last = held.ids.back();
        answer.pages.push_back(std::move(held));
        // A row without a text id cannot page on; its conversion tells why.
        if (scan.badId)
            break;
        // Compared with the first page, not with refreshPageRows: under a server cap of 500, pages
        // of 500, 500 and 200 end at the third. A view of 300 rows gives 300 on its first page,
        // which is not shorter than itself, so a second, empty page confirms the end.
        if (length < *first) {
            answer.whole = true;
            break;
        }
        // A full page without a new id means the paging makes no headway; going on would only
        // repeat it up to the page limit.
        if (added == 0) {
            answer.whole = false;
            break;
        }
        after = last;
    }
    co_return answer;
}

QString logArea(const RecordAdapter &adapter)
{
    return QStringLiteral("[sync] refresh ") + adapter.tableName();
}

QCoro::Task<RefreshResult> runRefresh(const RecordAdapter *serverAdapter, quint64 epoch)
{
    // The local pointer keeps this gate alive until the pass, declared after it and so destroyed
    // before it, is gone.
    const std::shared_ptr<AsyncGate> gate = gateSlot();
    AsyncGate::Pass pass = co_await gate->acquire();
    VordaRepository &repo = VordaRepository::requireRepository();
    const RecordAdapter &adapter = *serverAdapter;
    const RecordAdapter *local = repo.localDictionary().findTable(adapter.tableName());
    if (!local)
        throw StateError(QStringLiteral("%1 is not mirrored").arg(adapter.tableName()));
    LocalMirror &mirror = repo.mirror();
    // The mirror may have been wiped while this refresh waited for its turn or its slot.
    requireEpoch(mirror, epoch, adapter);
    // Queue addresses and refused rows are matched by the view's name, whereas the SQL below uses
    // the local table's name.
    const QString table = adapter.viewName();
    RefreshMeter &meter = RefreshMeter::instance();
    RefreshResult result;

    // Read before the fetch: a write may be sent and leave the queue while pages arrive, and the
    // answer may still show its row as it was before.
    auto step4 = pendingRowIds(repo, table);
    const QSet<QString> queued = co_await std::move(step4);
    auto step5 = fetchAllPages(adapter, repo.backend().rest(), mirror, epoch);
    Answer answer = co_await std::move(step5);
    result.whole = answer.whole;
    result.fetched = answer.seen.size();
    // An empty last page is not held, so it counts in meter.pages but not here.
    result.pages = int(answer.pages.size());

    // Every page converts before anything is stored.
    std::vector<TimedPage> converted;
    converted.reserve(answer.pages.size());
    for (HeldPage &held : answer.pages) {
        // A page that failed to convert throws here, before the store transaction has begun.
        converted.push_back(co_await std::move(held.converted));
        meter.convertNs += converted.back().ns;
    }

    const QString upsert = LocalMirror::upsertSql(*local);
    struct Stored {
        qint64 written = 0;
        qint64 unchanged = 0;
        qint64 keptQueued = 0;
        qint64 ns = 0;
    };
    // The lambda refers to locals of this coroutine; they stay alive because the coroutine is
    // suspended until the transaction has ended.
    auto store = mirror.database().transactionAt(epoch, [&](SqlConnection &c) {
        QElapsedTimer timer;
        timer.start();
        Stored s;
        SqlStatement statement = c.prepare(upsert);
        for (std::size_t p = 0; p < converted.size(); ++p) {
            const ConvertedPage &page = converted[p].page;
            const HeldPage &held = answer.pages[p];
            for (qsizetype r = 0; r < page.rows; ++r) {
                if (!held.keep[std::size_t(r)])
                    continue;
                if (queued.contains(held.ids[std::size_t(r)])) {
                    ++s.keptQueued;
                    continue;
                }
                // Values lie row after row: with 12 columns, row 2 starts at index 24. Parameters
                // count from 1, so the upsert must name its columns in the page's order.
                const SqlValue *values = page.values.data() + r * page.columns;
                for (qsizetype i = 0; i < page.columns; ++i)
                    statement.bind(int(i) + 1, values[i]);
                statement.run();
                // Must be read right after run(), as it tells about the latest statement only.
                // Zero means that the stored row was already equal.
                if (c.changes() > 0)
                    ++s.written;
                else
                    ++s.unchanged;
                statement.reset();
            }
        }
        s.ns = timer.nsecsElapsed();
        return s;
    });
    const std::optional<Stored> stored = co_await std::move(store);
    // Frees the converted rows before the reconcile; the store read them by reference, so this
    // cannot happen earlier.
    converted.clear();
    if (!stored)
        throw MirrorWipedError(adapter.tableName());
    ++meter.transactions;
    meter.storeNs += stored->ns;
    meter.rows += result.fetched;
    meter.written += stored->written;
    result.written = stored->written;
    result.unchanged = stored->unchanged;
    result.keptQueued = stored->keptQueued;

    // Ids absent from a partial answer may still exist on the server, so nothing is deleted,
    // though the rows stored above stay.
    if (!answer.whole) {
        vordaLog(logArea(adapter), QStringLiteral("%1 rows, not whole, not reconciled").arg(result.fetched));
        co_return result;
    }

    // A row queued before the fetch or while it ran stays.
    QSet<QString> protectedIds = queued;
    // With one row queued before the fetch and sent during it, and another queued during it, only
    // the two readings together protect both.
    auto step6 = pendingRowIds(repo, table);
    const QSet<QString> queuedNow = co_await std::move(step6);
    protectedIds.unite(queuedNow);
    // The refused rows of a wipe's new session are none of this answer's business.
    requireEpoch(mirror, epoch, adapter);
    RefusedWrites &refused = repo.refusedWrites();
    if (refused.refusedRows().contains(table) && !answer.seen.isEmpty())
        refused.pruneRefusedRows(table, QStringList(answer.seen.begin(), answer.seen.end()));
    // Read after the pruning above, so only ids still listed as refused are protected.
    for (const QString &id : refused.refusedRows().value(table).keys())
        protectedIds.insert(id);

    struct Reconciled {
        qint64 localRows = 0;
        qint64 deleted = 0;
        qint64 ns = 0;
    };
    const QString keysSql = QStringLiteral("SELECT \"_local_id\", \"id\" FROM %1").arg(LocalSchema::quoted(local->tableName()));
    const QString deleteSql = QStringLiteral("DELETE FROM %1 WHERE \"_local_id\" = ?").arg(LocalSchema::quoted(local->tableName()));
    const QSet<QString> &remote = answer.seen;
    auto reconcile = mirror.database().transactionAt(epoch, [&](SqlConnection &c) {
        QElapsedTimer timer;
        timer.start();
        Reconciled out;
        // Rows to delete are collected first and removed once the reading statement has gone out
        // of scope, so the table does not change under a running SELECT.
        std::vector<qint64> doomed;
        {
            SqlStatement keys = c.prepare(keysSql);
            while (keys.step()) {
                ++out.localRows;
                const SqlValue id = keys.column(1);
                // An id that is not a text is looked up as a null QString rather than skipped.
                const QString text = id.storageClass() == SqlValue::StorageClass::text ? id.asText() : QString();
                // With local ids a, b and c, an answer holding a and a queued write for b, only c
                // is deleted.
                if (!remote.contains(text) && !protectedIds.contains(text))
                    doomed.push_back(keys.column(0).asInteger());
            }
        }
        // An empty answer over stored rows deletes nothing.
        if (!remote.isEmpty()) {
            SqlStatement remove = c.prepare(deleteSql);
            for (qint64 localId : doomed) {
                remove.bind(1, SqlValue::integer(localId));
                remove.run();
                out.deleted += c.changes();
                remove.reset();
            }
        }
        out.ns = timer.nsecsElapsed();
        return out;
    });
    const std::optional<Reconciled> reconciled = co_await std::move(reconcile);
    if (!reconciled)
        throw MirrorWipedError(adapter.tableName());
    ++meter.transactions;
    meter.reconcileNs += reconciled->ns;
    meter.deleted += reconciled->deleted;
    result.deleted = reconciled->deleted;
    if (remote.isEmpty()) {
        // The local rows are counted even when nothing may be deleted, so that an empty answer
        // over an empty table is not logged.
        if (reconciled->localRows > 0)
            vordaLog(logArea(adapter), QStringLiteral("empty answer over %1 local rows, not reconciled").arg(reconciled->localRows));
        co_return result;
    }
    if (result.deleted > 0)
        vordaLog(logArea(adapter), QStringLiteral("%1 rows, dropped %2").arg(result.fetched).arg(result.deleted));
    co_return result;
}

QCoro::Task<RefreshResult> runAfter(SharedTask<RefreshResult> previous, const RecordAdapter *adapter, quint64 epoch)
{
    // The first refresh of a type finds a default-constructed, invalid task and starts at once, as
    // does one whose predecessor is done.
    if (previous.isValid() && !previous.isDone()) {
        try {
            co_await previous;
        } catch (...) {
            // That caller has its failure; this refresh starts afresh.
        }
    }
    auto step7 = runRefresh(adapter, epoch);
    co_return co_await std::move(step7);
}

} // namespace

RefreshMeter &RefreshMeter::instance()
{
    static RefreshMeter meter;
    return meter;
}

QThreadPool &conversionPool()
{
    // A pool of its own, so that conversions do not take threads from Qt's global pool.
    static QThreadPool pool;
    return pool;
}

void resetRefreshesForTests()
{
    chains().clear();
    gateSlot() = std::make_shared<AsyncGate>(refreshSlots);
}

MirrorWipedError::MirrorWipedError(const QString &table)
    : std::runtime_error(QStringLiteral("the local mirror was wiped while %1 was refreshed; nothing of it is stored").arg(table).toStdString())
{
}

QCoro::Task<RefreshResult> refreshAndReconcile(const RecordAdapter &serverAdapter)
{
    // Taken now, not when its turn comes: what was asked for before a wipe stays out of the
    // mirror after it.
    const quint64 epoch = VordaRepository::requireRepository().mirror().epoch();
    SharedTask<RefreshResult> &slot = chains()[serverAdapter.tableName()];
    // Copied before the new task takes its place in the map. If A is running, B waits for A and a
    // later C waits for B, so refreshes of one type form a line. There is no co_await between
    // reading and replacing the entry, so two callers cannot get the same predecessor.
    const SharedTask<RefreshResult> previous = slot;
    const SharedTask<RefreshResult> mine(runAfter(previous, &serverAdapter, epoch));
    // Looked up afresh, because a reference into a QHash does not survive an insertion made in
    // between.
    chains()[serverAdapter.tableName()] = mine;
    co_return co_await mine;
}

QSet<QString> queuedRowIds(const SqlResult &queueRows, const QString &table)
{
    QSet<QString> ids;
    const int urlColumn = queueRows.columnIndex(QStringLiteral("url"));
    const int bodyColumn = queueRows.columnIndex(QStringLiteral("body"));
    for (const SqlValues &row : queueRows.rows) {
        // Checked inside the loop, so an empty queue passes whatever its columns are.
        if (urlColumn < 0 || bodyColumn < 0)
            throw StateError(QStringLiteral("The offline framework's write queue no longer stores 'url' and 'body' (%1). Until queuedRowIds is "
                                            "taught the new shape it cannot see what is unsent.")
                                 .arg(queueRows.columns.join(QStringLiteral(", "))));
        const SqlValue &url = row.at(urlColumn);
        if (url.storageClass() != SqlValue::StorageClass::text)
            continue;
        const QUrl address(url.asText());
        if (RestWrite::tableOf(address) != table)
            continue;
        // Both sources are gathered: a request filtered by "id=eq.7" yields 7, and a body adds the
        // row ids found in it.
        if (const std::optional<QString> id = RestWrite::eqFilterId(address))
            ids.insert(*id);
        const SqlValue &body = row.at(bodyColumn);
        if (body.storageClass() == SqlValue::StorageClass::text) {
            for (const QString &id : RestWrite::bodyRowIds(body.asText().toUtf8()))
                ids.insert(id);
        }
    }
    return ids;
}

// The table name is taken by value because the coroutine still needs it after suspending, when a
// caller's temporary may be gone.
QCoro::Task<QSet<QString>> pendingRowIds(VordaRepository &repository, QString table)
{
    auto step8 = repository.queuedRequests();
    const SqlResult rows = co_await std::move(step8);
    co_return queuedRowIds(rows, table);
}

// Counts requests, not rows, and for every table: one request whose body holds three rows counts
// as one.
QCoro::Task<int> pendingWriteCount(VordaRepository &repository)
{
    auto step9 = repository.queuedRequests();
    const SqlResult rows = co_await std::move(step9);
    co_return int(rows.rows.size());
}

} // namespace vorda
