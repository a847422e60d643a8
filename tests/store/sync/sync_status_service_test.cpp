/*
 * Checks when the sync status service starts a run, what state and message it shows, and how it
 * works with live sync, the connection watcher and the write queue. makeService builds a service
 * on the fixture's clock and preferences; setOnline, startSyncing or a connection check then sets
 * off a run, and runEnded reports its end. Time is moved by hand through the fixture's clock while
 * the requests use real sockets, so tests step the clock exactly but poll with QTRY macros for
 * answers. Runs go on in the event loop, so a test has to let one end before it counts the next.
 */
#include "detach.h"
#include "store/connection_watcher.h"
#include "store/live_sync_service.h"
#include "store/sync_status_service.h"
#include "sync_fixture.h"
#include "vorda_log.h"

#include <QSignalSpy>
#include <QTest>

using namespace vorda;
using namespace vorda::testing;

namespace {

// Sets done once the task is over: for a task that waits on the backend, which a nested
// loop of awaitTask would wait for.
QCoro::Task<> markDone(QCoro::Task<> task, bool *done)
{
    // The task is a parameter by value, so the coroutine's frame owns it while it is suspended. If
    // it throws, done stays false and the caller's wait for it fails.
    co_await std::move(task);
    *done = true;
}

} // namespace

class SyncStatusServiceTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SyncFixture> f;
    // The registry holds a second reference to a registered service, so resetting this pointer
    // destroys only one made with registered = false.
    std::shared_ptr<SyncStatusService> status;
    // The fixed seed makes the service's random draws repeat from one execution of the test
    // program to the next.
    QRandomGenerator random { 7 };

    // A service over a few targets (a run of all 87 is the benchmark's business); one not
    // registered can go while the test runs.
    void makeService(bool start, bool registered = true)
    {
        // The options carry bare pointers into the fixture and to random, so the service must not
        // outlive them. A registered one is let go in the body of the fixture's destructor, before
        // the harness's own members are destroyed.
        SyncStatusOptions options;
        options.clock = &f->clock;
        options.preferences = &f->preferences;
        options.systemEvents = false;
        options.random = &random;
        options.targets = someTargets({ QStringLiteral("sites"), QStringLiteral("qel_people"), QStringLiteral("qel_roles"), QStringLiteral("memberships") });
        status = std::make_shared<SyncStatusService>(options);
        if (registered)
            ServiceRegistry::app().registerService<SyncStatusService>(status);
        if (start)
            awaitTask(status->startSyncStatus());
    }
    // Waits (on real sockets) for the next run to end; gives whether it went well.
    bool nextRunEnds(const std::function<void()> &start)
    {
        // The spy is connected before start is called, so it records the run that start sets off.
        QSignalSpy ended(status.get(), &SyncStatusService::runEnded);
        start();
        // A timeout throws instead of giving false, because false means that a run ended badly,
        // and some tests expect exactly that.
        if (!ended.wait(10000))
            throw std::runtime_error("no run ended");
        return ended.front().front().toBool();
    }

