#include "detach.h"
#include "store/live_sync_service.h"
#include "sync_fixture.h"
#include "vorda_log.h"

#include <QSignalSpy>
#include <QTest>

using namespace vorda;
using namespace vorda::testing;

namespace {

// sites and transport_permits both list public.sites; the others do not.
const QStringList followed { QStringLiteral("sites"), QStringLiteral("transport_permits"), QStringLiteral("qel_people"), QStringLiteral("magazine_list") };

// Sets done once the task is over: for a task that waits on the backend, which a nested
// loop of awaitTask would wait for.
QCoro::Task<> markDone(QCoro::Task<> task, bool *done)
{
    co_await std::move(task);
    *done = true;
}

} // namespace

class LiveSyncServiceTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SyncFixture> f;
    std::unique_ptr<LiveSyncService> live;
    QRandomGenerator random { 11 };

    // Joined and through the pull of every target that the join marks.
    void startLive()
    {
        live = std::make_unique<LiveSyncService>(f->clock, nullptr, &random);
        awaitTask(live->startLive(QStringLiteral("install-1"), nullptr, true, std::nullopt, someTargets(followed)));
        QTRY_COMPARE(live->state(), LiveState::live);
        QCOMPARE(live->pendingNames().size(), followed.size());
        f->clock.advance(LiveSyncService::debounceMs);
        QTRY_VERIFY(!live->isPulling() && live->pendingNames().isEmpty());
        for (const QString &name : followed)
            QCOMPARE(live->counter(name), 1);
    }
    QString aSiteId() const
    {
        return f->backend.rows(QStringLiteral("sites")).front().value(QStringLiteral("id")).toString();
    }

