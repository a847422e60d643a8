/*
 * Drives service registration, the start-up stopwatch and the held first frame on a test clock and
 * real Qt Quick windows. The registration test starts a coroutine that sleeps, then moves the
 * clock by hand to let it finish. The window tests go hold, show, type, release, and compare what
 * the fields contain before and after. The held window is reached through free functions that
 * share one state across tests, so a test that holds a window also releases it.
 */
#include "app/start_up.h"

#include <QCoro/QCoroTask>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace vorda;

namespace {

// Clicks go to the window and not to a field, so they pass through the same key delivery the hold
// acts on.
void typeText(QWindow &window, const char *text)
{
    for (const char *c = text; *c; ++c)
        QTest::keyClick(&window, *c);
}

struct Started {
    bool started = false;
};

// Looks at the registry from inside the service's own start, after the sleep. The pointers are
// used again on resuming, so they must stay valid until the clock has passed 10 ms.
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
        // Starts as true so that the check below fails if makeStarted does not get as far as
        // writing it.
        bool registeredWhileStarting = true;
        // Not awaited: a QCoro task runs at once up to its first suspension, here the sleep.
        // Waiting for it would block, since the clock moves only further down.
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
        releaseHeldWindow();
        QVERIFY(window.contentItem()->isVisible());
        QCOMPARE(heldFirstFrame(), nullptr);
        releaseHeldWindow(); // once only
        QCOMPARE(heldFirstFrame(), nullptr);
    }

    // Someone types at once after the window appears: what the fields get once it shows
    // is what was typed, Tab included, in the order typed.
    void keysTypedWhileTheFrameIsHeldReachTheFieldsOnceItShows()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\n"
                          "Item {\n"
                          "    width: 200; height: 100\n"
                          "    TextInput { objectName: 'first'; width: 200; height: 20; focus: true; KeyNavigation.tab: second }\n"
                          "    TextInput { id: second; objectName: 'second'; y: 40; width: 200; height: 20 }\n"
                          "}\n",
            QUrl());
        std::unique_ptr<QObject> made(component.create());
        auto *root = qobject_cast<QQuickItem *>(made.get());
        QVERIFY2(root, qPrintable(component.errorString()));
        QQuickWindow window;
        // This sets the visual parent only; made still owns the item.
        root->setParentItem(window.contentItem());
        holdFirstFrame(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *first = root->findChild<QQuickItem *>(QStringLiteral("first"));
        auto *second = root->findChild<QQuickItem *>(QStringLiteral("second"));
        QVERIFY(first && second && first->hasActiveFocus());

        typeText(window, "ab");
        QTest::keyClick(&window, Qt::Key_Tab);
        typeText(window, "cd");
        QCOMPARE(first->property("text").toString(), QString());

        releaseHeldWindow();
        // On release a and b go to the first field, Tab moves the focus, and c and d go to the
        // second. Without the Tab the first would read "abcd".
        QCOMPARE(first->property("text").toString(), QStringLiteral("ab"));
        QCOMPARE(second->property("text").toString(), QStringLiteral("cd"));
        QVERIFY(second->hasActiveFocus());
        // Held no longer: keys go straight on.
        typeText(window, "e");
        QCOMPARE(second->property("text").toString(), QStringLiteral("cde"));
    }

    void keysHeldForAWindowThatWentAreDropped()
    {
        auto window = std::make_unique<QQuickWindow>();
        holdFirstFrame(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        typeText(*window, "ab");
        // Destroys the window while two keys are still held for it, so the release below has no
        // receiver.
        window.reset();
        releaseHeldWindow();
        QCOMPARE(heldFirstFrame(), nullptr);
    }
};

// Qt Quick windows need a GUI application, which this macro creates.
QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