private slots:
    void init()
    {
        f = std::make_unique<SyncFixture>();
        QVERIFY(f->start());
    }
    void cleanup()
    {
        // There is no service if the test made none or let it go itself.
        if (status) {
            // Nothing may still run against the repository that goes next.
            awaitTask(status->stopSyncing());
            QTRY_VERIFY(!status->isRunning());
            QTRY_VERIFY(!status->liveSync().isPulling());
            status->closeSyncStatus();
        }
        // The service goes before the fixture, whose clock and preferences it points to.
        status.reset();
        f.reset();
    }

    // Going online is what starts the run here, since the service is made without startSyncStatus.
    void aGoodRunStoresEveryTargetAndMovesEachCounterOnce()
    {
        makeService(false);
        LiveSyncService &live = status->liveSync();
        int reloads = 0;
        // Two of the watched names move in the same run and the third is no target, yet the
        // callback runs once: changes of one run are reported together.
        const auto watch = watchCounters(live, { QStringLiteral("sites"), QStringLiteral("qel_people"), QStringLiteral("never") }, [&reloads] {
            ++reloads;
        });
        QVERIFY(nextRunEnds([this] {
            status->setOnline(true);
        }));
        QCOMPARE(status->state(), SyncState::idle);
        QVERIFY(status->message().isEmpty());
        QVERIFY(status->lastSyncedAt().isValid());
        // serveSites is not called, so these are the two sites the harness's backend starts with.
        QCOMPARE(SyncFixture::localSiteIds().size(), 2);
        QCOMPARE(live.counter(QStringLiteral("memberships")), 1);
        QCOMPARE(live.counter(QStringLiteral("qel_roles")), 1);
        QCOMPARE(reloads, 1);
    }

    // One target answers 500 and the run as a whole fails, but the rows of the other targets are
    // stored all the same.
    void aFailingTargetFailsTheRunWhileTheOthersAreStored()
    {
        makeService(false);
        LiveSyncService &live = status->liveSync();
        f->backend.failNext(QStringLiteral("/rest/v1/qel_people"), 500);
        LogCapture log;
        QVERIFY(!nextRunEnds([this] {
            status->setOnline(true);
        }));
        QCOMPARE(status->state(), SyncState::error);
        QVERIFY(!status->message().isEmpty());
        QVERIFY(log.contains(QStringLiteral("sync failed: ") + status->message()));
        QCOMPARE(SyncFixture::localSiteIds().size(), 2);
        // The sites were stored, yet their counter has not moved and no sync time is set: both
        // wait for a run that goes well.
        QCOMPARE(live.counter(QStringLiteral("sites")), 0);
        QVERIFY(!status->lastSyncedAt().isValid());
    }

    void withoutASessionNoRunStarts()
    {
        makeService(false);
        awaitTask(SyncFixture::repository().backend().auth().signOut());
        status->setOnline(true);
        QCOMPARE(status->state(), SyncState::idle);
        QVERIFY(!status->isRunning());
    }

    // Live sync changes the wait only while it is joined and its last change is under 300 seconds
    // old. At 299 seconds quietRunWaitMs applies, and at exactly 300 the wait is back to
    // runWaitMs.
    void theNextRunWaitsByLiveSyncsHealth_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("quietSeconds");
        QTest::addColumn<qint64>("wait");
        QTest::newRow("live sync not started") << false << 0 << SyncStatusService::runWaitMs;
        QTest::newRow("live, last change 299 s ago") << true << 299 << SyncStatusService::quietRunWaitMs;
        QTest::newRow("live, last change 300 s ago") << true << 300 << SyncStatusService::runWaitMs;
    }
    void theNextRunWaitsByLiveSyncsHealth()
    {
        QFETCH(bool, live);
        QFETCH(int, quietSeconds);
        QFETCH(qint64, wait);
        makeService(false);
        status->setOnline(true);
        // The run that going online starts must be over before the wait for the next one is
        // examined.
        QTRY_VERIFY(!status->isRunning());
        if (live) {
            awaitTask(status->startSyncing(QStringLiteral("install-1"), QStringLiteral("company-1")));
            // The join marks every target: that is the last change.
            QTRY_COMPARE(status->liveSync().state(), LiveState::live);
        } else {
            // Syncing is started here as well and then only live sync is stopped, so the timer is
            // still in use while live sync is off.
            awaitTask(status->startSyncing(QStringLiteral("install-1"), QStringLiteral("company-1")));
            awaitTask(status->liveSync().stopLive());
        }
        // The second row moves the wall clock by 299 * 1000 = 299000 ms; scheduleNextSync then
        // picks the wait again from the new age of the last change.
        f->clock.shiftWall(qint64(quietSeconds) * 1000);
        status->scheduleNextSync();
        QCOMPARE(status->nextRunDelayMs(), std::optional<qint64>(wait));
    }

    // switchSyncCompany gets the company kept so far and returns the one to keep next. The same
    // company, or none, gives the kept value back and leaves syncing alone; another company starts
    // it afresh.
    void switchingToTheSameCompanyTwiceDoesNothing()
    {
        makeService(true);
        QTRY_COMPARE(status->state(), SyncState::idle);
        // The service's own first run has to end before the spy is made, or it would be counted
        // among the runs below.
        QTRY_VERIFY(!status->isRunning());
        std::optional<QString> kept;
        QSignalSpy runs(status.get(), &SyncStatusService::runEnded);
        kept = awaitTask(switchSyncCompany(kept, QStringLiteral("company-1")));
        QCOMPARE(kept, std::optional<QString>(QStringLiteral("company-1")));
        QTRY_COMPARE(runs.size(), 1);
        QTRY_COMPARE(joins(f->backend), 1);
        QTRY_COMPARE(status->liveSync().state(), LiveState::live);
        kept = awaitTask(switchSyncCompany(kept, QStringLiteral("company-1")));
        // No company is not a request to stop: company-1 is kept and live sync stays joined.
        kept = awaitTask(switchSyncCompany(kept, std::nullopt));
        QCOMPARE(kept, std::optional<QString>(QStringLiteral("company-1")));
        // A restart would show at once: a run under way and the channel joining again.
        QVERIFY(!status->isRunning());
        QCOMPARE(status->liveSync().state(), LiveState::live);
        QCOMPARE(runs.size(), 1);
        QCOMPARE(joins(f->backend), 1);
        // Another company restarts syncing with the same install id.
        const QString installId = f->preferences.read(QStringLiteral("vorda.install")).value_or(QString());
        kept = awaitTask(switchSyncCompany(kept, QStringLiteral("company-2")));
        QCOMPARE(kept, std::optional<QString>(QStringLiteral("company-2")));
        QTRY_COMPARE(runs.size(), 2);
        QTRY_COMPARE(joins(f->backend), 2);
        // The sync context is the install id and not the company, so it is the same after the
        // switch.
        QCOMPARE(status->syncContext(), std::optional<QString>(installId));
    }

    // Stopping takes effect at once for live sync, the context and the timer. The run already
    // under way is not cut off: it still ends and reports so once.
    void stopSyncingDuringARunEndsLiveSyncAndTheTimer()
    {
        makeService(false);
        status->setOnline(true);
        QTRY_VERIFY(!status->isRunning());
        // Slow answers keep the run going until stopSyncing is called; the check of isRunning
        // below makes sure of that.
        f->backend.setLatency(100);
        QSignalSpy runs(status.get(), &SyncStatusService::runEnded);
        awaitTask(status->startSyncing(QStringLiteral("install-1"), QStringLiteral("company-1")));
        QVERIFY(status->isRunning());
        QVERIFY(status->nextRunDelayMs());
        awaitTask(status->stopSyncing());
        QCOMPARE(status->liveSync().state(), LiveState::offline);
        QVERIFY(!status->syncContext());
        QVERIFY(!status->nextRunDelayMs());
        QTRY_COMPARE(runs.size(), 1);
        // A timer left behind would start a run as soon as the clock passed it.
        f->clock.advance(SyncStatusService::quietRunWaitMs + 1000);
        QVERIFY(!status->isRunning());
        QCOMPARE(runs.size(), 1);
        QCOMPARE(status->state(), SyncState::idle);
    }

    // The start of syncing waits while live sync's join refreshes the session.
    void aStartOfSyncingThatWasOvertakenStartsNothing_data()
    {
        QTest::addColumn<bool>("serviceGoes");
        QTest::newRow("syncing stopped meanwhile") << false;
        QTest::newRow("the service went meanwhile") << true;
    }
    // startSyncing is caught halfway: it waits for live sync's join, the join waits for a new
    // token, and the backend holds that answer. In the meantime syncing is stopped or the service
    // is destroyed, and once the answer is let through the resumed start must notice and do
    // nothing more.
    void aStartOfSyncingThatWasOvertakenStartsNothing()
    {
        QFETCH(bool, serviceGoes);
        // For the row where the service goes it is not registered, so that status holds the last
        // reference.
        makeService(false, !serviceGoes);
        QVERIFY(nextRunEnds([this] {
            status->setOnline(true);
        }));
        // This reference stays valid after status is reset, because live sync does not belong to
        // the service.
        LiveSyncService &live = status->liveSync();
        // The access token has run out, and its refresh waits at the backend.
        f->clock.shiftWall(2 * 3600 * 1000);
        f->backend.holdNext(QStringLiteral("/auth/v1/token"));
        bool done = false;
        // Not awaited here: a nested loop would wait for an answer that only the code below
        // releases.
        markDone(status->startSyncing(QStringLiteral("install-1"), QStringLiteral("company-1")), &done);
        QTRY_COMPARE(f->backend.heldCount(), 1);
        QCOMPARE(live.state(), LiveState::joining);
        QSignalSpy runs(status.get(), &SyncStatusService::runEnded);
        if (serviceGoes)
            status.reset();
        else
            awaitTask(status->stopSyncing());
        f->backend.releaseHeld();
        // Even with its service gone the start has to run to its end and not hang.
        QTRY_VERIFY(done);
        if (serviceGoes) {
            // Live sync is the registry's: it joins for the run it was started for.
            QTRY_COMPARE(live.state(), LiveState::live);
            awaitTask(live.stopLive());
            // cleanup finds no service in this case and skips its waits, so live sync must be
            // brought to rest here before the fixture goes.
            QTRY_VERIFY(!live.isPulling());
            return;
        }
        // A run would be under way at once, and a timer set for the next.
        QVERIFY(!status->isRunning());
        QVERIFY(!status->nextRunDelayMs());
        QVERIFY(!status->syncContext());
        QCOMPARE(live.state(), LiveState::offline);
        QCOMPARE(runs.size(), 0);
    }

    // One failed check changes the watcher's answer but not the state. Offline is shown only when
    // a second check, offlineConfirmMs later, fails too, so a short gap goes unnoticed. The write
    // queue stops with the offline state and runs again after the return.
    void offlineNeedsASecondUnreachableAnswerAndTheReturnStartsARun()
    {
        makeService(true);
        QTRY_COMPARE(status->state(), SyncState::idle);
        QTRY_VERIFY(!status->isRunning());
        f->backend.goDown();
        detach(QStringLiteral("test"), status->recheckConnection());
        QTRY_COMPARE(status->watcher()->lastOnline(), std::optional<bool>(false));
        // One millisecond before the second check is due the state must still be idle; the next
        // advance reaches it.
        f->clock.advance(SyncStatusService::offlineConfirmMs - 1);
        QCOMPARE(status->state(), SyncState::idle);
        f->clock.advance(1);
        // The second check goes over a socket, so its result comes some time after the clock has
        // moved.
        QTRY_COMPARE(status->state(), SyncState::offline);
        QVERIFY(!SyncFixture::repository().writeQueue().isRunning());

        QVERIFY(f->backend.comeBack());
        QVERIFY(nextRunEnds([this] {
            detach(QStringLiteral("test"), status->recheckConnection());
        }));
        QCOMPARE(status->state(), SyncState::idle);
        QVERIFY(SyncFixture::repository().writeQueue().isRunning());
    }

    // The backend returns between the two checks, so the second one succeeds and the first failure
    // has no effect on the state.
    void aSecondAnswerThatReachesTheBackendKeepsItOnline()
    {
        makeService(true);
        QTRY_COMPARE(status->state(), SyncState::idle);
        f->backend.goDown();
        detach(QStringLiteral("test"), status->recheckConnection());
        QTRY_COMPARE(status->watcher()->lastOnline(), std::optional<bool>(false));
        QVERIFY(f->backend.comeBack());
        f->clock.advance(SyncStatusService::offlineConfirmMs);
        QTRY_COMPARE(status->watcher()->lastOnline(), std::optional<bool>(true));
        QVERIFY(status->state() != SyncState::offline);
    }

    // Only an answer that will not change by trying again counts as a refusal. 401, 408 and 429
    // concern the session, a timeout and the request rate, so the same write may still succeed
    // later and no message is set.
    void refusedWritesSetTheMessage_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message"); // empty: not a refusal
        QTest::newRow("DELETE 403") << QByteArray("DELETE") << 403 << QStringLiteral("DELETE sites refused (403)");
        QTest::newRow("PATCH 409") << QByteArray("PATCH") << 409 << QStringLiteral("PATCH sites refused (409)");
        QTest::newRow("401") << QByteArray("DELETE") << 401 << QString();
        QTest::newRow("408") << QByteArray("DELETE") << 408 << QString();
        QTest::newRow("429") << QByteArray("DELETE") << 429 << QString();
    }
    void refusedWritesSetTheMessage()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, answer);
        QFETCH(QString, message);
        makeService(true);
        QTRY_COMPARE(status->state(), SyncState::idle);
        // A run reads /rest/v1/sites too and could take the prepared answer meant for the write
        // below, so it must be over first.
        QTRY_VERIFY(!status->isRunning());
        vorda::HttpRequest request;
        request.method = method;
        request.url = QUrl(f->backend.baseUrl().toString() + QStringLiteral("/rest/v1/sites?id=eq.s1"));
        request.setHeader("apikey", TestBackend::publicKey().toUtf8());
        request.body = R"({"name":"x"})";
        f->backend.failNext(QStringLiteral("/rest/v1/sites"), answer);
        (void)awaitTask(SyncFixture::repository().httpClient().send(request));
        QCOMPARE(status->refusalsSeen(), message.isEmpty() ? 0 : 1);
        QCOMPARE(status->message(), message);
        QCOMPARE(status->state(), message.isEmpty() ? SyncState::idle : SyncState::error);
        // A refused PATCH leaves its row on record, while a refused DELETE sets the message and
        // the error state but records no row.
        QCOMPARE(status->refusedRowsOnRecord(), method == "PATCH" && !message.isEmpty() ? 1 : 0);
    }

    // Hidden slows the checks to the background interval. Inactive, a window that is visible but
    // not in front, counts as foreground.
    void theLifecycleSetsTheCheckInterval()
    {
        makeService(true);
        status->applyLifecycle(Qt::ApplicationHidden);
        QCOMPARE(status->watcher()->checkInterval(), ConnectionWatcher::backgroundIntervalMs);
        status->applyLifecycle(Qt::ApplicationInactive);
        QCOMPARE(status->watcher()->checkInterval(), ConnectionWatcher::foregroundIntervalMs);
    }
};

// No window is needed, only an event loop for timers, sockets and coroutines.
QTEST_GUILESS_MAIN(SyncStatusServiceTest)
#include "sync_status_service_test.moc"
