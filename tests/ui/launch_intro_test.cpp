/*
 * Checks the launch intro in two parts: introFrame, which computes a picture from a progress value
 * and an area, and LaunchIntro, the item that runs it on a clock. The item also lets the first
 * frame of the start through, and the tests count that release with a callback held in init().
 * Time is moved by hand on test clocks, and most tests call frameDrawn() themselves or draw no
 * frame at all. The rule behind the item tests is that the release and the finished signal each
 * come exactly once, whether or not the window draws.
 */
#include "app/start_up.h"
#include "platform/vorda_log.h"
#include "ui/launch_intro.h"
#include "ui/motion.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace vorda;

class LaunchIntroTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Motion::registered().setReduced(false);
        m_released = 0;
        holdFirstFrame([this] {
            ++m_released;
        });
    }
    void cleanup()
    {
        // The callback captures this test object, so it must not stay registered after the test.
        holdFirstFrame(nullptr);
    }

    void framesOverTime_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<double>("tile");
        QTest::addColumn<double>("sideShare");
        QTest::addColumn<double>("outline");
        QTest::addColumn<double>("glyph");
        QTest::newRow("start: nothing yet") << 0 << 0.0 << 0.92 << 0.0 << 0.0;
        // At 100 of the tile's 160 ms the eased opacity is 0.939. The side grows from 0.92 with
        // the same easing: 0.92 + 0.08 x 0.939 = 0.995.
        QTest::newRow("100 ms: tile almost there, outline begun") << 100 << 0.939 << 0.995 << 0.181 << 0.0;
        QTest::newRow("160 ms: tile complete") << 160 << 1.0 << 1.0 << 0.542 << 0.0;
        QTest::newRow("600 ms: outline done, glyph half") << 600 << 1.0 << 1.0 << 1.0 << 0.512;
        QTest::newRow("820 ms: all complete") << 820 << 1.0 << 1.0 << 1.0 << 1.0;
    }
    void framesOverTime()
    {
        QFETCH(int, ms);
        // The table is in milliseconds, but introFrame takes a share of the run: 600 ms becomes
        // 600 / 820, about 0.73.
        const IntroFrame f = introFrame(double(ms) / kIntroMs, QSizeF(1440, 900));
        auto near = [](double a, double b) {
            return std::abs(a - b) < 0.01;
        };
        QFETCH(double, tile);
        QFETCH(double, sideShare);
        QFETCH(double, outline);
        QFETCH(double, glyph);
        QVERIFY2(near(f.tileOpacity, tile), qPrintable(QString::number(f.tileOpacity)));
        // 96 is the full side for this area, so the start value of 0.92 means a tile of about 88.
        QVERIFY2(near(f.tileSide / 96, sideShare), qPrintable(QString::number(f.tileSide / 96)));
        QVERIFY2(near(f.outlineProgress, outline), qPrintable(QString::number(f.outlineProgress)));
        QVERIFY2(near(f.glyphProgress, glyph), qPrintable(QString::number(f.glyphProgress)));
    }

    void tileBySize_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QRectF>("tile");
        // The rectangles are written as centre minus half the side. The centre lies at half the
        // width and 0.44 of the height: 0.44 x 900 = 396.
        QTest::newRow("1440 x 900") << QSizeF(1440, 900) << QRectF(720 - 48, 396 - 48, 96, 96);
        QTest::newRow("500 x 900: shorter side under 600") << QSizeF(500, 900) << QRectF(250 - 32, 396 - 32, 64, 64);
        // The limit itself belongs to the large tile; the small one begins below 600.
        QTest::newRow("exactly 600") << QSizeF(600, 600) << QRectF(300 - 48, 264 - 48, 96, 96);
        // 801 / 2 = 400.5 is rounded to 401 and 0.44 x 901 = 396.44 to 396, so the tile sits on
        // whole pixels.
        QTest::newRow("centre rounded") << QSizeF(801, 901) << QRectF(401 - 48, 396 - 48, 96, 96);
    }
    void tileBySize()
    {
        QFETCH(QSizeF, area);
        // Progress 0.5 is 410 ms, well past the 160 ms in which the tile grows, so it has its full
        // side.
        QTEST(introFrame(0.5, area).tileRect, "tile");
    }

    void runsOnceOnTheClock()
    {
        TestClock clock;
        startStartupStopwatch(m_startClock);
        m_startClock.advance(120);
        // The capture must exist before the intro gets its window, because the release and its log
        // line come at that moment.
        LogCapture log;
        QQuickWindow window;
        auto *intro = new LaunchIntro(clock);
        QSignalSpy done(intro, &LaunchIntro::finished);
        intro->setParentItem(window.contentItem());
        intro->setSize(QSizeF(1440, 900));
        QVERIFY(intro->started());
        QCOMPARE(m_released, 1); // the window is not showing: nothing else would draw it
        // The start's time on its stopwatch, logged when the frame is let through.
        QCOMPARE(log.lines(), QStringList { QStringLiteral("start-up: first frame let through after 120 ms") });

        intro->frameDrawn(); // the first frame begins the run
        // Time alone does not move the picture; the next drawn frame picks up the 400 ms.
        clock.advance(400);
        intro->frameDrawn();
        QCOMPARE(intro->progress(), 400.0 / 820.0);
        // This brings the run to 819 ms, one short of its end.
        clock.advance(419);
        QCOMPARE(done.count(), 0);
        // The end comes from the clock: no frame is drawn between 400 and 820 ms, yet the signal
        // is sent.
        clock.advance(1);
        QCOMPARE(done.count(), 1);
        QCOMPARE(intro->progress(), 1.0);
        // More time, another frame and a second start() must neither send the signal nor release
        // again.
        clock.advance(1000);
        intro->frameDrawn();
        intro->start();
        QCOMPARE(done.count(), 1);
        QCOMPARE(m_released, 1);
        QCOMPARE(log.lines().size(), 1);
        // The window's content item does not own the intro, so it is deleted here, while its clock
        // still exists.
        delete intro;
    }

    void releasesAfterTheFirstDrawnFrame()
    {
        TestClock clock;
        QQuickWindow window;
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *intro = new LaunchIntro(clock);
        intro->setParentItem(window.contentItem());
        intro->setSize(QSizeF(300, 200));
        // The event loop has not run since the intro was added, so no frame with it has been
        // drawn. In a showing window the release must wait for that frame.
        QCOMPARE(m_released, 0);
        QTRY_COMPARE(m_released, 1);
        // A second release must find nothing left to call.
        releaseFirstFrame();
        QCOMPARE(m_released, 1);
    }

    void withoutFramesTheSafetyReleases()
    {
        TestClock clock;
        LaunchIntro intro(clock);
        QSignalSpy done(&intro, &LaunchIntro::finished);
        QQuickWindow window;
        holdFirstFrame([this] {
            ++m_released;
        });
        intro.setParentItem(window.contentItem());
        // Joining the hidden window has already used up the first callback. The count starts again
        // and a new callback is held, so a release from here on can come only from the safety
        // timer.
        m_released = 0;
        holdFirstFrame([this] {
            ++m_released;
        });
        clock.advance(kIntroSafetyMs);
        QCOMPARE(m_released, 1);
        // The safety also begins the run, so a full intro length later it must be finished
        // although frameDrawn() was never called.
        clock.advance(kIntroMs);
        QCOMPARE(done.count(), 1);
        // The intro was declared before the window and so outlives it; it is taken out before the
        // window is destroyed.
        intro.setParentItem(nullptr);
    }

    void reducedMotionCompletesAtOnce()
    {
        Motion::registered().setReduced(true);
        TestClock clock;
        QQuickWindow window;
        auto *intro = new LaunchIntro(clock);
        // The spy has to be connected before the item gets its window, since the signal is sent
        // during that call.
        QSignalSpy done(intro, &LaunchIntro::finished);
        intro->setParentItem(window.contentItem());
        QCOMPARE(done.count(), 1);
        QCOMPARE(intro->progress(), 1.0);
        QVERIFY(intro->frame().tileOpacity == 1.0);
        delete intro;
    }

private:
    // Counts how often the held first frame was released; set to 0 before each test.
    int m_released = 0;
    // The start-up stopwatch is the process's: its clock outlives every test.
    TestClock m_startClock;
};

QTEST_MAIN(LaunchIntroTest)
#include "launch_intro_test.moc"
