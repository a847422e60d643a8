/*
 * Checks how a window's position and size are parsed, fitted to the displays, restored, saved and
 * reapplied, and how a wait for the next frame ends. The store tests build a WindowPlacementStore
 * on a fake window, an in-memory preference store and a clock that the test advances by hand, so
 * delays are exact. Data enters as stored JSON or as window events, and results are read back from
 * the fake's fields, the store or the preferences. Stored positions are physical pixels, while
 * stored sizes are logical and get multiplied by the display's scale.
 */
#include "app/window_placement.h"
#include "app/window_placement_store.h"
#include "vorda_log.h"
#include "window/frame_wait.h"
#include "window/qt_window_adapter.h"

#include <QCoro/QCoroTask>
#include <QTest>

using namespace vorda;

namespace {

// Stands in for a real window. The overridden setters change plain fields without emitting
// anything, so a test decides when the store hears of a change: moveTo moves and reports in one
// step, and for other changes the test sets a field and emits windowEvent itself.
class FakeWindow final : public WindowAdapter
{
public:
    QRectF rect { 0, 0, 800, 600 };
    // Independent of the scale in screens, so a test can give the window a ratio that its display
    // does not have.
    double ratio = 1.0;
    bool visible = false, maximized = false, fullScreen = false, minimized = false;
    QList<DisplayArea> screens { DisplayArea { QRect(0, 0, 1920, 1080), 1.0 } };
    std::optional<QPointF> pointerAt;
    int shows = 0, centres = 0;

    [[nodiscard]] bool isVisible() const override
    {
        return visible;
    }
    [[nodiscard]] QRectF bounds() const override
    {
        return rect;
    }
    [[nodiscard]] bool isMaximized() const override
    {
        return maximized;
    }
    [[nodiscard]] bool isFullScreen() const override
    {
        return fullScreen;
    }
    [[nodiscard]] bool isMinimized() const override
    {
        return minimized;
    }
    [[nodiscard]] double pixelRatio() const override
    {
        return ratio;
    }
    [[nodiscard]] QList<DisplayArea> displays() const override
    {
        return screens;
    }
    [[nodiscard]] std::optional<QPointF> pointer() const override
    {
        return pointerAt;
    }
    void prepare(const WindowOptions &) override
    {
        maximized = fullScreen = minimized = false;
    }
    void maximize() override
    {
        maximized = true;
    }
    // Goes to a fixed spot instead of computing a centre, so 40,30 in a result shows that the
    // window's own centring was used.
    void centre() override
    {
        ++centres;
        rect.moveTopLeft(QPointF(40, 30));
    }
    void setPosition(QPointF logical) override
    {
        rect.moveTopLeft(logical);
    }
    // Keeps fractions, which lets the tests see the half pixel that toLogical adds.
    void setBounds(QRectF logical) override
    {
        rect = logical;
    }
    void setSize(QSizeF logical) override
    {
        rect.setSize(logical);
    }
    void showAndFocus() override
    {
        visible = true;
        ++shows;
    }
    bool startSystemMove() override
    {
        return false;
    }
    bool startSystemResize(int) override
    {
        return false;
    }

    // Changes the position before emitting, so a listener that reads bounds() during the event
    // already gets the new place.
    void moveTo(double x, double y)
    {
        rect.moveTopLeft(QPointF(x, y));
        emit windowEvent(WindowEvent::moved);
    }
};

// The stores below are built with the name "inspect", and this is the entry they read and write.
// The two have to change together.
const QString key = QStringLiteral("window_placement.inspect");

// Adds the frameSwapped signal that a plain QWindow lacks. The class is known only here, so
// afterNextFrame has to find the signal at run time through the meta-object, which is why Q_OBJECT
// is needed.
class SwappingWindow : public QWindow
{
    Q_OBJECT

signals:
    void frameSwapped();
};

// The coroutine runs up to its wait during the call, and the tests drop the returned Task, so it
// finishes on its own later. The done flag must therefore outlive the wait.
QCoro::Task<> markAfterFrame(QWindow *window, Clock &clock, bool *done)
{
    co_await afterNextFrame(window, clock);
    *done = true;
}

} // namespace

