/*
 * Runs a ConnectionWatcher against a test backend and checks when it probes, what it takes for
 * online and what it publishes. The waits between checks follow a TestClock that the tests advance
 * by hand, while the probe itself runs in real time. Counting the health requests that the backend
 * received shows whether a check really went out.
 */
#include "await_task.h"
#include "store/connection_watcher.h"
#include "test_backend.h"

#include <QSignalSpy>
#include <QTest>

using namespace vorda;
using namespace vorda::testing;

class ConnectionWatcherTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestBackend> backend;
    std::unique_ptr<TestClock> clock;
    std::unique_ptr<ConnectionWatcher> watcher;

    int probes() const
    {
        int n = 0;
        // The comparison adds 0 or 1, so requests with another method or path are left out.
        for (const ReceivedRequest &r : backend->receivedRequests())
            n += r.method == "HEAD" && r.path == QStringLiteral("/auth/v1/health");
        return n;
    }

private slots:
    void init()
    {
        backend = std::make_unique<TestBackend>();
        QVERIFY(backend->start());
        clock = std::make_unique<TestClock>();
        watcher = std::make_unique<ConnectionWatcher>(BackendEndpoint(backend->baseUrl(), TestBackend::publicKey()), *clock, nullptr, false);
    }
    void cleanup()
    {
        // Taken down in the reverse order of init, so the watcher is gone before the clock and
        // backend it was built on.
        watcher.reset();
        clock.reset();
        backend.reset();
    }

    void anyAnswerIsReachableAndNoAnswerIsNot_data()
    {
        QTest::addColumn<int>("status"); // 0: the backend is down, -1: it answers after 3.5 s
        QTest::addColumn<bool>("online");
        QTest::newRow("200") << 200 << true;
        // An error status still proves that the server can be reached, so 503 counts as online.
        QTest::newRow("503") << 503 << true;
        QTest::newRow("down") << 0 << false;
        QTest::newRow("no answer within 3 s") << -1 << false;
    }
    void anyAnswerIsReachableAndNoAnswerIsNot()
    {
        QFETCH(int, status);
        QFETCH(bool, online);
        if (status == 0)
            backend->goDown();
        else if (status == -1)
            backend->setLatency(3500); // the probe's own time-out is in real time
        else if (status != 200)
            backend->failNext(QStringLiteral("/auth/v1/health"), status);
        QCOMPARE(awaitTask(watcher->checkConnection()), online);
        // Without an answer there may be no request on record, and back() must not be called on an
        // empty list.
        if (status > 0) {
            const ReceivedRequest probe = backend->receivedRequests().back();
            QCOMPARE(probe.method, QByteArray("HEAD"));
            QCOMPARE(probe.headers.value("apikey"), TestBackend::publicKey().toUtf8());
        }
    }

    void trailingSlashesAreDropped()
    {
        const QUrl base(backend->baseUrl().toString() + QStringLiteral("//"));
        ConnectionWatcher slashes(BackendEndpoint(base, TestBackend::publicKey()), *clock, nullptr, false);
        QCOMPARE(slashes.healthAddress(), watcher->healthAddress());
        QCOMPARE(watcher->healthAddress().toString(), backend->baseUrl().toString() + QStringLiteral("/auth/v1/health"));
    }

    void onlyChangesArePublished()
    {
        // The spy must exist before the first check. The three answers are true, true and false,
        // and the repeated one is silent, which leaves two signals.
        QSignalSpy published(watcher.get(), &ConnectionWatcher::onlineChanged);
        awaitTask(watcher->checkConnection());
        awaitTask(watcher->checkConnection());
        backend->goDown();
        awaitTask(watcher->checkConnection());
        QCOMPARE(published.size(), 2);
        QCOMPARE(published.at(0).front().toBool(), true);
        QCOMPARE(published.at(1).front().toBool(), false);
    }

    void checksFollowTheIntervalAfterEachCheck()
    {
        awaitTask(watcher->checkConnection());
        QCOMPARE(probes(), 1);
        clock->advance(ConnectionWatcher::foregroundIntervalMs);
        QTRY_COMPARE(probes(), 2);
        // The backend sees the probe before the watcher has its answer. Waiting for the timer
        // makes sure that the second check is over and the next wait has begun.
        QTRY_VERIFY(watcher->isCheckTimerActive());
        // A longer interval set while a 5 s wait runs starts again at once.
        watcher->setCheckInterval(ConnectionWatcher::backgroundIntervalMs);
        clock->advance(ConnectionWatcher::backgroundIntervalMs - 1);
        // Gives a probe sent too early real time to arrive; without it the count could pass by
        // being read too soon.
        QTest::qWait(20);
        QCOMPARE(probes(), 2);
        clock->advance(1);
        QTRY_COMPARE(probes(), 3);
    }

    void aClosedWatcherAnswersItsLastAnswerWithoutAsking()
    {
        awaitTask(watcher->checkConnection());
        watcher->closeWatcher();
        backend->goDown();
        // The backend is down, so a real probe would give false; true can only be the remembered
        // answer.
        QCOMPARE(awaitTask(watcher->checkConnection()), true);
        QVERIFY(!watcher->isCheckTimerActive());
        QCOMPARE(probes(), 1);
    }
};

QTEST_GUILESS_MAIN(ConnectionWatcherTest)
#include "connection_watcher_test.moc"
