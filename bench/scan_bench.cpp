// scan_bench: the scan road's figures against the test backend on loopback.
//
//   scan_bench [--online N] [--offline N] [--flush N] [--json] [--backend PROGRAM]
//
// Phases: N scans online, N with the backend away (the sync status offline), the flush of
// those when it returns, and a flush of a longer list kept offline. For each scan: the time
// from the submitted code to the change of the scan card and to the start of its sound;
// for each flush: codes per second; for every phase: the longest stall of the event loop.
// Run by hand on a release-like build (the ci preset); CI only builds it.
#include "backend/backend_client.h"
#include "bench_support.h"
#include "detach.h"
#include "preference_store.h"
#include "screens/data/inspection_data.h"
#include "screens/data/waiting_scan_store.h"
#include "screens/inspection/inspection_controller.h"
#include "service_registry.h"
#include "sound_player.h"
#include "store/sync_status_service.h"
#include "store/sync_target.h"
#include "store/vorda_repository.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vorda;
using namespace vorda::bench;

namespace {

// The real player, with the moment each sound was asked to start.
class TimedSounds final : public SoundPlayer
{
public:
    void prepare(const QUrl &source) override
    {
        m_player.prepare(source);
    }
    void play(const QUrl &source) override
    {
        // Taken before the real player is called, so the figure tells when the sound was asked for
        // and leaves out the player's own work.
        lastStartNs = clock->nsecsElapsed();
        m_player.play(source);
    }
    // Not owned, and needed before the first sound; main sets it before the controller gets the
    // player.
    QElapsedTimer *clock = nullptr;
    qint64 lastStartNs = 0;

private:
    EffectSoundPlayer m_player;
};

// The preference file, with the longest write or removal (each one is synced to disk on
// the UI thread).
class TimedPreferences final : public PreferenceStore
{
public:
    explicit TimedPreferences(const QString &path)
        : m_store(path)
    {
    }
    std::optional<QString> read(const QString &key) const override
    {
        return m_store.read(key);
    }
    void write(const QString &key, const QString &value) override
    {
        QElapsedTimer t;
        t.start();
        m_store.write(key, value);
        // Keeps the longest call since the value was last set to 0. Removals count in the same
        // figure; reads are not timed.
        worstNs = std::max(worstNs, t.nsecsElapsed());
    }
    void remove(const QString &key) override
    {
        QElapsedTimer t;
        t.start();
        m_store.remove(key);
        worstNs = std::max(worstNs, t.nsecsElapsed());
    }
    // Set back to 0 at the start of each flush, so that what is reported belongs to that flush
    // alone.
    qint64 worstNs = 0;

private:
    SettingsPreferenceStore m_store;
};

struct Spread {
    double median = 0;
    double worst = 0;
};

// Takes its own copy to sort and leaves the caller's order alone. No values give two zeros; for an
// even number the median is the upper middle one, so of 200 values the one at index 100.
Spread spreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return Spread { values[values.size() / 2], values.back() };
}

