/*
 * Checks that destroying a SessionNavigator in the middle of its move to the sign-in page stops
 * the move without leaving its task hanging. The test clock moves by hand, so each row ends the
 * navigator at an exact point of the wait.
 */
#include "app/route_table.h"
#include "app/session_navigator.h"
#include "session_fixture.h"

#include <QTest>
#include <memory>

using namespace vorda;
using namespace vorda::testing;

class SessionNavigatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The move after a sign-out by the server waits on timers and frames; a navigator
    // destroyed meanwhile moves nothing more when they end.
    void aNavigatorGoneMidwayMovesNothingMore_data()
    {
        QTest::addColumn<qint64>("goneAfterMs");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("during the delay") << qint64(SessionNavigator::serverSignOutDelayMs / 2) << QStringList {};
        QTest::newRow("between the frames") << qint64(SessionNavigator::serverSignOutDelayMs + RecordingPages::frameMs) << QStringList { routes::moving };
    }

    void aNavigatorGoneMidwayMovesNothingMore()
    {
        QFETCH(qint64, goneAfterMs);
        QFETCH(QStringList, shown);
        TestClock clock;
        RecordingPages pages;
        pages.frameClock = &clock;
        pages.current = routes::today;
        auto navigator = std::make_unique<SessionNavigator>(clock);
        navigator->setPageStack(&pages);

        auto move = navigator->showSignInAfterServerSignOut();
        clock.advance(goneAfterMs);
        // The task is still held by the test while its navigator goes. The 1000 ms that follow let
        // the remaining waits end: the routes shown must stay as they were, and the task must have
        // finished all the same.
        navigator.reset();
        clock.advance(1000);
        QCOMPARE(pages.shown, shown);
        QVERIFY(move.isReady());
    }
};

QTEST_GUILESS_MAIN(SessionNavigatorTest)
#include "session_navigator_test.moc"
