#include "app/route_table.h"
#include "app/session_navigator.h"
#include "await_task.h"

#include <QTest>
#include <memory>

using namespace vorda;
using namespace vorda::testing;

namespace {

// A page stack whose frames end on the test clock.
class ClockedPages final : public PageStack
{
public:
    explicit ClockedPages(Clock &clock)
        : m_clock(clock)
    {
    }
    void replaceAll(const QString &route) override
    {
        shown.append(route);
        current = route;
    }
    [[nodiscard]] QString currentRoute() const override
    {
        return current;
    }
    QCoro::Task<> endOfFrame() override
    {
        return m_clock.sleep(frameMs);
    }

    static constexpr qint64 frameMs = 16;
    QStringList shown;
    QString current;

private:
    Clock &m_clock;
};

} // namespace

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
        QTest::newRow("between the frames") << qint64(SessionNavigator::serverSignOutDelayMs + ClockedPages::frameMs) << QStringList { routes::moving };
    }

    void aNavigatorGoneMidwayMovesNothingMore()
    {
        QFETCH(qint64, goneAfterMs);
        QFETCH(QStringList, shown);
        TestClock clock;
        ClockedPages pages(clock);
        pages.current = routes::today;
        auto navigator = std::make_unique<SessionNavigator>(clock);
        navigator->setPageStack(&pages);

        auto move = navigator->showSignInAfterServerSignOut();
        clock.advance(goneAfterMs);
        navigator.reset();
        clock.advance(1000);
        QCOMPARE(pages.shown, shown);
        QVERIFY(move.isReady());
    }
};

QTEST_GUILESS_MAIN(SessionNavigatorTest)
#include "session_navigator_test.moc"
