/*
 * Works out where a tooltip bubble goes, paints it and decides when it is visible. placeTooltip()
 * turns an anchor, an overlay and a text size into a rectangle, an arrow direction and an arrow
 * offset, which TooltipController::place() hands to QML as a map. TooltipBubble paints the
 * matching outline from its own direction and offset. The controller runs separately on pointer
 * and press events, with one timer for both the wait and the timed hide, and all controllers share
 * the time of the last hide.
 */
#include "tooltip.h"

#include "ui_clock.h"

#include <QPainter>
#include <algorithm>

namespace vorda {

QMarginsF TooltipBubbleBorder::insets() const
{
    const qreal h = arrowSize.height();
    switch (arrowDirection) {
    case ArrowDirection::up:
        return { 0, h, 0, 0 };
    case ArrowDirection::right:
        return { 0, 0, h, 0 };
    case ArrowDirection::down:
        return { 0, 0, 0, h };
    case ArrowDirection::left:
        return { h, 0, 0, 0 };
    }
    return {};
}

QPainterPath TooltipBubbleBorder::outerPath(const QRectF &rect) const
{
    // The rectangle includes the arrow's strip. Taking the strip off first leaves the box, and the
    // tip, one arrow height beyond it, then lands exactly on the rectangle's edge.
    const QRectF r = rect.marginsRemoved(insets());
    QPainterPath box;
    box.addRoundedRect(r, radius, radius);
    const qreal h = arrowSize.height();
    const qreal b = arrowSize.width() / 2;
    QPointF a = r.center();
    QPolygonF triangle;
    switch (arrowDirection) {
    case ArrowDirection::up:
        a.rx() += arrowOffset;
        triangle << QPointF(a.x() - b, r.top()) << QPointF(a.x(), r.top() - h) << QPointF(a.x() + b, r.top());
        break;
    case ArrowDirection::right:
        a.ry() += arrowOffset;
        triangle << QPointF(r.right(), a.y() - b) << QPointF(r.right() + h, a.y()) << QPointF(r.right(), a.y() + b);
        break;
    case ArrowDirection::down:
        a.rx() += arrowOffset;
        triangle << QPointF(a.x() - b, r.bottom()) << QPointF(a.x(), r.bottom() + h) << QPointF(a.x() + b, r.bottom());
        break;
    case ArrowDirection::left:
        a.ry() += arrowOffset;
        triangle << QPointF(r.left(), a.y() - b) << QPointF(r.left() - h, a.y()) << QPointF(r.left(), a.y() + b);
        break;
    }
    QPainterPath arrow;
    arrow.addPolygon(triangle);
    arrow.closeSubpath();
    // Uniting the shapes removes the edge between them, so a stroked outline has no line across
    // the arrow's base.
    return box.united(arrow);
}

bool TooltipBubbleBorder::hasLine() const
{
    // Width 0 still counts as a line when the colour is visible, since a pen of width 0 draws one
    // device pixel.
    return lineColour && !(lineWidth == 0 && lineColour->alpha() == 0);
}

TooltipBubbleBorder TooltipBubbleBorder::scaled(qreal t) const
{
    TooltipBubbleBorder s = *this;
    s.arrowOffset *= t;
    s.radius *= t;
    s.arrowSize *= t;
    // A scaled copy has no border line, whatever the source had.
    s.lineColour.reset();
    return s;
}

TooltipPlacement placeTooltip(const QRectF &anchor, QSizeF overlay, QSizeF text, VordaTipSide side)
{
    const bool vertical = side == VordaTipSide::above || side == VordaTipSide::below;
    // The arrow's height is added only along the axis it points on. For text of 100 by 16 placed
    // below, the bubble is 118 wide and 31 high (16 + 10 + 5).
    const qreal width = text.width() + 2 * tip::kPadX + (vertical ? 0 : tip::kArrowHeight);
    const qreal height = text.height() + 2 * tip::kPadY + (vertical ? tip::kArrowHeight : 0);
    qreal left = 0, top = 0;
    ArrowDirection dir = ArrowDirection::up;
    switch (side) {
    case VordaTipSide::above:
        dir = ArrowDirection::down;
        left = anchor.center().x() - width / 2;
        top = anchor.top() - tip::kGap - height;
        break;
    case VordaTipSide::below:
        dir = ArrowDirection::up;
        left = anchor.center().x() - width / 2;
        top = anchor.bottom() + tip::kGap;
        break;
    case VordaTipSide::right:
        dir = ArrowDirection::left;
        left = anchor.right() + tip::kGap;
        top = anchor.center().y() - height / 2;
        break;
    case VordaTipSide::left:
        dir = ArrowDirection::right;
        left = anchor.left() - tip::kGap - width;
        top = anchor.center().y() - height / 2;
        break;
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. A bubble too large for the overlay thus starts at the margin and runs past the far
    // edge. The side is never swapped for lack of room, so a bubble pushed back may cover its
    // anchor.
    const qreal clampedLeft = std::clamp(left, tip::kMargin, std::max(tip::kMargin, overlay.width() - tip::kMargin - width));
    const qreal clampedTop = std::clamp(top, tip::kMargin, std::max(tip::kMargin, overlay.height() - tip::kMargin - height));
    // The arrow moves by as much as the bubble was pushed, but the other way. With that 118-wide
    // bubble and an anchor centred at x = 30, left is -29 and is clamped to 8. The shift of -37 is
    // within the limit of 48 (59 - 6 - 5) and puts the arrow at 8 + 59 - 37 = 30.
    const qreal shift = vertical ? left - clampedLeft : top - clampedTop;
    const qreal limit = std::max<qreal>(0, (vertical ? width : height) / 2 - tip::kRadius - tip::kArrowBase / 2);
    return { QRectF(clampedLeft, clampedTop, width, height), dir, std::clamp(shift, -limit, limit) };
}

TooltipBubble::TooltipBubble(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void TooltipBubble::setFill(const QColor &c)
{
    if (m_fill == c)
        return;
    m_fill = c;
    update();
    emit changed();
}

void TooltipBubble::setLineColour(const QColor &c)
{
    if (m_line == c)
        return;
    m_line = c;
    // m_line keeps the colour as it was set for the getter, while the border stores no colour at
    // all when it is transparent.
    m_border.lineColour = c.alpha() == 0 ? std::nullopt : std::optional(c);
    update();
    emit changed();
}

void TooltipBubble::setArrowDirection(int d)
{
    // Clamped so that any integer from QML becomes a real enumerator; 7 turns into 3, left.
    const auto dir = ArrowDirection(std::clamp(d, 0, 3));
    if (m_border.arrowDirection == dir)
        return;
    m_border.arrowDirection = dir;
    update();
    // Also notifies insetTop and insetLeft, which are computed from the direction.
    emit changed();
}

void TooltipBubble::setArrowOffset(qreal o)
{
    if (m_border.arrowOffset == o)
        return;
    m_border.arrowOffset = o;
    update();
    emit changed();
}

void TooltipBubble::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = m_border.outerPath(boundingRect());
    painter->fillPath(path, m_fill);
    if (m_border.hasLine()) {
        QPen pen(*m_border.lineColour, m_border.lineWidth);
        pen.setCosmetic(true);
        painter->strokePath(path, pen);
    }
}

namespace {
// Shared by all controllers, so moving from one tooltip to the next can skip the wait. Their
// clocks must therefore count from the same origin.
std::optional<qint64> s_lastHide;
}

TooltipController::TooltipController(QObject *parent)
    : TooltipController(uiClock(), parent)
{
}

TooltipController::TooltipController(Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(&clock)
    , m_timer(clock)
{
}

void TooltipController::forgetLastHide()
{
    s_lastHide.reset();
}

void TooltipController::setWait(int ms)
{
    if (m_wait == ms)
        return;
    m_wait = ms;
    emit waitChanged();
}

void TooltipController::setSide(int side)
{
    const auto s = VordaTipSide(std::clamp(side, 0, 3));
    if (m_side == s)
        return;
    m_side = s;
    emit sideChanged();
}

void TooltipController::setOnScreen(bool onScreen)
{
    if (m_onScreen == onScreen)
        return;
    m_onScreen = onScreen;
    if (!onScreen) {
        // Does not go through hide(), so no hide time is recorded and this disappearance earns the
        // next tooltip no quick show.
        m_timer.stop();
        if (m_shown) {
            m_shown = false;
            emit shownChanged();
        }
    }
    emit onScreenChanged();
}

void TooltipController::pointerEntered()
{
    // Drops a hide still pending from pressed(), so the bubble is not taken away under a resting
    // pointer.
    m_timer.stop();
    // After a hide at 1000 ms, entering at 1200 shows at once, while entering at 1300 is no longer
    // under 300 ms and waits.
    if (s_lastHide && m_clock->monotonicMs() - *s_lastHide < tip::kRecentHideMs) {
        show();
        return;
    }
    m_timer.start(m_wait, [this] {
        show();
    });
}

void TooltipController::pointerLeft()
{
    hide();
}

void TooltipController::pointerDown()
{
    hide();
}

void TooltipController::pressed()
{
    show();
    m_timer.start(tip::kPressShowMs, [this] {
        hide();
    });
}

void TooltipController::applicationLeft()
{
    hide();
}

void TooltipController::show()
{
    if (!m_onScreen || m_shown)
        return;
    m_shown = true;
    emit shownChanged();
}

void TooltipController::hide()
{
    // Comes before the shown check so that leaving during the wait cancels the pending show.
    m_timer.stop();
    if (!m_shown)
        return;
    // Stamped only when a bubble was really showing; merely brushing past a view does not speed up
    // the next tooltip.
    s_lastHide = m_clock->monotonicMs();
    m_shown = false;
    emit shownChanged();
}

QVariantMap TooltipController::place(const QRectF &anchor, const QSizeF &overlay, const QSizeF &textSize) const
{
    const TooltipPlacement p = placeTooltip(anchor, overlay, textSize, m_side);
    return {
        { QStringLiteral("x"), p.rect.x() },
        { QStringLiteral("y"), p.rect.y() },
        { QStringLiteral("width"), p.rect.width() },
        { QStringLiteral("height"), p.rect.height() },
        { QStringLiteral("arrowDirection"), int(p.arrowDirection) },
        { QStringLiteral("arrowOffset"), p.arrowOffset },
    };
}

} // namespace vorda
