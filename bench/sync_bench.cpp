// sync_bench: the sync's figures against the test backend with generated data.
//
//   sync_bench [--rows N] [--seed S] [--keep DIR] [--json] [--live] [--backend PROGRAM]
//
// Phases: a first sync into a fresh folder, a second with nothing changed, a third after
// 1 % of the rows changed and 0.5 % were deleted, and the reference load of the same page
// bodies. --live adds the time from a change at the server to the moved counter.
#include "backend/backend_client.h"
#include "bench_support.h"
#include "clock.h"
#include "detach.h"
#include "preference_store.h"
#include "reference_load.h"
#include "replay_server.h"
#include "service_registry.h"
#include "store/live_sync_service.h"
#include "store/local_schema.h"
#include "store/page_parser.h"
#include "store/refresh_and_reconcile.h"
#include "store/sync_status_service.h"
#include "store/sync_target.h"
#include "store/vorda_repository.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

using namespace vorda;
using namespace vorda::bench;

namespace {

// Gives the first number on the line that starts with key: for "VmHWM:   51200 kB" the key is cut
// off, the rest is trimmed to "51200 kB", and 51200 comes back. A file that can't be opened and a
// key that isn't found both give 0, so a 0 in the figures may mean "not available".
qint64 procValue(const char *file, const char *key)
{
    QFile f(QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // Files under /proc report a size of 0, so the text is taken with one readAll instead of a
    // loop that asks for the end of the file.
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').front().toLongLong();
    }
    return 0;
}
// The kernel's high-water mark of resident memory in kB. It covers the whole process since the
// last resetPeakRss, not one object or thread.
qint64 peakRssKb()
{
    return procValue("/proc/self/status", "VmHWM:");
}
// Writing 5 to clear_refs makes the kernel set VmHWM back to the current resident size, which
// gives each phase a peak of its own. If the file can't be opened, the peak simply runs on from
// earlier phases.
void resetPeakRss()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
// Counts what the process handed to write calls since it started, whether or not it reached the
// disk. The value only grows, so a phase takes the difference of two readings.
qint64 bytesWritten()
{
    return procValue("/proc/self/io", "wchar:");
}

// The figures of one measured run. The meter is a copy, because the shared RefreshMeter is set to
// zero again by the next phase. Memory is kept in kB and converted only on output; an empty
// failure means that the run ended well.
struct Phase {
    QString name;
    qint64 rows = 0;
    double seconds = 0;
    RefreshMeter meter;
    qint64 writeBytes = 0;
    qint64 peakRssKb = 0;
    qint64 startRssKb = 0;
    double stallMs = 0;
    QString failure;