private slots:
    void init()
    {
        f = std::make_unique<SyncFixture>();
        QVERIFY(f->start());
    }
    void cleanup()
    {
        if (live) {
            awaitTask(live->stopLive());
            QTRY_VERIFY(!live->isPulling());
        }
        live.reset();
        f.reset();
    }

    void aChangeMovesTheCountersOfExactlyTheTargetsThatListItsTable()
    {
        startLive();
        QSignalSpy pulls(live.get(), &LiveSyncService::pulled);
        // Ten changes within the debounce: one pull of each target.
        for (int i = 0; i < 10; ++i)
            f->backend.updateRows(QStringLiteral("sites"), aSiteId(), QJsonObject { { QStringLiteral("name"), QStringLiteral("renamed %1").arg(i) } });
        QTRY_COMPARE(live->pendingNames(), (QStringList { QStringLiteral("sites"), QStringLiteral("transport_permits") }));
        f->clock.advance(LiveSyncService::debounceMs - 1);
        QCOMPARE(pulls.size(), 0);
        f->clock.advance(1);
        QTRY_COMPARE(pulls.size(), 2);
        QTRY_VERIFY(!live->isPulling());
        QCOMPARE(live->counter(QStringLiteral("sites")), 2);
        QCOMPARE(live->counter(QStringLiteral("transport_permits")), 2);
        QCOMPARE(live->counter(QStringLiteral("qel_people")), 1);
        QCOMPARE(live->counter(QStringLiteral("magazine_list")), 1);
        // The pull brought the change into the mirror.
        QVERIFY(SyncFixture::localSiteIds().contains(aSiteId()));
        bool renamed = false;
        for (const Site &s : awaitTask(SyncFixture::repository().readAll<Site>()))
            renamed = renamed || s.name == QStringLiteral("renamed 9");
        QVERIFY(renamed);
    }

    void aFailedPullWaitsForTheNextMark()
    {
        startLive();
        f->backend.failNext(QStringLiteral("/rest/v1/sites"), 500);
        LogCapture log;
        f->backend.updateRows(QStringLiteral("sites"), aSiteId(), QJsonObject { { QStringLiteral("name"), QStringLiteral("x") } });
        QTRY_VERIFY(!live->pendingNames().isEmpty());
        f->clock.advance(LiveSyncService::debounceMs);
        QTRY_VERIFY(!live->isPulling() && live->counter(QStringLiteral("transport_permits")) == 2);
        QCOMPARE(live->counter(QStringLiteral("sites")), 1);
        QCOMPARE(live->pendingNames(), QStringList { QStringLiteral("sites") });
        QVERIFY(!log.lines().filter(QStringLiteral("realtime: pulling sites: ")).isEmpty());
        // No timer pulls it again by itself: a pull would be under way as soon as the
        // clock passed its time.
        f->clock.advance(60000);
        QVERIFY(!live->isPulling());
        QCOMPARE(live->pendingNames(), QStringList { QStringLiteral("sites") });
        QCOMPARE(live->counter(QStringLiteral("sites")), 1);
    }

    void aDroppedChannelReconnectsWithGrowingWaits()
    {
        startLive();
        f->backend.setJoinFault(JoinFault::Refuse, QStringLiteral("join refused"));
        f->backend.dropRealtimeSockets();
        const QList<QPair<qint64, qint64>> waits { { 2, 3 }, { 4, 6 }, { 8, 12 }, { 16, 24 }, { 32, 48 }, { 60, 90 }, { 60, 90 } };
        for (qsizetype i = 0; i < waits.size(); ++i) {
            QTRY_VERIFY(live->state() == LiveState::degraded && live->isReconnectScheduled());
            QCOMPARE(live->attempts(), std::min<int>(int(i) + 1, LiveSyncService::maxAttempts));
            const qint64 wait = live->lastReconnectDelayMs();
            QVERIFY2(wait >= waits[i].first * 1000 && wait <= waits[i].second * 1000, qPrintable(QString::number(wait)));
            const int before = joins(f->backend);
            f->clock.advance(wait - 1);
            QCOMPARE(joins(f->backend), before);
            if (i + 1 == waits.size())
                f->backend.clearFaults();
            f->clock.advance(1);
            QTRY_COMPARE(joins(f->backend), before + 1);
        }
        QTRY_COMPARE(live->state(), LiveState::live);
        QCOMPARE(live->attempts(), 0);
        QVERIFY(live->lastError().isEmpty());
        // Whatever was missed meanwhile is pulled.
        QCOMPARE(live->pendingNames().size(), followed.size());
    }

    void anAuthLikeFailureRefreshesTheSessionBeforeTheNextJoin()
    {
        startLive();
        f->backend.setJoinFault(JoinFault::Refuse, QStringLiteral("JWT expired"));
        f->backend.dropRealtimeSockets();
        QTRY_VERIFY(live->isReconnectScheduled());
        f->clock.advance(live->lastReconnectDelayMs());
        QTRY_COMPARE(live->lastError(), QStringLiteral("JWT expired"));
        QTRY_VERIFY(live->isReconnectScheduled());
        f->backend.clearFaults();
        f->backend.clearReceivedRequests();
        f->clock.advance(live->lastReconnectDelayMs());
        QTRY_COMPARE(live->state(), LiveState::live);
        int refreshes = 0;
        for (const ReceivedRequest &r : f->backend.receivedRequests())
            refreshes += r.path == QStringLiteral("/auth/v1/token") && r.query.contains("grant_type=refresh_token");
        QCOMPARE(refreshes, 1);
    }

    void aClosedChannelAfterASignOutStaysOffline()
    {
        startLive();
        awaitTask(SyncFixture::repository().backend().auth().signOut());
        QCOMPARE(live->state(), LiveState::offline);
        // The channel is gone on this side, so no close of the server's can reach it.
        QVERIFY(SyncFixture::repository().backend().realtime().channels().isEmpty());
        f->backend.closeRealtimeChannels();
        // A reconnect would be scheduled, or under way as soon as the clock passed it.
        f->clock.advance(120000);
        QCOMPARE(live->state(), LiveState::offline);
        QVERIFY(!live->isReconnectScheduled());
    }

    void aWakeRejoinsAndPulls_data()
    {
        QTest::addColumn<qint64>("gapMs");
        QTest::addColumn<bool>("wake");
        QTest::newRow("25 s") << qint64(25000) << true;
        QTest::newRow("20 s") << qint64(20000) << false;
    }
    void aWakeRejoinsAndPulls()
    {
        QFETCH(qint64, gapMs);
        QFETCH(bool, wake);
        startLive();
        const int before = joins(f->backend);
        LogCapture log;
        // The machine slept: wall time jumped between two ticks.
        f->clock.shiftWall(gapMs - LiveSyncService::wakeTickMs);
        f->clock.advance(LiveSyncService::wakeTickMs);
        if (wake) {
            QVERIFY(log.contains(QStringLiteral("realtime: 25s gap, treating it as a wake")));
            QTRY_COMPARE(joins(f->backend), before + 1);
            QTRY_COMPARE(live->state(), LiveState::live);
            QCOMPARE(live->pendingNames().size(), followed.size());
        } else {
            // A rejoin would be under way at once: the channel joining, not live.
            QVERIFY(log.lines().filter(QStringLiteral("as a wake")).isEmpty());
            QCOMPARE(live->state(), LiveState::live);
            QCOMPARE(joins(f->backend), before);
            QVERIFY(live->pendingNames().isEmpty());
        }
    }

    // A company switch, or a sign-out and sign-in, while a pull waits for the server: live
    // sync stops and starts again over a new list of targets.
    void aPullOfAReplacedRunHasNoSayInTheNextRun_data()
    {
        QTest::addColumn<bool>("signOut");
        QTest::newRow("company switch") << false;
        QTest::newRow("sign-out and sign-in") << true;
    }
    void aPullOfAReplacedRunHasNoSayInTheNextRun()
    {
        QFETCH(bool, signOut);
        startLive();
        // The pull takes sites, then transport_permits; the answer for sites waits.
        f->backend.holdNext(QStringLiteral("/rest/v1/sites"));
        f->backend.updateRows(QStringLiteral("sites"), aSiteId(), QJsonObject { { QStringLiteral("name"), QStringLiteral("renamed") } });
        QTRY_COMPARE(live->pendingNames(), (QStringList { QStringLiteral("sites"), QStringLiteral("transport_permits") }));
        f->clock.advance(LiveSyncService::debounceMs);
        QTRY_COMPARE(f->backend.heldCount(), 1);

        awaitTask(live->stopLive());
        if (signOut) {
            // As the session's sign-out goes on after sync stopped; then the same user is back.
            awaitTask(SyncFixture::repository().backend().auth().signOut());
            awaitTask(VordaRepository::wipeLocalMirror());
            f->signIn();
        }
        QSignalSpy pulls(live.get(), &LiveSyncService::pulled);
        awaitTask(live->startLive(QStringLiteral("install-1"), nullptr, true, QStringLiteral("company-2"), someTargets(followed)));
        QTRY_COMPARE(live->state(), LiveState::live);
        // The new run's pull starts at once; its refresh of sites waits for the held one.
        f->clock.advance(LiveSyncService::debounceMs);
        f->backend.releaseHeld();
        QTRY_VERIFY(!live->isPulling() && live->pendingNames().isEmpty());
        // Each target pulled once, by the new run alone: the held pull moved nothing.
        QStringList pulled;
        for (const QList<QVariant> &args : std::as_const(pulls))
            pulled.append(args.front().toString());
        QStringList order;
        for (const SyncTarget &t : someTargets(followed))
            order.append(t.name);
        QCOMPARE(pulled, order);
        for (const QString &name : followed)
            QCOMPARE(live->counter(name), 2);
        QVERIFY(SyncFixture::localSiteIds().contains(aSiteId()));

        // The new run's own pulls go on.
        f->backend.updateRows(QStringLiteral("sites"), aSiteId(), QJsonObject { { QStringLiteral("name"), QStringLiteral("again") } });
        QTRY_COMPARE(live->pendingNames(), (QStringList { QStringLiteral("sites"), QStringLiteral("transport_permits") }));
        f->clock.advance(LiveSyncService::debounceMs);
        QTRY_VERIFY(!live->isPulling() && live->counter(QStringLiteral("transport_permits")) == 3);
        QCOMPARE(live->counter(QStringLiteral("sites")), 3);
        QCOMPARE(live->counter(QStringLiteral("qel_people")), 2);
    }

    // A join waits for the session's refresh when the run it was started for is replaced
    // by one that stays offline.
    void aJoinOfAReplacedRunDoesNothing_data()
    {
        QTest::addColumn<bool>("rejoin");
        QTest::newRow("the first join of a start") << false;
        QTest::newRow("a rejoin (reconnect, wake, online again)") << true;
    }
    void aJoinOfAReplacedRunDoesNothing()
    {
        QFETCH(bool, rejoin);
        BackendClient &client = SyncFixture::repository().backend();
        if (rejoin)
            startLive();
        else
            live = std::make_unique<LiveSyncService>(f->clock, nullptr, &random);
        const int joinsBefore = joins(f->backend);
        // The access token has run out: the join refreshes the session first, and that waits.
        f->clock.shiftWall(2 * 3600 * 1000);
        f->backend.holdNext(QStringLiteral("/auth/v1/token"));
        bool done = false;
        if (rejoin)
            markDone(live->joinChannel(), &done);
        else
            markDone(live->startLive(QStringLiteral("install-1"), nullptr, true, std::nullopt, someTargets(followed)), &done);
        QTRY_COMPARE(f->backend.heldCount(), 1);
        QCOMPARE(live->state(), LiveState::joining);

        awaitTask(live->stopLive());
        awaitTask(live->startLive(QStringLiteral("install-1"), nullptr, false, std::nullopt, someTargets(followed)));
        QCOMPARE(live->state(), LiveState::offline);
        f->backend.releaseHeld();
        QTRY_VERIFY(done);
        QVERIFY(client.auth().currentSession());
        // The old join opened no channel: the new run is offline.
        QCOMPARE(live->state(), LiveState::offline);
        QVERIFY(client.realtime().channels().isEmpty());
        QCOMPARE(joins(f->backend), joinsBefore);
    }

    void watchesReloadOncePerMove()
    {
        LiveSyncService service(f->clock);
        int reloads = 0;
        int quiet = 0;
        const auto watch = watchCounters(service, { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }, [&reloads] {
            ++reloads;
        });
        const auto untouched = watchCounters(service, { QStringLiteral("z") }, [&quiet] {
            ++quiet;
        });
        service.bumpCounters({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d") });
        QCOMPARE(reloads, 1);
        service.bumpCounters({ QStringLiteral("d") });
        QCOMPARE(reloads, 1);
        service.bumpCounters({ QStringLiteral("b") });
        QCOMPARE(reloads, 2);
        QCOMPARE(quiet, 0);
        QCOMPARE(service.counter(QStringLiteral("b")), 2);
    }
};

QTEST_GUILESS_MAIN(LiveSyncServiceTest)
#include "live_sync_service_test.moc"