// Waits while the event loop keeps turning, so timers and network replies go on as usual, which a
// plain sleep would hold up.
void spinFor(qint64 ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

// Sends a GET when the body is null and a POST otherwise. Gives the HTTP status, or 0 when no HTTP
// answer came, as when the connection is refused; the health poll in main relies on that 0.
int post(QNetworkAccessManager &nam, const QUrl &url, const QByteArray &body)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Shorter than the wait below, so a silent connection is given up by the request itself first.
    request.setTransferTimeout(2000);
    QNetworkReply *reply = body.isNull() ? nam.get(request) : nam.post(request, body);
    spinUntil(
        [reply] {
            return reply->isFinished();
        },
        5000);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

// One phase of scans, with all times in milliseconds.
struct ScanFigures {
    QString phase;
    Spread card;
    Spread sound;
    double stallMs = 0;
};

// One flush. The codes are those that waited when it began, and whole is false when some were
// still waiting at the time-out.
struct FlushFigures {
    QString phase;
    int codes = 0;
    double seconds = 0;
    double stallMs = 0;
    double worstWriteMs = 0;
    bool whole = false;
};

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the application object, which picks the platform plugin as it is
    // constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The scan road's figures against the test backend."));
    parser.addHelpOption();
    const QCommandLineOption onlineOption(QStringLiteral("online"), QStringLiteral("Scans online."), QStringLiteral("N"), QStringLiteral("200"));
    const QCommandLineOption offlineOption(
        QStringLiteral("offline"), QStringLiteral("Scans with the backend away."), QStringLiteral("N"), QStringLiteral("200"));
    const QCommandLineOption flushOption(QStringLiteral("flush"), QStringLiteral("Codes of the long flush."), QStringLiteral("N"), QStringLiteral("500"));
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("Print the figures as one JSON object on the last line."));
    const QCommandLineOption backendOption(
        QStringLiteral("backend"), QStringLiteral("The test backend program."), QStringLiteral("PROGRAM"), QStringLiteral(VORDA_TEST_BACKEND_PROGRAM));
    parser.addOptions({ onlineOption, offlineOption, flushOption, jsonOption, backendOption });
    parser.process(app);
    // Text that is not a number gives 0, and a phase of 0 scans prints zeros.
    const int onlineCount = parser.value(onlineOption).toInt();
    const int offlineCount = parser.value(offlineOption).toInt();
    const int flushCount = parser.value(flushOption).toInt();

    QProcess server;
    const std::optional<BenchBackend> backend = startBenchBackend(
        server, parser.value(backendOption), { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), QStringLiteral("demo") });
    if (!backend)
        return 1;
    const QUrl base = backend->base;

    QTemporaryDir folder;
    // The repository, the waiting scans and the sync status all get this one store, so the longest
    // write is taken over all three.
    TimedPreferences preferences(folder.filePath(QStringLiteral("preferences.ini")));
    QNetworkAccessManager nam;
    std::vector<ScanFigures> scans;
    std::vector<FlushFigures> flushes;
    int exitCode = 0;
    try {
        runVoid(VordaRepository::configure(benchRepositoryOptions(*backend, folder.path(), preferences)));
        signInDemoInspector();

        // A registry of this run's own, which goes away at the end of the try block, before the
        // repository is reset.
        ServiceRegistry registry;
        WaitingScanStore waiting(preferences);
        InspectionData data(waiting, registry);
        SyncStatusOptions statusOptions;
        statusOptions.preferences = &preferences;
        // The phases below switch between online and offline themselves through setOnline.
        statusOptions.systemEvents = false;
        // Keeps the sync to the targets whose names start this way, so that refreshing other data
        // does not weigh on the figures.
        for (const SyncTarget &target : syncTargets()) {
            if (target.name.startsWith(QLatin1String("qel_inspection")))
                statusOptions.targets.push_back(target);
        }
        auto &status = registry.registerService(std::make_shared<SyncStatusService>(statusOptions));
        bool runEnded = false;
        // Connected before the status goes online, or the end of a quick first run could be
        // missed.
        QObject::connect(&status, &SyncStatusService::runEnded, &status, [&runEnded] {
            runEnded = true;
        });
        status.setOnline(true);
        // The first sync gets its time here, ahead of the measured phases, so that its work does
        // not show up as a stall in them.
        spinUntil(
            [&runEnded] {
                return runEnded;
            },
            30000);

        const QString inspectionId = run(data.startInspection({ { QStringLiteral("magazine_id"), QStringLiteral("4a000000-0000-4000-8000-000000000001") },
            { QStringLiteral("mode"), QStringLiteral("every") } }));
        // One clock stamps the submission, the card and the sound, so the differences between them
        // can be taken directly.
        QElapsedTimer clock;
        clock.start();
        TimedSounds sounds;
        sounds.clock = &clock;
        InspectionController::Services services;
        services.data = &data;
        services.sync = &status;
        services.sounds = &sounds;
        services.currentUser = []() -> std::optional<QString> {
            return VordaRepository::requireRepository().backend().auth().currentUser()->id;
        };
        const auto controller = InspectionController::create(inspectionId, services);
        // Waits for the inspection to load before the card's signal is connected, so that changes
        // made while loading are not counted as scans.
        spinUntil(
            [&controller] {
                return controller->loaded();
            },
            10000);
        qint64 cardAtNs = 0;
        int cards = 0;
        // The moment and the count are set together; a scan is known to have its card when the
        // count has gone past its earlier reading.
        QObject::connect(controller.get(), &InspectionController::lastScanChanged, controller.get(), [&] {
            cardAtNs = clock.nsecsElapsed();
            ++cards;
        });
        StallMeter stalls;
        std::printf("scan_bench: backend %s, inspection %s\n", qPrintable(base.toString()), qPrintable(inspectionId));
        std::fflush(stdout);

        // The card and the sound of each scan, submitted one after another as a scanner does.
        const auto scanPhase = [&](const QString &phase, const QString &prefix, int count) {
            std::vector<double> card;
            std::vector<double> sound;
            stalls.start();
            for (int i = 0; i < count; ++i) {
                // Read before submitting, because the card may change while submitScan is still
                // running. The wait below then ends at once, and the stamp taken in the signal
                // stays exact.
                const int before = cards;
                const qint64 submitted = clock.nsecsElapsed();
                // Scan 7 of the online phase is BENCH-ON-0007. Each phase has its own prefix, so
                // no code comes twice in a run.
                controller->submitScan(QStringLiteral("%1-%2").arg(prefix).arg(i, 4, 10, QLatin1Char('0')));
                // A scan without a card ends the whole run, since the figures after it would mean
                // nothing.
                if (!spinUntil(
                        [&] {
                            return cards > before;
                        },
                        10000))
                    throw std::runtime_error("a scan got no card");
                // Uses the stamp from the signal and not the present time, which would add the
                // delay of the polling loop.
                card.push_back(double(cardAtNs - submitted) / 1e6);
                sound.push_back(double(sounds.lastStartNs - submitted) / 1e6);
                // A scanner's next code comes as new key events: the loop turns in between.
                QCoreApplication::processEvents();
            }
            ScanFigures figures { phase, spreadOf(card), spreadOf(sound), stalls.stopMs() };
            std::printf("%-8s %4d scans: card median %.2f ms, worst %.2f ms; sound start median %.2f ms, worst %.2f ms; longest stall %.1f ms\n",
                qPrintable(phase), count, figures.card.median, figures.card.worst, figures.sound.median, figures.sound.worst, figures.stallMs);
            std::fflush(stdout);
            scans.push_back(figures);
        };
        // From the sync status turning online to the last waiting code gone.
        const auto flushPhase = [&](const QString &phase) {
            // Counted before going online, because the flush takes codes off this list as it sends
            // them.
            const int codes = int(waiting.codes(inspectionId).size());
            // Forgets the writes made while the codes were being scanned and stored.
            preferences.worstNs = 0;
            stalls.start();
            const qint64 started = clock.nsecsElapsed();
            // This is what sets the flush going, so the clock is read just before it.
            status.setOnline(true);
            // After two minutes the phase gives up, is marked as not whole and still gets its
            // figures.
            const bool whole = spinUntil(
                [&] {
                    return waiting.codes(inspectionId).isEmpty();
                },
                120000);
            FlushFigures figures { phase, codes, double(clock.nsecsElapsed() - started) / 1e9, stalls.stopMs(), double(preferences.worstNs) / 1e6, whole };
            std::printf("%-8s %4d codes in %.2f s: %.0f codes/s; longest stall %.1f ms (longest preference write %.1f ms)%s\n", qPrintable(phase), codes,
                figures.seconds, figures.seconds > 0 ? codes / figures.seconds : 0.0, figures.stallMs, figures.worstWriteMs, whole ? "" : " (not all sent)");
            std::fflush(stdout);
            flushes.push_back(figures);
            // The list can be empty a little before the flush has finished its own work. Waiting
            // for that keeps the rest out of the next phase's figures.
            spinUntil(
                [&] {
                    return !waiting.isFlushing(inspectionId);
                },
                10000);
        };

        scanPhase(QStringLiteral("online"), QStringLiteral("BENCH-ON"), onlineCount);
        // Lets that refresh fall between the phases; otherwise it would run into the offline scans
        // and show up there as a stall.
        spinFor(ScanRoad::refreshPauseMs + 600); // the refresh after the last scan

        // The backend goes away for a while; the connection watcher would have said offline.
        post(nam, base.resolved(QUrl(QStringLiteral("/__control/down"))), R"({"ms":3000})");
        status.setOnline(false);
        scanPhase(QStringLiteral("offline"), QStringLiteral("BENCH-OFF"), offlineCount);
        // The offline scans may be done before the backend's pause of 3000 ms is over, so it is
        // asked until it answers. Any HTTP status will do, an error too, since only 0 means that
        // nothing answered.
        spinUntil(
            [&] {
                return post(nam, base.resolved(QUrl(QStringLiteral("/auth/v1/health"))), QByteArray()) != 0;
            },
            20000);
        // Sends the codes of the offline phase, 200 unless told otherwise.
        flushPhase(QStringLiteral("flush"));

        // This time the backend stays up and just the status says offline, which is enough for the
        // codes to be kept. The list is 500 codes long by default.
        status.setOnline(false);
        scanPhase(QStringLiteral("kept"), QStringLiteral("BENCH-LONG"), flushCount);
        flushPhase(QStringLiteral("flush"));

        // Closed while the data, the sync status and the sounds it was given are still alive.
        controller->close();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "scan_bench: %s\n", e.what());
        exitCode = 1;
    }
    // Printed after a failure as well, with the phases that were finished by then.
    if (parser.isSet(jsonOption)) {
        QJsonObject out;
        for (const ScanFigures &s : scans) {
            out.insert(s.phase,
                QJsonObject { { QStringLiteral("card_median_ms"), s.card.median }, { QStringLiteral("card_worst_ms"), s.card.worst },
                    { QStringLiteral("sound_median_ms"), s.sound.median }, { QStringLiteral("sound_worst_ms"), s.sound.worst },
                    { QStringLiteral("stall_ms"), s.stallMs } });
        }
        for (const FlushFigures &f : flushes) {
            // Both flushes carry the same phase name, so the key is made from the number of codes:
            // flush_200 and flush_500 with the default counts.
            out.insert(QStringLiteral("flush_%1").arg(f.codes),
                QJsonObject { { QStringLiteral("codes"), f.codes }, { QStringLiteral("seconds"), f.seconds }, { QStringLiteral("stall_ms"), f.stallMs },
                    { QStringLiteral("worst_write_ms"), f.worstWriteMs }, { QStringLiteral("whole"), f.whole } });
        }
        std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    }
    // The repository goes before the backend it talks to is ended.
    VordaRepository::resetForTests();
    server.terminate();
    server.waitForFinished(5000);
    return exitCode;
}
