/*
 * Tests the desktop update service and the store update service on fakes that count calls and
 * return or throw what a test has set. Desktop tests pass the fake framework through
 * setUpDesktopUpdates and build an UpdateService from the result; store tests give a FakeStore
 * straight to a StoreUpdateService. Time comes from m_clock: advance moves timers and sleeps
 * along, while shiftWall changes the time of day alone. The counters then show whether a start, a
 * timer, a resume or a direct call led to a check. Captured log lines fix the wording of failures.
 */
#include "app/env.h"
#include "app/store_update_service.h"
#include "app/update_service.h"
#include "enum_text.h"
#include "vorda_log.h"

#include <QCoro/QCoroTask>
#include <QTest>

using namespace vorda;

namespace {

// In milliseconds, the unit the clock takes.
constexpr qint64 minute = 60 * 1000;

// The counters go up before an error is thrown, so they count attempts and not successes. A set
// error stays until the test resets it.
class FakeFramework final : public UpdateFramework
{
public:
    explicit FakeFramework(Clock &clock)
        : m_clock(clock)
    {
    }
    std::optional<QString> setUpError;
    std::optional<QString> found;
    std::optional<QString> checkError;
    std::optional<QString> applyError;
    // With 0 a check finishes without suspending. With more it stays open until the test advances
    // the clock that far.
    qint64 checkDelayMs = 0;
    int setUps = 0, checks = 0, applies = 0;

    void setUp(const QString &) override
    {
        ++setUps;
        if (setUpError)
            throw std::runtime_error(setUpError->toStdString());
    }
    [[nodiscard]] QString runningVersion() const override
    {
        return QStringLiteral("1.2.0");
    }
    QCoro::Task<std::optional<QString>> checkForUpdate() override
    {
        ++checks;
        if (checkDelayMs > 0)
            co_await m_clock.sleep(checkDelayMs);
        // Error and answer are read after the sleep, so the values set when the delay ends are the
        // ones that count.
        if (checkError)
            throw std::runtime_error(checkError->toStdString());
        const std::optional<QString> answer = found; // co_return of the member itself would move it out
        co_return answer;
    }
    QCoro::Task<> applyAndRestart() override
    {
        ++applies;
        if (applyError)
            throw std::runtime_error(applyError->toStdString());
        co_return;
    }

private:
    Clock &m_clock;
};

// Lets a test begin a check without waiting for it: the task is dropped, and the outcome is added
// once the check ends. Both service and list must still exist then.
QCoro::Task<> collect(UpdateService &service, QList<UpdateOutcome> *out)
{
    out->append(co_await service.checkForUpdate());
}

class FakeStore final : public StoreUpdater
{
public:
    Check answer;
    bool accepts = true;
    std::optional<QString> error;
    int checks = 0, starts = 0;
    Clock *clock = nullptr; // set: the store answers 1 s later on this clock
    QCoro::Task<Check> check() override
    {
        ++checks;
        if (clock)
            co_await clock->sleep(1000);
        if (error)
            throw std::runtime_error(error->toStdString());
        const Check copy = answer; // co_return of the member itself would move it out
        co_return copy;
    }
    QCoro::Task<bool> startFlexibleUpdate() override
    {
        // A refused start is counted as well, as the "flexible refused" row expects.
        ++starts;
        co_return accepts;
    }
};

} // namespace

class UpdateServiceTest : public QObject
{
    Q_OBJECT

    TestClock m_clock;
    // Shared with the service under test, so a test can change the answers and read the counters
    // while the service is using it.
    std::shared_ptr<FakeFramework> m_framework;

    // Not a test hook: it stands outside the private slots, so Qt Test does not run it. Tests set
    // any setUpError before calling it.
    DesktopUpdates setUp()
    {
        return setUpDesktopUpdates(QStringLiteral("https://updates.example.org/inspect/win"), m_framework);
    }

private slots:
    void init()
    {
        // The clock is replaced in place, so the reference held by the new framework below stays
        // valid.
        m_clock = TestClock();
        m_framework = std::make_shared<FakeFramework>(m_clock);
    }