    // 200000 rows in 4 s give 50000 rows/s. A phase without measured time gives 0 instead of a
    // division by zero.
    [[nodiscard]] double rate() const
    {
        return seconds > 0 ? double(rows) / seconds : 0;
    }
    // Nanoseconds become seconds and kB become MB here, while write_bytes stays in plain bytes.
    // The failure key is present even for a good run, with an empty text.
    QJsonObject json() const
    {
        return QJsonObject { { "rows", rows }, { "seconds", seconds }, { "rows_per_s", rate() }, { "fetch_parse_s", double(meter.fetchNs) / 1e9 },
            { "convert_s", double(meter.convertNs) / 1e9 }, { "store_s", double(meter.storeNs) / 1e9 }, { "reconcile_s", double(meter.reconcileNs) / 1e9 },
            { "rows_written", meter.written }, { "rows_deleted", meter.deleted }, { "transactions", meter.transactions }, { "pages", meter.pages },
            { "write_bytes", writeBytes }, { "peak_rss_mb", double(peakRssKb) / 1024 }, { "start_rss_mb", double(startRssKb) / 1024 },
            { "longest_stall_ms", stallMs }, { "failure", failure } };
    }
    void print() const
    {
        // Written bytes are divided by 1e6 but memory by 1024, so the two MB figures on this line
        // use different units. The casts make the integer arguments match %lld on every platform.
        std::printf("%-10s %8lld rows %7.2f s %9.0f rows/s | fetch+parse %.2f s, convert %.2f s, store %.2f s, reconcile %.2f s (summed) | "
                    "written %lld, deleted %lld, %lld transactions, %.1f MB written, peak RSS %.0f MB (%.0f MB at the start), longest stall %.1f ms\n",
            qPrintable(name), static_cast<long long>(rows), seconds, rate(), double(meter.fetchNs) / 1e9, double(meter.convertNs) / 1e9,
            double(meter.storeNs) / 1e9, double(meter.reconcileNs) / 1e9, static_cast<long long>(meter.written), static_cast<long long>(meter.deleted),
            static_cast<long long>(meter.transactions), double(writeBytes) / 1e6, double(peakRssKb) / 1024, double(startRssKb) / 1024, stallMs);
        // Shows the line as soon as the phase ends, even when stdout is a pipe and therefore
        // buffered in blocks.
        std::fflush(stdout);
    }
};

// One sync run as the app runs it, measured.
Phase syncPhase(const QString &name, SyncStatusService &status, StallMeter &stalls, const std::function<void()> &start)
{
    // Everything that counts is reset or read before the run starts, and the results are collected
    // only after runEnded. The caller passes how the run begins; start may return long before the
    // run is over, since the wait is on the signal.
    Phase phase;
    phase.name = name;
    RefreshMeter::instance().reset();
    resetPeakRss();
    phase.startRssKb = procValue("/proc/self/status", "VmRSS:");
    const qint64 written = bytesWritten();
    bool ended = false;
    bool ok = false;
    // Connected before start() so that a run ending at once is noticed too; otherwise spinUntil
    // would wait for a signal that has already passed.
    QMetaObject::Connection c = QObject::connect(&status, &SyncStatusService::runEnded, [&](bool runOk) {
        ended = true;
        ok = runOk;
    });
    stalls.start();
    QElapsedTimer timer;
    timer.start();
    start();
    spinUntil(ended);
    phase.seconds = double(timer.nsecsElapsed()) / 1e9;
    phase.stallMs = stalls.stopMs();
    // The lambda refers to ended and ok on this stack frame, while status lives on into the next
    // phase. Without the disconnect a later runEnded would write to variables that are gone.
    QObject::disconnect(c);
    if (!ok) {
        // The other targets are stored all the same; the figures still say what they did.
        std::printf("%s: the run failed: %s\n", qPrintable(name), qPrintable(status.message()));
        phase.failure = status.message();
    }
    // Taken after the end of the run and before the next reset. Rows come from this meter as well,
    // so a failed run still reports what it handled.
    phase.meter = RefreshMeter::instance();
    phase.rows = phase.meter.rows;
    phase.writeBytes = bytesWritten() - written;
    phase.peakRssKb = peakRssKb();
    return phase;
}

// One request to the backend's control address.
int control(QNetworkAccessManager &nam, const QUrl &base, const QByteArray &method, const QString &path, const QByteArray &body = {})
{
    // A path with a leading slash replaces any path in base, and its query is kept.
    QNetworkRequest request(base.resolved(QUrl(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply *reply = nam.sendCustomRequest(request, method, body);
    // Turns the asynchronous request into a blocking call. Other events are still delivered while
    // the loop runs, which measureLive relies on to see a counter move before this returns.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Without an HTTP answer the attribute is empty and the result is 0, so callers that compare
    // with 200 count a failed connection as not done.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

// Changes every 100th row and deletes every 200th (from the 50th) of every view, at the
// server; gives (changed, deleted).
std::pair<int, int> changeRows(QNetworkAccessManager &nam, const QUrl &base)
{
    // The ids come from the local mirror, so a sync must have filled it first. The index restarts
    // for every view: with 400 keys, rows 0, 100, 200 and 300 are changed and rows 50 and 250
    // deleted, which is 1 % and 0.5 %. The two sets can't overlap, as one needs a remainder of 0
    // by 100 and the other of 50.
    VordaRepository &repo = VordaRepository::requireRepository();
    int changed = 0;
    int deleted = 0;
    for (const RecordAdapter *adapter : repo.localDictionary().adapters()) {
        const std::vector<LocalMirror::RowKey> keys = run(repo.mirror().readKeys(*adapter, 0, 1000000));
        // The first text column other than the id takes the new value. A view without such a
        // column gets deletions only.
        std::optional<QString> textField;
        for (const FieldInfo &f : adapter->fields()) {
            if (f.kind == FieldKind::text && f.serverColumn != QStringLiteral("id")) {
                textField = f.serverColumn;
                break;
            }
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The id is percent-encoded because it stands in a query. Both values go in with one
            // arg call: with chained calls, a sequence such as %20 in the inserted text could be
            // taken for a place marker.
            const QString path = QStringLiteral("/__control/rows/%1?id=%2").arg(adapter->viewName(), QString::fromUtf8(QUrl::toPercentEncoding(keys[i].id)));
            if (textField && i % 100 == 0) {
                const QJsonObject patch { { *textField, QStringLiteral("changed %1").arg(i) } };
                if (control(nam, base, "PATCH", path, QJsonDocument(patch).toJson(QJsonDocument::Compact)) == 200)
                    ++changed;
            } else if (i % 200 == 50) {
                if (control(nam, base, "DELETE", path) == 200)
                    ++deleted;
            }
        }
    }
    return { changed, deleted };
}

// Fetches one page by position in the id order: the rows with an id greater than after, or the
// first rows when after is empty. The ascending order is what makes the last id of a page a valid
// start for the next. The RestClient is held by reference and must outlive the task.
QCoro::Task<QByteArray> fetchBody(RestClient &rest, const RecordAdapter *adapter, std::optional<QString> after)
{
    SelectQuery query = rest.from(adapter->viewName());
    query.select(adapter->selectList());
    if (after)
        query.gt(QStringLiteral("id"), *after);
    query.order(QStringLiteral("id"), SelectQuery::Direction::ascending, SelectQuery::Nulls::last);
    query.limit(refreshPageRows);
    auto fetching = rest.fetch(std::move(query));
    HttpResponse response = co_await std::move(fetching);
    co_return std::move(response.body);
}

// Every page of every view, in memory (what the reference parses).
std::vector<std::pair<const RecordAdapter *, std::vector<QByteArray>>> fetchAllBodies(QHash<QString, QByteArray> *answers)
{
    // Walks each target page by page and fills two results: the bodies for the reference load, and
    // the same bodies in answers, keyed by request URL, for the replay server. The adapters in the
    // result are plain pointers obtained from the repository's dictionary.
    VordaRepository &repo = VordaRepository::requireRepository();
    std::vector<std::pair<const RecordAdapter *, std::vector<QByteArray>>> out;
    for (const SyncTarget &target : syncTargets()) {
        // A target without a record type has no table to look up.
        if (target.recordType.isEmpty())
            continue;
        const RecordAdapter *adapter = repo.serverDictionary().findTable(target.recordType);
        std::vector<QByteArray> pages;
        std::optional<QString> after;
        for (int p = 0; p < refreshMaxPages; ++p) {
            QByteArray body;
            // A page that fails ends this target only. Its earlier pages stay in the result, and
            // the next target is still fetched.
            try {
                body = run(fetchBody(repo.backend().rest(), adapter, after));
            } catch (const std::exception &e) {
                std::printf("reference: %s left out: %s\n", qPrintable(adapter->viewName()), e.what());
                break;
            }
            const PageIds ids = PageParser::scanIds(body);
            if (ids.ids.empty())
                break;
            {
                // Builds the request of fetchBody once more to get its URL as the key. Columns,
                // filter, order and limit must stay the same in both places, or the body is stored
                // under a URL that was not the one asked for.
                SelectQuery query = repo.backend().rest().from(adapter->viewName());
                query.select(adapter->selectList());
                if (after)
                    query.gt(QStringLiteral("id"), *after);
                query.order(QStringLiteral("id"), SelectQuery::Direction::ascending, SelectQuery::Nulls::last);
                query.limit(refreshPageRows);
                answers->insert(bench::ReplayServer::keyOf(query.toRequest(repo.backend().endpoint()).url), body);
            }
            // The last id of this page is where the next request begins. It is set only after the
            // key above was built from the old value.
            after = ids.ids.back();
            pages.push_back(std::move(body));
            // A page that isn't full is the last one, which saves a request. If a page held 1000
            // rows, a view of 2500 would end at its third page with 500.
            if (ids.ids.size() < std::size_t(refreshPageRows))
                break;
        }
        out.emplace_back(adapter, std::move(pages));
    }
    return out;
}

// Times are in milliseconds from sending the change to the moved counter; changes is the number of
// samples behind them.
struct LiveFigures {
    double medianMs = 0;
    double worstMs = 0;
    int changes = 0;
};

LiveFigures measureLive(QNetworkAccessManager &nam, const QUrl &base, PreferenceStore &prefs)
{
    // Changes one site at a time at the server and times how long the counter takes to move. Each
    // change waits until the pulls of the one before have ended, so that the samples don't mix.
    LiveSyncService live(Clock::system());
    bool idle = false;
    // The pull of this one name stands for the end of the whole first round, so the wait holds
    // only while it is the last target pulled.
    QObject::connect(&live, &LiveSyncService::pulled, [&](const QString &name) {
        if (name == QStringLiteral("role_permissions"))
            idle = true;
    });
    runVoid(live.startLive(QStringLiteral("bench-") + QString::number(QCoreApplication::applicationPid()), nullptr, true, std::nullopt, syncTargets()));
    (void)prefs;
    // The join pulls every target once; wait for that to end.
    spinUntil(idle);
    VordaRepository &repo = VordaRepository::requireRepository();
    const RecordAdapter *sites = repo.localDictionary().findTable(QStringLiteral("Site"));
    // Needs at least one site, since the row is picked modulo the number of keys. With 20 sites,
    // change 20 hits row 0 again, but with the name "live 20" instead of "live 0", so it is still
    // a real change.
    const std::vector<LocalMirror::RowKey> keys = run(repo.mirror().readKeys(*sites, 0, 100));
    std::vector<double> latencies;
    for (int i = 0; i < 50; ++i) {
        // Read before the change is sent; the handler compares against it, because countersChanged
        // may also fire for other counters.
        const qint64 before = live.counter(QStringLiteral("sites"));
        bool moved = false;
        bool allPulled = false;
        QElapsedTimer timer;
        qint64 movedNs = 0;
        QMetaObject::Connection c1 = QObject::connect(&live, &LiveSyncService::countersChanged, [&] {
            // Only the first move is timed. The time is taken in the handler itself, so it doesn't
            // include what control or spinUntil still do afterwards.
            if (!moved && live.counter(QStringLiteral("sites")) != before) {
                moved = true;
                movedNs = timer.nsecsElapsed();
            }
        });
        QMetaObject::Connection c2 = QObject::connect(&live, &LiveSyncService::pulled, [&](const QString &name) {
            if (name == QStringLiteral("audit_events"))
                allPulled = true;
        });
        const QString path = QStringLiteral("/__control/rows/sites?id=%1").arg(keys[std::size_t(i) % keys.size()].id);
        // Started just before the request, so the latency includes the way of the PATCH to the
        // server.
        timer.start();
        control(nam, base, "PATCH", path, QJsonDocument(QJsonObject { { "name", QStringLiteral("live %1").arg(i) } }).toJson(QJsonDocument::Compact));
        spinUntil(moved);
        // The other targets of the table are pulled too; the next change waits for them.
        spinUntil(allPulled);
        // Both lambdas refer to variables of this loop pass and must be gone before the next one.
        QObject::disconnect(c1);
        QObject::disconnect(c2);
        latencies.push_back(double(movedNs) / 1e6);
    }
    runVoid(live.stopLive());
    std::sort(latencies.begin(), latencies.end());
    // The median of 50 sorted values is the mean of the two middle ones, at 24 and 25. These
    // indices are tied to the loop count above and have to change with it.
    return LiveFigures { (latencies[24] + latencies[25]) / 2, latencies.back(), int(latencies.size()) };
}

} // namespace

// Runs the phases in an order that matters: the changes need a filled mirror, the reference needs
// the server's pages, and the replay needs those pages recorded. The live part changes data at the
// server and therefore comes after the recording.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The sync's figures against the test backend."));
    parser.addHelpOption();
    const QCommandLineOption rowsOption(
        QStringLiteral("rows"), QStringLiteral("Generated rows over all views."), QStringLiteral("N"), QStringLiteral("200000"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the generated rows."), QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption keepOption(QStringLiteral("keep"), QStringLiteral("Leave the mirror in this folder."), QStringLiteral("DIR"));
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("Print the figures as one JSON object on the last line."));
    const QCommandLineOption liveOption(QStringLiteral("live"), QStringLiteral("Also measure a change's way to the moved counter."));
    const QCommandLineOption backendOption(
        QStringLiteral("backend"), QStringLiteral("The test backend program."), QStringLiteral("PROGRAM"), QStringLiteral(VORDA_TEST_BACKEND_PROGRAM));
    parser.addOptions({ rowsOption, seedOption, keepOption, jsonOption, liveOption, backendOption });
    // Ends the program itself on --help or an unknown option, so no backend has been started by
    // then.
    parser.process(app);

    QProcess server;
    const std::optional<BenchBackend> backend = startBenchBackend(server, parser.value(backendOption),
        { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--generate"), parser.value(rowsOption), QStringLiteral("--seed"),
            parser.value(seedOption) });
    if (!backend)
        return 1;
    const QUrl base = backend->base;
    const QString key = backend->key;

    // Declared outside the try block, so the folder is removed only on leaving main, after the
    // repository has been reset. A folder given with --keep is neither emptied nor removed; it
    // must start empty for the first phase to be a first sync.
    QTemporaryDir temporary;
    const QString folder = parser.isSet(keepOption) ? parser.value(keepOption) : temporary.path();
    QDir().mkpath(folder);
    MemoryPreferenceStore preferences;
    int exitCode = 0;
    try {
        const RepositoryOptions options = benchRepositoryOptions(*backend, folder, preferences);
        runVoid(VordaRepository::configure(options));
        VordaRepository &repo = VordaRepository::requireRepository();
        signInDemoInspector();

        SyncStatusOptions statusOptions;
        statusOptions.preferences = &preferences;
        statusOptions.systemEvents = false;
        SyncStatusService status(statusOptions);
        StallMeter stalls;
        QNetworkAccessManager nam;
        std::printf("sync_bench: %s rows, parser kernel %s, backend %s\n", qPrintable(parser.value(rowsOption)), qPrintable(PageParser::kernel()),
            qPrintable(base.toString()));
        std::fflush(stdout);
        // The connection coming back starts the first run, as in the app.
        const auto comeOnline = [&status] {
            status.setOnline(true);
        };
        // Only launches the run; syncPhase waits for its end through runEnded.
        const auto runAgain = [&status] {
            detach(QStringLiteral("sync failed"), status.runSync());
        };
        std::vector<Phase> phases;
        phases.push_back(syncPhase(QStringLiteral("first"), status, stalls, comeOnline));
        phases.back().print();
        phases.push_back(syncPhase(QStringLiteral("unchanged"), status, stalls, runAgain));
        phases.back().print();
        const auto [changed, deleted] = changeRows(nam, base);
        std::printf("changed %d rows and deleted %d at the server\n", changed, deleted);
        phases.push_back(syncPhase(QStringLiteral("changed"), status, stalls, runAgain));
        phases.back().print();

        // The reference: the same bodies in memory, parsed and inserted into empty tables.
        QElapsedTimer fetchTimer;
        // The time covers fetching one page after another and also the id scan. The bodies are the
        // server's state after the changes, so there are slightly fewer rows than in the first
        // sync; that is why rates are compared, not times.
        fetchTimer.start();
        QHash<QString, QByteArray> answers;
        auto bodies = fetchAllBodies(&answers);
        const double serveSeconds = double(fetchTimer.nsecsElapsed()) / 1e9;
        qint64 bodyBytes = 0;
        for (const auto &entry : bodies) {
            for (const QByteArray &b : entry.second)
                bodyBytes += b.size();
        }
        // The extra room is made before the timers start. The bodies still share their data with
        // answers, so reserve copies each one, and that copy must not count as parsing time.
        for (auto &entry : bodies) {
            for (QByteArray &b : entry.second)
                b.reserve(b.size() + 128);
        }
        // The parser is chosen by this measurement: both convert the same pages through the
        // same field rules, on one thread.
        QElapsedTimer parseTimer;
        parseTimer.start();
        qint64 simdRows = 0;
        for (auto &entry : bodies) {
            for (QByteArray &b : entry.second)
                simdRows += PageParser::convert(*entry.first, b).rows;
        }
        const double simdSeconds = double(parseTimer.nsecsElapsed()) / 1e9;
        parseTimer.restart();
        // The document is built and each row is converted, as in the other measurement. The
        // converted row is dropped, since only the time is wanted.
        qint64 qtRows = 0;
        for (auto &entry : bodies) {
            for (const QByteArray &b : entry.second) {
                for (const QJsonValue &row : QJsonDocument::fromJson(b).array()) {
                    (void)entry.first->localRowFromServerJson(row.toObject());
                    ++qtRows;
                }
            }
        }
        const double qtSeconds = double(parseTimer.nsecsElapsed()) / 1e9;
        std::printf(
            "conversion on one thread: SIMD parser %.0f rows/s, QJsonDocument %.0f rows/s\n", double(simdRows) / simdSeconds, double(qtRows) / qtSeconds);
        const QString referencePath = QDir(folder).filePath(QStringLiteral("reference.sqlite"));
        {
            // The scope ends the mirror object before referenceLoad works on the same file.
            // Creating the tables stays outside the timed part.
            LocalMirror schema(LocalDatabaseFactory::create(), referencePath, repo.localDictionary());
            (void)run(schema.migrate());
        }
        QElapsedTimer refTimer;
        refTimer.start();
        const qint64 refRows = bench::referenceLoad(referencePath, bodies);
        const double refSeconds = double(refTimer.nsecsElapsed()) / 1e9;
        const double refRate = double(refRows) / refSeconds;
        // Above 1 the first sync is faster than the plain load; 50000 rows/s against 100000 give
        // 0.50.
        const double ratio = phases.front().rate() / refRate;
        std::printf("reference  %8lld rows %7.2f s %9.0f rows/s (SIMD on-demand parse, one prepared INSERT per row, one transaction)\n",
            static_cast<long long>(refRows), refSeconds, refRate);
        std::printf("first sync / reference: %.2f\n", ratio);
        // What the test backend alone takes to answer the same pages one after another.
        std::printf("serving   %8lld rows %7.2f s %9.0f rows/s (the test backend answering every page, %.1f MB)\n", static_cast<long long>(refRows),
            serveSeconds, double(refRows) / serveSeconds, double(bodyBytes) / 1e6);
        const Phase &firstRun = phases.front();
        // Leaves out fetch and parse, where waiting for the server is included. The parts are sums
        // over the targets, so they need not match the elapsed time of the phase.
        const double clientSeconds = double(firstRun.meter.convertNs + firstRun.meter.storeNs + firstRun.meter.reconcileNs) / 1e9;
        std::printf("client work of the first sync: convert + store + reconcile %.2f s, %.0f rows/s\n", clientSeconds, double(firstRun.rows) / clientSeconds);

        QJsonObject figures { { "rows", parser.value(rowsOption).toLongLong() }, { "kernel", PageParser::kernel() } };
        // The phase name becomes the JSON key, so a second phase of the same name would replace
        // the first.
        for (const Phase &p : phases)
            figures.insert(p.name, p.json());
        figures.insert("reference", QJsonObject { { "rows", refRows }, { "seconds", refSeconds }, { "rows_per_s", refRate } });
        figures.insert("ratio_to_reference", ratio);
        figures.insert("conversion", QJsonObject { { "simd_rows_per_s", double(simdRows) / simdSeconds }, { "qjson_rows_per_s", double(qtRows) / qtSeconds } });
        figures.insert("serving", QJsonObject { { "seconds", serveSeconds }, { "rows_per_s", double(refRows) / serveSeconds }, { "bytes", bodyBytes } });
        if (parser.isSet(liveOption)) {
            const LiveFigures live = measureLive(nam, base, preferences);
            std::printf("live: %d changes, change to moved counter median %.0f ms, worst %.0f ms\n", live.changes, live.medianMs, live.worstMs);
            figures.insert("live", QJsonObject { { "changes", live.changes }, { "median_ms", live.medianMs }, { "worst_ms", live.worstMs } });
        }
        // Closed while the repository it was used with is still configured; the reset comes below.
        status.closeSyncStatus();

        // The same first sync against a server that only replays the recorded pages: what
        // the client reaches when the server costs nothing.
        {
            // Records a real sign-in answer next to the pages, so that the sign-in against the
            // replay server can be answered as well.
            QNetworkRequest signIn(base.resolved(QUrl(QStringLiteral("/auth/v1/token?grant_type=password"))));
            signIn.setRawHeader("apikey", key.toUtf8());
            signIn.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
            QNetworkReply *reply = nam.post(signIn, QByteArrayLiteral(R"({"email":"inspector@example.org","password":"Vorda-demo-2024"})"));
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            answers.insert(QStringLiteral("/auth/v1/token?grant_type=password"), reply->readAll());
            reply->deleteLater();
        }
        // Releases the page copies before the replayed phase, whose memory figures would otherwise
        // include them. It also drops the adapter pointers before the repository is reset.
        bodies.clear();
        bodies.shrink_to_fit();
        bench::ReplayServer replay(answers);
        // The process-wide state of the first run has to go before configure is called again. The
        // reference repo was taken before this point and must not be used after it.
        ServiceRegistry::app().clearForTests();
        VordaRepository::resetForTests();
        resetRefreshesForTests();
        RepositoryOptions replayOptions = options;
        const QUrl replayBase = replay.baseUrl();
        // Only the environment differs from the first run; the folder stays the same. Address and
        // key are captured by value because the function is kept in the options and called later.
        replayOptions.environment = [replayBase, key] {
            return RepositoryEnvironment { QStringLiteral("replay"), replayBase.toString(), key };
        };
        runVoid(VordaRepository::configure(replayOptions));
        signInDemoInspector();
        SyncStatusService replayStatus(statusOptions);
        const Phase replayed = syncPhase(QStringLiteral("replayed"), replayStatus, stalls, [&replayStatus] {
            replayStatus.setOnline(true);
        });
        replayed.print();
        // Divides by the same reference rate as the first ratio, so the gap between the two shows
        // what the test backend costs.
        std::printf("replayed first sync / reference: %.2f\n", replayed.rate() / refRate);
        figures.insert(replayed.name, replayed.json());
        figures.insert("replayed_ratio_to_reference", replayed.rate() / refRate);
        // Printed after all other figures, so a script can take the last line of the output.
        if (parser.isSet(jsonOption))
            std::printf("%s\n", QJsonDocument(figures).toJson(QJsonDocument::Compact).constData());
    } catch (const std::exception &e) {
        // Goes to stderr so that stdout holds figures only. The exit code is set instead of
        // returning here, because the cleanup below must run in both cases.
        std::fprintf(stderr, "sync_bench: %s\n", e.what());
        exitCode = 1;
    }
    // Done while the application object, the preferences and the folder still exist, as all three
    // were created before the repository.
    ServiceRegistry::app().clearForTests();
    VordaRepository::resetForTests();
    // Asks the backend to end and gives it up to 5 s. If it is still running then, the QProcess
    // destructor kills it.
    server.terminate();
    server.waitForFinished(5000);
    return exitCode;
}
