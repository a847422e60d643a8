/*
 * Tests the tooltip in two halves: the geometry of the bubble (where it goes, its outline and its
 * border line) and the controller that decides when it is shown. The controller tests drive a
 * TestClock by hand, so delays are checked to the millisecond without real waiting. Controllers
 * share the memory of the last hide, which is why it is cleared before each test.
 */
#include "ui/tooltip.h"

#include <QSignalSpy>
#include <QTest>

using namespace vorda;

// Both enums are used as data columns, whose values are stored and fetched through the meta-type
// system.
Q_DECLARE_METATYPE(vorda::VordaTipSide)
Q_DECLARE_METATYPE(vorda::ArrowDirection)

class TooltipTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row. Without it, a hide in one test could
    // make the first tooltip of the next one appear at once.
    void init()
    {
        TooltipController::forgetLastHide();
    }

    void placement_data()
    {
        QTest::addColumn<QRectF>("anchor");
        QTest::addColumn<QSizeF>("overlay");
        QTest::addColumn<QSizeF>("text");
        QTest::addColumn<VordaTipSide>("side");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<ArrowDirection>("arrow");
        QTest::addColumn<qreal>("offset");
        const QSizeF window(800, 600), text(60, 16);
        const QRectF anchor(100, 100, 40, 20);
        // The bubble is the text plus 18 across and 10 down, plus 5 for the arrow strip: 60 by 16
        // gives 78 by 31. It is centred on the anchor, 120 - 39 = 81, and starts 4 below it, at
        // 124.
        QTest::newRow("below, centred") << anchor << window << text << VordaTipSide::below << QRectF(81, 124, 78, 31) << ArrowDirection::up << 0.0;
        QTest::newRow("above") << anchor << window << text << VordaTipSide::above << QRectF(81, 65, 78, 31) << ArrowDirection::down << 0.0;
        QTest::newRow("right: arrow strip widens it") << anchor << window << text << VordaTipSide::right << QRectF(144, 97, 83, 26) << ArrowDirection::left
                                                      << 0.0;
        QTest::newRow("left") << anchor << window << text << VordaTipSide::left << QRectF(13, 97, 83, 26) << ArrowDirection::right << 0.0;
        // Centred, the bubble would start at 751. Keeping 8 clear of the window edge moves it 37
        // left, to 714, but the arrow may go no further than 39 - 11 = 28 from the middle.
        QTest::newRow("right edge: pushed left, arrow stops 11 from the side")
            << QRectF(780, 10, 20, 20) << window << text << VordaTipSide::below << QRectF(714, 34, 78, 31) << ArrowDirection::up << 28.0;
        // Here the move is from 731 to 714, so the offset is the full 17, below the limit of 28.
        QTest::newRow("right edge, arrow follows while it can")
            << QRectF(760, 10, 20, 20) << window << text << VordaTipSide::below << QRectF(714, 34, 78, 31) << ArrowDirection::up << 17.0;
        // Offsets are negative towards the left: the bubble moves from -34 to 8, and -42 is cut to
        // -28.
        QTest::newRow("left edge") << QRectF(0, 10, 10, 20) << window << text << VordaTipSide::below << QRectF(8, 34, 78, 31) << ArrowDirection::up << -28.0;
        // The bubble is pushed up over the anchor, from 624 - 20 = 604 to 561, and does not flip
        // to the other side. The arrow offset ignores this move, as it lies along the arrow's own
        // axis.
        QTest::newRow("bottom edge") << QRectF(100, 580, 40, 20) << window << text << VordaTipSide::below << QRectF(81, 561, 78, 31) << ArrowDirection::up
                                     << 0.0;
        QTest::newRow("top edge, side above: offset runs along x only")
            << QRectF(100, 0, 40, 20) << window << text << VordaTipSide::above << QRectF(81, 8, 78, 31) << ArrowDirection::down << 0.0;
        // The bubble moves up 16, from 582 to 566, but half its height is 13, which leaves the
        // arrow only 13 - 11 = 2.
        QTest::newRow("right side near the bottom: offset along y")
            << QRectF(100, 590, 40, 10) << window << text << VordaTipSide::right << QRectF(144, 566, 83, 26) << ArrowDirection::left << 2.0;
        // The bubble cannot keep both margins, so the left one wins and it starts at 8. The
        // anchor's centre is at 20 and the bubble's at 47, hence -27.
        QTest::newRow("overlay narrower than the bubble")
            << QRectF(10, 10, 20, 20) << QSizeF(50, 600) << text << VordaTipSide::below << QRectF(8, 34, 78, 31) << ArrowDirection::up << -27.0;
        QTest::newRow("long message wrapped at 280") << QRectF(300, 100, 40, 20) << window << QSizeF(280, 32) << VordaTipSide::below
                                                     << QRectF(171, 124, 298, 47) << ArrowDirection::up << 0.0;
    }
    void placement()
    {
        QFETCH(QRectF, anchor);
        QFETCH(QSizeF, overlay);
        QFETCH(QSizeF, text);
        QFETCH(VordaTipSide, side);
        const TooltipPlacement p = placeTooltip(anchor, overlay, text, side);
        QTEST(p.rect, "rect");
        QTEST(p.arrowDirection, "arrow");
        QTEST(p.arrowOffset, "offset");
    }

    // Each nearTip point lies 1.5 inside the edge on the arrow's side, at the middle of that side.
    // That is within the 5 deep strip, where only the arrow itself is filled.
    void bubbleShape_data()
    {
        QTest::addColumn<ArrowDirection>("direction");
        QTest::addColumn<QMarginsF>("insets");
        QTest::addColumn<QPointF>("nearTip");
        QTest::newRow("up") << ArrowDirection::up << QMarginsF(0, 5, 0, 0) << QPointF(50, 1.5);
        QTest::newRow("right") << ArrowDirection::right << QMarginsF(0, 0, 5, 0) << QPointF(98.5, 20);
        QTest::newRow("down") << ArrowDirection::down << QMarginsF(0, 0, 0, 5) << QPointF(50, 38.5);
        QTest::newRow("left") << ArrowDirection::left << QMarginsF(5, 0, 0, 0) << QPointF(1.5, 20);
    }
    void bubbleShape()
    {
        QFETCH(ArrowDirection, direction);
        QFETCH(QPointF, nearTip);
        TooltipBubbleBorder border;
        border.arrowDirection = direction;
        border.arrowOffset = 10;
        QTEST(border.insets(), "insets");
        const QRectF rect(0, 0, 100, 40);
        const QPainterPath path = border.outerPath(rect);
        const bool alongX = direction == ArrowDirection::up || direction == ArrowDirection::down;
        // The tip stands at the arrow's offset from the middle, not in the middle.
        QVERIFY(!path.contains(nearTip));
        // For up, the tip stands at x = 50 + 10, so (60, 1.5) is inside while (50, 1.5) is not.
        // For left and right the offset runs along y instead.
        QVERIFY(path.contains(nearTip + (alongX ? QPointF(10, 0) : QPointF(0, 10))));
        QVERIFY(path.contains(rect.marginsRemoved(border.insets()).center()));
        QVERIFY(!path.contains(QPointF(0.5, 0.5))); // the rounded corner
    }

    // A line needs a valid, visible colour; neither an unset nor a transparent one counts.
    void borderLine()
    {
        TooltipBubbleBorder border;
        QVERIFY(!border.hasLine());
        border.lineColour = QColor(Qt::transparent);
        QVERIFY(!border.hasLine());
        border.lineColour = QColor(0x2B, 0x23, 0x38);
        QVERIFY(border.hasLine()); // width 0 is one device pixel
        border.arrowOffset = 8;
        // Scaling halves the lengths, here from a default radius of 6 and arrow of 10 by 5, and
        // keeps the direction. The line is not carried over to the scaled copy.
        const TooltipBubbleBorder half = border.scaled(0.5);
        QCOMPARE(half.arrowOffset, 4.0);
        QCOMPARE(half.radius, 3.0);
        QCOMPARE(half.arrowSize, QSizeF(5, 2.5));
        QCOMPARE(half.arrowDirection, border.arrowDirection);
        QVERIFY(!half.hasLine());
    }

    void waitsBeforeShowing()
    {
        TestClock clock;
        TooltipController tip(clock);
        // The spy also catches a bubble that appears and goes again during one long advance, which
        // a single look at shown() afterwards would miss.
        QSignalSpy shown(&tip, &TooltipController::shownChanged);
        tip.pointerEntered();
        clock.advance(400);
        tip.pointerLeft();
        clock.advance(1000);
        QCOMPARE(shown.count(), 0);
        // The wait starts afresh: if the 400 ms from the first visit still counted, the bubble
        // would show after another 100.
        tip.pointerEntered();
        clock.advance(499);
        QVERIFY(!tip.shown());
        clock.advance(1);
        QVERIFY(tip.shown());
    }

    void nextAnchorShowsAtOnceRightAfterAHide_data()
    {
        QTest::addColumn<int>("gap");
        QTest::addColumn<bool>("atOnce");
        // The limit is exclusive: 299 ms after a hide the next tooltip skips its wait, at 300 ms
        // it no longer does.
        QTest::newRow("within 300 ms") << 299 << true;
        QTest::newRow("300 ms later: the usual wait") << 300 << false;
    }
    void nextAnchorShowsAtOnceRightAfterAHide()
    {
        QFETCH(int, gap);
        TestClock clock;
        // Two controllers stand for two anchors; the hide by the first has to be known to the
        // second.
        TooltipController first(clock), second(clock);
        first.pointerEntered();
        clock.advance(500);
        QVERIFY(first.shown());
        first.pointerLeft();
        clock.advance(gap);
        second.pointerEntered();
        QTEST(second.shown(), "atOnce");
        clock.advance(500);
        QVERIFY(second.shown());
    }

    // Leaving during the wait must not record a hide. No time passes between the calls, so a
    // recorded one would show the second bubble at once.
    void aHideOfAHiddenBubbleIsNoRecentHide()
    {
        TestClock clock;
        TooltipController first(clock), second(clock);
        first.pointerEntered();
        first.pointerLeft();
        second.pointerEntered();
        QVERIFY(!second.shown());
    }

    void pressShowsForAWhile()
    {
        TestClock clock;
        TooltipController tip(clock);
        tip.pointerEntered();
        // A press skips the 500 ms wait and shows the bubble for 1500 ms. The hover wait begun by
        // pointerEntered() would also end within that time, but must not make the bubble stay
        // longer.
        tip.pressed();
        QVERIFY(tip.shown());
        clock.advance(1499);
        QVERIFY(tip.shown());
        clock.advance(1);
        QVERIFY(!tip.shown()); // also while the pointer stays
    }

    // The clock stands still through the first two hides, so they come from the calls themselves
    // and not from the end of the press time.
    void pointerDownAndLeavingTheAppHide()
    {
        TestClock clock;
        TooltipController tip(clock);
        tip.pressed();
        tip.pointerDown();
        QVERIFY(!tip.shown());
        tip.pressed();
        tip.applicationLeft();
        QVERIFY(!tip.shown());
        // Off screen, neither way of showing works: not the press, and not hovering for 600 ms,
        // which is past the usual wait.
        tip.setOnScreen(false);
        tip.pressed();
        QVERIFY(!tip.shown());
        tip.pointerEntered();
        clock.advance(600);
        QVERIFY(!tip.shown());
    }
};

// No GUI application is created: paths, rectangles and colours work without one, and time comes
// from the TestClock.
QTEST_GUILESS_MAIN(TooltipTest)
#include "tooltip_test.moc"