    void feedOfTheEdition()
    {
        QCOMPARE(updateFeedUrl(QString(), QStringLiteral("inspect")), QString());
        QCOMPARE(
            updateFeedUrl(QStringLiteral("https://u.example.org/app/"), QStringLiteral("inspect")), QStringLiteral("https://u.example.org/app/inspect/win"));
        // The one-argument form takes its base address from the selected environment. That
        // selection is static state, so it is cleared again after use.
        Env::selectForTests(Env("test", "http://127.0.0.1:1", "key", "https://site.example.org", "https://u.example.org/app"));
        QCOMPARE(updateFeedUrl(QStringLiteral("inspect")), QStringLiteral("https://u.example.org/app/inspect/win"));
        Env::clearForTests();
        QCOMPARE(enumText(UpdateOutcome::notInstalled), QStringLiteral("UpdateOutcome.notInstalled"));
        QCOMPARE(enumText(UpdateOutcome::upToDate), QStringLiteral("UpdateOutcome.upToDate"));
    }

    void withoutUpdateBaseNothingRuns()
    {
        // The capture begins before the set-up, so a line logged during it would be seen too.
        LogCapture log;
        const DesktopUpdates updates = setUpDesktopUpdates(QString(), m_framework);
        QVERIFY(!updates.available);
        QCOMPARE(m_framework->setUps, 0);
        UpdateService service(updates, m_clock);
        // Both calls must be harmless without a framework: no check, no timer, no lifecycle object
        // and no log line.
        QCoro::waitFor(service.startUpdates());
        QCOMPARE(QCoro::waitFor(service.checkForUpdate()), UpdateOutcome::notInstalled);
        QVERIFY(!service.hasHourlyTimer());
        QVERIFY(!service.lifecycle());
        QCOMPARE(m_framework->checks, 0);
        QVERIFY(log.lines().isEmpty());
    }

    void frameworkThatFailsToLoadLogsOneLine()
    {
        // Only the text up to the first line break may reach the log, so the lines after it are
        // dropped.
        m_framework->setUpError = QStringLiteral("not installed\n  at locate (installer)\n  at setUp");
        LogCapture log;
        const DesktopUpdates updates = setUp();
        QVERIFY(!updates.available);
        QCOMPARE(log.lines(), QStringList { "velopack unavailable: not installed" });
    }

    void startChecksAtOnceAndKeepsTheVersion()
    {
        UpdateService service(setUp(), m_clock);
        QCoro::waitFor(service.startUpdates());
        QCOMPARE(service.currentVersion(), std::optional<QString>("1.2.0"));
        QCOMPARE(m_framework->checks, 1);
        QCOMPARE(service.lastOutcome(), std::optional<UpdateOutcome>(UpdateOutcome::upToDate));
        // The clock has not moved since the check, so its time equals now.
        QCOMPARE(service.lastChecked(), std::optional<QDateTime>(m_clock.now()));
        QVERIFY(service.hasHourlyTimer());
        // The timer fires when the full hour is reached, which makes this the second check after
        // the one at start.
        m_clock.advance(60 * minute);
        QCOMPARE(m_framework->checks, 2);
    }

    void oneCheckInFlight()
    {
        m_framework->checkDelayMs = 5000;
        m_framework->found = QStringLiteral("1.3.0");
        UpdateService service(setUp(), m_clock);
        QList<UpdateOutcome> outcomes;
        collect(service, &outcomes);
        // Joins the check already running instead of starting another: the framework is asked
        // once, and both callers get the same outcome when the 5 seconds are over.
        collect(service, &outcomes);
        QVERIFY(service.isChecking());
        QCOMPARE(m_framework->checks, 1);
        m_clock.advance(5000);
        QCOMPARE(outcomes, (QList<UpdateOutcome> { UpdateOutcome::ready, UpdateOutcome::ready }));
        QVERIFY(!service.isChecking());
        QVERIFY(service.isReady());
        QCOMPARE(service.availableVersion(), std::optional<QString>("1.3.0"));
    }

