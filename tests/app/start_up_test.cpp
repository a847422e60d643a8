#include "app/start_up.h"

#include <QCoro/QCoroTask>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace vorda;

namespace {

struct Started {
    bool started = false;
};

QCoro::Task<std::shared_ptr<Started>> makeStarted(Clock *clock, ServiceRegistry *registry, bool *registeredWhileStarting)
{
    auto service = std::make_shared<Started>();
    co_await clock->sleep(10);
    *registeredWhileStarting = registry->isRegistered<Started>();
    service->started = true;
    co_return service;
}

QCoro::Task<> registerStarted(Clock *clock, ServiceRegistry *registry, bool *registeredWhileStarting)
{
    co_await registerService<Started>(std::bind(makeStarted, clock, registry, registeredWhileStarting), *registry);
}

} // namespace

class StartUpTest : public QObject
{
    Q_OBJECT

private slots:
    void registersOnlyAStartedService()
    {
        TestClock clock;
        ServiceRegistry registry;
        bool registeredWhileStarting = true;
        registerStarted(&clock, &registry, &registeredWhileStarting);
        QVERIFY(!registry.isRegistered<Started>());
        clock.advance(10);
        QVERIFY(!registeredWhileStarting);
        QVERIFY(registry.find<Started>().started);
    }

    void stopwatch()
    {
        TestClock clock;
        startStartupStopwatch(clock);
        clock.advance(250);
        QCOMPARE(startupElapsedMs(), 250);
    }

    void firstFrameIsHeldUntilReleased()
    {
        QQuickWindow window;
        holdFirstFrame(&window);
        QCOMPARE(heldFirstFrame(), &window);
        QVERIFY(!window.contentItem()->isVisible());
        releaseFirstFrame();
        QVERIFY(window.contentItem()->isVisible());
        QCOMPARE(heldFirstFrame(), nullptr);
        releaseFirstFrame(); // once only
        QCOMPARE(heldFirstFrame(), nullptr);
    }
};

QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