// addColumn and QFETCH need these column types known to Qt's meta-type system, and the macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(QList<vorda::DisplayArea>)
Q_DECLARE_METATYPE(std::optional<QPointF>)
Q_DECLARE_METATYPE(vorda::PlacementFit)

class WindowPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    // Compares the text exactly: sizes keep a decimal (1440 becomes 1440.0) while positions are
    // written as integers. Parsing the text must give back an equal placement.
    void writtenForm()
    {
        const WindowPlacement p { 10, -20, 1440, 900.5, false };
        QCOMPARE(p.toJson(), QStringLiteral(R"({"v":1,"x":10,"y":-20,"w":1440.0,"h":900.5,"max":false})"));
        QCOMPARE(p.withMax(true).toString(), QStringLiteral("WindowPlacement(10,-20 1440.0x900.5 max=true)"));
        QCOMPARE(parsePlacement(p.toJson()), std::optional<WindowPlacement>(p));
    }

    // A missing field, a wrong type, another version or a number too big for an integer position
    // makes the whole value count as absent. No field is repaired or given a default.
    void storedValuesThatAreIgnored_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("version 2") << R"({"v":2,"x":0,"y":0,"w":800.0,"h":600.0,"max":false})";
        QTest::newRow("width as text") << R"({"v":1,"x":0,"y":0,"w":"800","h":600.0,"max":false})";
        QTest::newRow("max missing") << R"({"v":1,"x":0,"y":0,"w":800.0,"h":600.0})";
        QTest::newRow("max as a number") << R"({"v":1,"x":0,"y":0,"w":800.0,"h":600.0,"max":0})";
        QTest::newRow("v missing") << R"({"x":0,"y":0,"w":800.0,"h":600.0,"max":false})";
        QTest::newRow("an array") << R"([1,0,0,800,600,false])";
        QTest::newRow("not JSON") << "window at 0,0";
        QTest::newRow("beyond any position") << R"({"v":1,"x":1e300,"y":0,"w":800.0,"h":600.0,"max":false})";
    }
    void storedValuesThatAreIgnored()
    {
        QFETCH(QString, text);
        QCOMPARE(parsePlacement(text), std::nullopt);
    }

    // Expected rectangles are in physical pixels. With a display in the list, the scale comes from
    // the display chosen; the ratio column decides only when the list is empty.
    void fit_data()
    {
        QTest::addColumn<std::optional<QPointF>>("pointer");
        QTest::addColumn<QList<DisplayArea>>("displays");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<PlacementFit>("expected");

        const QList<DisplayArea> none;
        const DisplayArea left { QRect(0, 0, 1920, 1080), 1.0 };
        const DisplayArea right { QRect(1920, 0, 1920, 1080), 1.0 };
        const DisplayArea retina { QRect(1920, 0, 3840, 2160), 2.0 };
        const std::optional<QPointF> noPointer;
        auto saved = [](int x, int y, double w, double h, bool max) {
            return WindowPlacement { x, y, w, h, max }.toJson();
        };

        // The default size 1440x900 times 1.5 gives 2160x1350, placed at the origin.
        QTest::newRow("no display, nothing saved") << noPointer << none << QString() << 1.5 << PlacementFit { QRect(0, 0, 2160, 1350), 1.5, false };
        // The minimum applies to the logical size before scaling: 200x300 grows to 360x640, and
        // times 2 that is 720x1280. The saved position and the maximized flag are kept.
        QTest::newRow("no display, saved below the minimum")
            << noPointer << none << saved(100, 50, 200, 300, true) << 2.0 << PlacementFit { QRect(100, 50, 720, 1280), 2.0, true };
        // Pointer x 2500 lies on the second display, which starts at 1920. The default size
        // doubles to 2880x1800, so x is 1920 + (3840 - 2880) / 2 = 2400 and y is (2160 - 1800) / 2
        // = 180.
        QTest::newRow("first start, centred on the display under the pointer")
            << std::optional<QPointF>(QPointF(2500, 500)) << QList<DisplayArea> { left, retina } << QString() << 1.0
            << PlacementFit { QRect(2400, 180, 2880, 1800), 2.0, false };
        QTest::newRow("first start, pointer off every display") << std::optional<QPointF>(QPointF(-5000, 0)) << QList<DisplayArea> { left, right } << QString()
                                                                << 1.0 << PlacementFit { QRect(240, 90, 1440, 900), 1.0, false };
        QTest::newRow("a bad stored value counts as nothing saved")
            << noPointer << QList<DisplayArea> { left } << QStringLiteral(R"({"v":2,"x":5,"y":5,"w":800.0,"h":600.0,"max":true})") << 1.0
            << PlacementFit { QRect(240, 90, 1440, 900), 1.0, false };
        // Saved x 5000 touches neither display and the right one is nearer, so x becomes 1920 +
        // (1920 - 1200) / 2 = 2280 and y becomes 140. The maximized flag survives the move.
        QTest::newRow("gone display: nearest one, centred") << noPointer << QList<DisplayArea> { left, right } << saved(5000, 100, 1200, 800, true) << 1.0
                                                            << PlacementFit { QRect(2280, 140, 1200, 800), 1.0, true };
        // The minimum width wins over the display: 200 grows to 360 although only 300 fit, and the
        // left edge stays at 0.
        QTest::newRow("width 200 on a narrow display") << noPointer << QList<DisplayArea> { DisplayArea { QRect(0, 0, 300, 700), 1.0 } }
                                                       << saved(0, 0, 200, 700, false) << 1.0 << PlacementFit { QRect(0, 0, 360, 700), 1.0, false };
        // The saved span from 1800 to 2800 covers 120 pixels of the left display and 880 of the
        // right, so x is pushed up to 1920.
        QTest::newRow("the larger overlap wins, clamped into it") << noPointer << QList<DisplayArea> { left, right } << saved(1800, 100, 1000, 700, false)
                                                                  << 1.0 << PlacementFit { QRect(1920, 100, 1000, 700), 1.0, false };
        // The span from 1420 to 2420 covers 500 pixels of both. The left display is first in the
        // list, so x is pulled back to 1920 - 1000 = 920.
        QTest::newRow("a tie goes to the earlier display") << noPointer << QList<DisplayArea> { left, right } << saved(1420, 100, 1000, 700, false) << 1.0
                                                           << PlacementFit { QRect(920, 100, 1000, 700), 1.0, false };
        // Only the size is scaled, from 1000x700 to 2000x1400; the position 100,100 is already
        // physical.
        QTest::newRow("saved on a scaled display") << noPointer << QList<DisplayArea> { DisplayArea { QRect(0, 0, 3840, 2160), 2.0 } }
                                                   << saved(100, 100, 1000, 700, false) << 1.0 << PlacementFit { QRect(100, 100, 2000, 1400), 2.0, false };
    }
    void fit()
    {
        QFETCH(std::optional<QPointF>, pointer);
        QFETCH(QList<DisplayArea>, displays);
        QFETCH(QString, saved);
        QFETCH(double, ratio);
        QFETCH(PlacementFit, expected);
        // An empty column stands for a missing preference, so it is passed as nullopt and not as
        // empty text.
        const auto fit = fitPlacement(pointer, displays, parsePlacement(saved.isEmpty() ? std::nullopt : std::optional<QString>(saved)), ratio);
        QCOMPARE(fit.rect, expected.rect);
        QCOMPARE(fit.scale, expected.scale);
        QCOMPARE(fit.maximized, expected.maximized);
    }

    // Half a physical pixel is added away from zero before dividing: (-3 - 0.5) / 2 = -1.75 and
    // (1000 + 0.5) / 2 = 500.25. Multiplying by 2 and truncating gives -3 and 1000 again, even if
    // floating-point error shifts the product slightly.
    void logicalConversionRoundsAwayFromZero()
    {
        const QRectF r = toLogical(QRect(-3, 3, 1000, 600), 2.0);
        QCOMPARE(r.left(), -1.75);
        QCOMPARE(r.top(), 1.75);
        QCOMPARE(r.width(), 500.25);
    }

    void restoresWhereItWasLeft()
    {
        FakeWindow window;
        MemoryPreferenceStore prefs;
        prefs.write(key, WindowPlacement { 300, 200, 1000, 700, false }.toJson());
        TestClock clock;
        // Declared after the window, preferences and clock it works on, so it is destroyed before
        // them.
        WindowPlacementStore store(QStringLiteral("inspect"), window, prefs, clock);
        // prepareWindow is a coroutine; waitFor blocks until it has finished, so the checks below
        // see the end state.
        QCoro::waitFor(store.prepareWindow([&store] {
            store.restorePlacement();
        }));
        QCOMPARE(window.shows, 1);
        QCOMPARE(window.rect.topLeft(), QPointF(300.5, 200.5)); // truncated when scaled back
        QCOMPARE(store.lastNormalPlacement(), std::optional<WindowPlacement>(WindowPlacement { 300, 200, 1000, 700, false }));
        // These are the whole pixels that were asked for, not the 300.5 that the window now holds.
        QCOMPARE(store.pendingBounds(), std::optional<QRect>(QRect(300, 200, 1000, 700)));
    }

    void firstStartWithoutDisplaysIsCentred()
    {
        FakeWindow window;
        window.screens.clear();
        MemoryPreferenceStore prefs;
        TestClock clock;
        WindowPlacementStore store(QStringLiteral("inspect"), window, prefs, clock);
        store.restorePlacement();
        QCOMPARE(window.centres, 1);
        // The size is the default, but the position is read from the window after centre(), hence
        // the fake's 40,30.
        QCOMPARE(store.pendingBounds(), std::optional<QRect>(QRect(40, 30, 1440, 900)));
    }

    // An exception from the restore callback must not leave the window hidden: the message is
    // logged, and the window gets the default size, is centred and is still shown once.
    void failedRestoreFallsBack()
    {
        FakeWindow window;
        MemoryPreferenceStore prefs;
        TestClock clock;
        WindowPlacementStore store(QStringLiteral("inspect"), window, prefs, clock);
        LogCapture log;
        QCoro::waitFor(store.prepareWindow([] {
            throw std::runtime_error("no screens yet");
        }));
        QCOMPARE(log.lines(), QStringList { "window placement: no screens yet" });
        QCOMPARE(window.rect.size(), QSizeF(1440, 900));
        QCOMPARE(window.centres, 1);
        QCOMPARE(window.shows, 1);
        QCOMPARE(WindowPlacementStore::windowOptions().title, QStringLiteral("VORDA Inspect"));
        QCOMPARE(WindowPlacementStore::windowOptions().minimumSize, QSize(360, 640));
    }

    void savesWhenTheWindowSettles()
    {
        FakeWindow window;
        window.ratio = 1.5;
        MemoryPreferenceStore prefs;
        TestClock clock;
        WindowPlacementStore store(QStringLiteral("inspect"), window, prefs, clock);
        store.restorePlacement();
        // Whatever restoring left under the key, possibly nothing, is the baseline for the check
        // after the moves.
        const auto first = prefs.read(key);

        // Many moves within 400 ms write once.
        for (int i = 0; i < 10; ++i) {
            // A move restarts the delay. The ten moves come 100 ms apart over a full second,
            // longer than 400 ms, and still nothing may be written until they stop.
            window.moveTo(100 + i, 100);
            clock.advance(100);
        }
        QCOMPARE(prefs.read(key), first);
        clock.advance(400);
        // The last move went to 109,100. Times the ratio 1.5 that is 163.5 and 150, and the saved
        // x is rounded to 164, not cut to 163. Width and height are stored in logical units as the
        // window reports them.
        QCOMPARE(prefs.read(key), std::optional<QString>(WindowPlacement { 164, 150, window.rect.width(), window.rect.height(), false }.toJson()));

        // Maximising saves at once with the bounds from before.
        window.maximized = true;
        // The fake does not emit on its own, so the flag is set first and the event sent after it.
        // The saved x has to stay that of the normal window, which is what unmaximising returns
        // to.
        emit window.windowEvent(WindowEvent::maximized);
        QCOMPARE(parsePlacement(prefs.read(key))->max, true);
        QCOMPARE(parsePlacement(prefs.read(key))->x, 164);

        // Unmaximising saves 400 ms later.
        window.maximized = false;
        emit window.windowEvent(WindowEvent::unmaximized);
        clock.advance(399);
        QCOMPARE(parsePlacement(prefs.read(key))->max, true);
        clock.advance(1);
        QCOMPARE(parsePlacement(prefs.read(key))->max, false);
    }

    void unchangedPlacementIsNotWrittenAgain()
    {
        FakeWindow window;
        MemoryPreferenceStore prefs;
        TestClock clock;
        WindowPlacementStore store(QStringLiteral("inspect"), window, prefs, clock);
        store.attachPlacementListeners();
        window.moveTo(10, 10);
        clock.advance(400);
        prefs.remove(key); // a later write would show again
        // Leaves and comes back within the delay, so the placement at saving time equals the last
        // one written. The store must compare with what it remembers, because the entry itself was
        // just removed.
        window.moveTo(50, 10);
        window.moveTo(10, 10);
        clock.advance(400);
        QCOMPARE(prefs.read(key), std::nullopt);
    }

    void minimisedOrFullScreenIsNeverSaved_data()
    {
        QTest::addColumn<bool>("minimized");
        QTest::newRow("minimised") << true;
        QTest::newRow("full screen") << false;
    }
    void minimisedOrFullScreenIsNeverSaved()
    {
        QFETCH(bool, minimized);
        FakeWindow window;
        MemoryPreferenceStore prefs;
        TestClock clock;
        WindowPlacementStore store(QStringLiteral("inspect"), window, prefs, clock);
        store.attachPlacementListeners();
        // Starts the delayed save while the window is still normal. The state changes before the
        // delay ends, so it has to be checked when saving and not only when the move arrives.
        window.moveTo(10, 10);
        (minimized ? window.minimized : window.fullScreen) = true;
        emit window.windowEvent(minimized ? WindowEvent::minimized : WindowEvent::enteredFullScreen);
        clock.advance(1000);
        // Hiding the window must not push out the pending placement either.
        emit window.windowEvent(WindowEvent::hidden);
        QVERIFY(prefs.values().empty());
    }

    // The saved width is 1000: 997 is off by 3 and gets corrected, 998 is off by 2 and is
    // tolerated.
    void reappliesOnFirstShowWhenOffByMoreThanTwo_data()
    {
        QTest::addColumn<double>("shownWidth");
        QTest::addColumn<bool>("reapplied");
        QTest::newRow("3 pixels narrow") << 997.0 << true;
        QTest::newRow("2 pixels narrow") << 998.0 << false;
    }
    void reappliesOnFirstShowWhenOffByMoreThanTwo()
    {
        QFETCH(double, shownWidth);
        QFETCH(bool, reapplied);
        FakeWindow window;
        MemoryPreferenceStore prefs;
        prefs.write(key, WindowPlacement { 100, 100, 1000, 700, false }.toJson());
        TestClock clock;
        WindowPlacementStore store(QStringLiteral("inspect"), window, prefs, clock);
        store.restorePlacement();
        window.rect.setWidth(shownWidth);
        emit window.windowEvent(WindowEvent::shown);
        // A reapplied width is 1000.5, half a pixel included, and both shown widths lie below 999,
        // so this limit tells the cases apart.
        QCOMPARE(window.rect.width() > 999, reapplied);
        window.rect.setWidth(shownWidth);
        emit window.windowEvent(WindowEvent::shown); // at most once
        QCOMPARE(window.rect.width(), shownWidth);
    }

    void qtWindowTakesTheOptionsAndTheBounds()
    {
        QWindow qwindow;
        QtWindowAdapter adapter(&qwindow);
        adapter.prepare(WindowPlacementStore::windowOptions());
        QVERIFY(qwindow.flags() & Qt::FramelessWindowHint);
        QCOMPARE(qwindow.title(), QStringLiteral("VORDA Inspect"));
        QCOMPARE(qwindow.minimumSize(), QSize(360, 640));
        // Qt takes the surface format when the native window is created, so the alpha channel has
        // to be requested before the window is first shown.
        QCOMPARE(qwindow.format().alphaBufferSize(), 8);
        // At a pixel ratio of 1 this passes 100.5,50.5 with size 800.5x700.5. The adapter must cut
        // the fractions, as rounding them would give 101.
        adapter.setBounds(toLogical(QRect(100, 50, 800, 700), adapter.pixelRatio()));
        QCOMPARE(qwindow.geometry(), QRect(100, 50, 800, 700));
        QCOMPARE(adapter.bounds(), QRectF(100, 50, 800, 700));
    }

    void frameWaitEndsOnTheFrameOrTheFallback()
    {
        TestClock clock;
        // Has no frameSwapped signal, so only the fallback after 100 ms can end this wait.
        QWindow plain;
        bool done = false;
        markAfterFrame(&plain, clock, &done);
        clock.advance(99);
        QVERIFY(!done);
        clock.advance(1);
        QVERIFY(done);

        SwappingWindow swapping;
        done = false;
        markAfterFrame(&swapping, clock, &done);
        QVERIFY(!done);
        emit swapping.frameSwapped();
        QVERIFY(done);
        // The frame must also cancel the fallback timer, or it would still be pending here.
        QCOMPARE(clock.pendingTimers(), 0);
        emit swapping.frameSwapped(); // the listener is gone or quiet
    }

    void aFrameWaitOutlivesTheClockItWasGiven()
    {
        auto clock = std::make_unique<TestClock>();
        SwappingWindow swapping;
        bool done = false;
        markAfterFrame(&swapping, *clock, &done);
        // Destroys the clock while the wait is pending. Resuming on the frame must not reach for
        // it, for example to cancel the fallback timer.
        clock.reset();
        emit swapping.frameSwapped();
        QVERIFY(done);
    }

    // The window is 400x700 with a band of 6, so x 395 falls in the right band, which starts at
    // 394. The point 399,699 lies in two bands and their flags combine, while x 400 is already
    // outside.
    void edgesThatResize_data()
    {
        QTest::addColumn<QPointF>("pos");
        QTest::addColumn<int>("edges");
        QTest::newRow("inside") << QPointF(100, 100) << 0;
        QTest::newRow("left band") << QPointF(2, 100) << int(Qt::LeftEdge);
        QTest::newRow("right band") << QPointF(395, 100) << int(Qt::RightEdge);
        QTest::newRow("bottom-right corner") << QPointF(399, 699) << int(Qt::RightEdge | Qt::BottomEdge);
        QTest::newRow("top-left corner") << QPointF(0, 0) << int(Qt::LeftEdge | Qt::TopEdge);
        QTest::newRow("outside") << QPointF(400, 100) << 0;
    }
    void edgesThatResize()
    {
        QFETCH(QPointF, pos);
        QFETCH(int, edges);
        QCOMPARE(int(resizeEdgesAt(pos, QSizeF(400, 700), 6)), edges);
    }
};

// Creates the application object that QWindow needs before any test runs. The moc include after it
// is required because classes with Q_OBJECT are defined in this .cpp.
QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