    void resumeChecksOnlyAfterAnHour_data()
    {
        QTest::addColumn<qint64>("away");
        QTest::addColumn<int>("checks");
        // The limit is inclusive. After 59 minutes the check at start remains the only one; at
        // exactly 60 a resume adds a second.
        QTest::newRow("59 minutes") << 59 * minute << 1;
        QTest::newRow("60 minutes") << 60 * minute << 2;
    }
    void resumeChecksOnlyAfterAnHour()
    {
        QFETCH(qint64, away);
        QFETCH(int, checks);
        UpdateService service(setUp(), m_clock);
        QCoro::waitFor(service.startUpdates());
        m_clock.shiftWall(away); // the hourly timer stays where it was
        emit service.lifecycle()->resumed();
        QCOMPARE(m_framework->checks, checks);
    }

    void aCheckThatOutlivesItsServiceTouchesNothing()
    {
        m_framework->checkDelayMs = 5000;
        m_framework->found = QStringLiteral("1.3.0");
        auto service = std::make_unique<UpdateService>(setUp(), m_clock);
        // Returns although the framework needs 5 more seconds, so starting does not wait for the
        // first check to finish.
        QCoro::waitFor(service->startUpdates()); // the first check is on its way
        QCOMPARE(m_framework->checks, 1);
        service.reset();
        // Resumes the framework's check after its service was destroyed; what follows the await
        // must not use the service any more.
        m_clock.advance(5000);
        QCOMPARE(m_framework->checks, 1);
    }

    void readyBlocksChecks()
    {
        m_framework->found = QStringLiteral("1.3.0");
        UpdateService service(setUp(), m_clock);
        QCoro::waitFor(service.startUpdates());
        QVERIFY(service.isReady());
        // Three hours would let the timer fire three times. With an update ready, neither timer,
        // resume nor a direct call asks the framework again, so the count stays at 1.
        m_clock.advance(3 * 60 * minute);
        m_clock.shiftWall(2 * 60 * minute);
        emit service.lifecycle()->resumed();
        QCOMPARE(QCoro::waitFor(service.checkForUpdate()), UpdateOutcome::ready);
        QCOMPARE(m_framework->checks, 1);
    }

    void failedCheckKeepsWhatWasKnown()
    {
        UpdateService service(setUp(), m_clock);
        QCOMPARE(QCoro::waitFor(service.checkForUpdate()), UpdateOutcome::upToDate);
        const auto checkedAt = service.lastChecked();
        // Moves the time on, so that a lastChecked wrongly renewed by the failing check would
        // differ from checkedAt.
        m_clock.advance(minute);
        m_framework->checkError = QStringLiteral("the feed answered 500");
        LogCapture log;
        QCOMPARE(QCoro::waitFor(service.checkForUpdate()), UpdateOutcome::failed);
        QCOMPARE(log.lines(), QStringList { "update check skipped: the feed answered 500" });
        QCOMPARE(service.lastChecked(), checkedAt);
        // The failure becomes the last outcome, while the time of the last successful check stays.
        QCOMPARE(service.lastOutcome(), std::optional<UpdateOutcome>(UpdateOutcome::failed));
        QVERIFY(!service.isChecking());
    }

    void failedApplyCanBeTriedAgain()
    {
        m_framework->found = QStringLiteral("1.3.0");
        m_framework->applyError = QStringLiteral("the updater did not start");
        UpdateService service(setUp(), m_clock);
        // Without a ready update this returns before the framework is called.
        QCoro::waitFor(service.applyUpdate()); // nothing ready yet
        QCOMPARE(m_framework->applies, 0);
        QCoro::waitFor(service.checkForUpdate());
        LogCapture log;
        QCoro::waitFor(service.applyUpdate());
        QCOMPARE(service.message(), std::optional<QString>(UpdateService::applyFailedMessage));
        // Compared with the literal as well, so a change to the constant's wording is noticed.
        QCOMPARE(service.message(), std::optional<QString>("The update could not be applied. Try again later."));
        QVERIFY(!service.isApplying());
        QCOMPARE(log.lines(), QStringList { "update not applied: the updater did not start" });
        m_framework->applyError.reset();
        QCoro::waitFor(service.applyUpdate());
        // The failed attempt was the first and this one the second: a failure must release the
        // applying state but keep the update ready.
        QCOMPARE(m_framework->applies, 2);
        // Success leaves the service applying, since a restart is due, and that state turns the
        // next call away.
        QVERIFY(service.isApplying());
        QCOMPARE(service.message(), std::nullopt);
        QCoro::waitFor(service.applyUpdate()); // one apply at a time
        QCOMPARE(m_framework->applies, 2);
    }

    void closeStopsTheTimerAndTheListener()
    {
        UpdateService service(setUp(), m_clock);
        QCoro::waitFor(service.startUpdates());
        service.closeUpdateService();
        QVERIFY(!service.hasHourlyTimer());
        QVERIFY(!service.lifecycle());
        // Long enough for two more checks by the timer, had it been left running.
        m_clock.advance(2 * 60 * minute);
        QCOMPARE(m_framework->checks, 1);
    }

    void storeUpdate_data()
    {
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("flexible");
        QTest::addColumn<bool>("downloaded");
        QTest::addColumn<bool>("accepts");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<int>("starts");
        QTest::newRow("nothing available") << false << true << false << true << false << 0;
        // An update that is already downloaded is ready even though none is reported as available,
        // and no new download is started.
        QTest::newRow("downloaded already") << false << false << true << true << true << 0;
        QTest::newRow("flexible not allowed") << true << false << false << true << false << 0;
        QTest::newRow("flexible accepted") << true << true << false << true << true << 1;
        QTest::newRow("flexible refused") << true << true << false << false << false << 1;
    }
    void storeUpdate()
    {
        QFETCH(bool, available);
        QFETCH(bool, flexible);
        QFETCH(bool, downloaded);
        QFETCH(bool, accepts);
        QFETCH(bool, ready);
        QFETCH(int, starts);
        auto store = std::make_shared<FakeStore>();
        // The values are set by position, in the order of the first three data columns.
        store->answer = StoreUpdater::Check { available, flexible, downloaded };
        store->accepts = accepts;
        StoreUpdateService service(store);
        QCoro::waitFor(service.checkStoreUpdate());
        QCOMPARE(service.isReady(), ready);
        QCOMPARE(store->starts, starts);
        QVERIFY(!service.isRunning());
        QVERIFY(!service.isDownloading());
        QCoro::waitFor(service.checkStoreUpdate());
        // The second call asks the store again only when the first did not end in ready, so 1
        // check or 2.
        QCOMPARE(store->checks, ready ? 1 : 2); // a ready update is not asked again
    }

    void aStoreCheckThatOutlivesItsServiceTouchesNothing()
    {
        auto store = std::make_shared<FakeStore>();
        store->answer = StoreUpdater::Check { true, true, false };
        store->clock = &m_clock;
        AppLifecycle lifecycle;
        auto service = std::make_unique<StoreUpdateService>(store, &lifecycle);
        // The signal starts a check, which suspends in the store's sleep, so emit returns while it
        // is still open.
        emit lifecycle.resumed();
        QCOMPARE(store->checks, 1);
        service.reset();
        // The store now reports an update that may be downloaded, so a check that carried on would
        // raise starts to 1.
        m_clock.advance(1000);
        QCOMPARE(store->starts, 0); // no download for a service that is gone
    }

    void storeUpdateFailureIsLogged()
    {
        auto store = std::make_shared<FakeStore>();
        store->error = QStringLiteral("no store");
        AppLifecycle lifecycle;
        StoreUpdateService service(store, &lifecycle);
        LogCapture log;
        // No clock is set, so the store fails without suspending and the log line is there as soon
        // as emit returns.
        emit lifecycle.resumed();
        QCOMPARE(log.lines(), QStringList { "store update: no store" });
        QVERIFY(!service.isRunning());

        // The updater for platforms without a store must end the check normally and not report an
        // update as ready.
        StoreUpdateService desktop(std::make_shared<NoStoreUpdater>());
        QCoro::waitFor(desktop.checkStoreUpdate());
        QVERIFY(!desktop.isReady());
    }
};

// Nothing here opens a window, so an application without GUI is enough.
QTEST_GUILESS_MAIN(UpdateServiceTest)
#include "update_service_test.moc"
