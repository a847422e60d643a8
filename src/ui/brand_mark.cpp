/*
 * Draws a hexagon outline with one of three glyphs inside, at any stage of being drawn. Two
 * progress values drive it: one cuts the outline by length, the other is split by markPhase into
 * staggered phases for the parts of the glyph, which Bézier curves then ease. The item keeps these
 * inputs in one struct; its setters change a copy and hand it to apply, which decides whether to
 * repaint.
 */
#include "brand_mark.h"

#include "theme_data.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

namespace vorda {

// Solves for the parameter t at which the curve's x equals the input, then returns y at that t.
// This needs x to rise with t, which holds while both control x values lie in 0..1. The result
// itself may pass 1, as with kOvershoot.
double CubicBezier::at(double x) const
{
    x = std::clamp(x, 0.0, 1.0);
    if (x == 0.0 || x == 1.0)
        return x;
    auto coord = [](double t, double a, double b) {
        const double u = 1 - t;
        return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
    };
    auto slope = [](double t, double a, double b) {
        const double u = 1 - t;
        return 3 * u * u * a + 6 * u * t * (b - a) + 3 * t * t * (1 - b);
    };
    // Newton from x itself, then bisection where the slope is too flat.
    double t = x;
    for (int i = 0; i < 8; ++i) {
        const double err = coord(t, m_x1, m_x2) - x;
        if (std::abs(err) < 1e-7)
            return coord(t, m_y1, m_y2);
        const double d = slope(t, m_x1, m_x2);
        if (std::abs(d) < 1e-6)
            break;
        t -= err / d;
    }
    // Also reached when eight Newton steps did not come close enough. It starts over from x with
    // the whole 0..1 bracket, so a stray Newton value of t has no effect.
    double lo = 0, hi = 1;
    t = x;
    for (int i = 0; i < 60; ++i) {
        const double v = coord(t, m_x1, m_x2);
        if (std::abs(v - x) < 1e-9)
            break;
        if (v < x)
            lo = t;
        else
            hi = t;
        t = (lo + hi) / 2;
    }
    return coord(t, m_y1, m_y2);
}

// With span 0.5 and step 0.25, a progress of 0.5 gives 1 for k = 0, 0.5 for k = 1 and 0 for k = 2.
// The span must not be 0.
double markPhase(double glyphProgress, int k, double span, double step)
{
    return std::clamp((glyphProgress - k * step) / span, 0.0, 1.0);
}

namespace {

// The part of a polyline from its start to p of its length.
QPainterPath partialPolyline(const std::vector<QPointF> &points, bool closed, double p)
{
    QPainterPath path;
    if (p <= 0 || points.empty())
        return path;
    std::vector<QPointF> pts = points;
    if (closed)
        pts.push_back(points.front());
    path.moveTo(pts.front());
    // The finished outline is closed rather than just ended at its first point, so that corner
    // gets a join instead of two line caps.
    if (p >= 1) {
        for (size_t i = 1; i < points.size(); ++i)
            path.lineTo(points[i]);
        if (closed)
            path.closeSubpath();
        return path;
    }
    double total = 0;
    for (size_t i = 1; i < pts.size(); ++i)
        total += QLineF(pts[i - 1], pts[i]).length();
    double left = total * p;
    // Whole segments use up the length first and the last one is cut: on six equal sides, p = 0.25
    // draws one side and half of the next.
    for (size_t i = 1; i < pts.size() && left > 0; ++i) {
        const QLineF seg(pts[i - 1], pts[i]);
        if (seg.length() <= left) {
            path.lineTo(pts[i]);
            left -= seg.length();
        } else {
            path.lineTo(seg.pointAt(left / seg.length()));
            left = 0;
        }
    }
    return path;
}

QPen roundPen(const QColor &colour, double width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Leaves neither pen nor brush set, so a caller that strokes afterwards has to set its pen again,
// as the line after the first dot does.
void dot(QPainter &p, QPointF centre, double radius, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::NoBrush);
}

} // namespace

void paintBrandMark(QPainter &painter, QSizeF canvas, const BrandMarkParams &m)
{
    const double s = std::min(canvas.width(), canvas.height()) / 100.0;
    if (s <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Pen widths and radii scale along with the coordinates: on a 50 x 80 canvas s is 0.5 and the
    // outline's width of 7 comes out as 3.5.
    painter.scale(s, s);
    painter.setBrush(Qt::NoBrush);

    static const std::vector<QPointF> hexagon { { 50, 14 }, { 81.18, 32 }, { 81.18, 68 }, { 50, 86 }, { 18.82, 68 }, { 18.82, 32 } };
    const QPainterPath outline = partialPolyline(hexagon, true, m.outlineProgress);
    if (!outline.isEmpty()) {
        painter.setPen(roundPen(m.mainColour, 7));
        painter.drawPath(outline);
    }

    const double g = m.glyphProgress;
    const int position = int(m.variant);
    if (position >= 2) {
        const QPointF from(36, 62), to(64, 38);
        const double a = kEaseInOut.at(markPhase(g, 0, 0.7, 0));
        if (a > 0) {
            dot(painter, from, 5, m.mainColour);
            painter.setPen(roundPen(m.mainColour, 6));
            painter.drawLine(from, from + (to - from) * a);
        }
        // The end dot starts at progress 0.7, just when the line is complete, and swells past
        // radius 7 before settling there.
        const double d = kOvershoot.at(markPhase(g, 1, 0.3, 0.7));
        if (d > 0)
            dot(painter, to, 7 * d, kBrandOrange);
    } else if (position == 1) {
        // The ring starts at the top and runs clockwise.
        const double ring = kEaseInOut.at(markPhase(g, 0, 0.75, 0));
        if (ring > 0) {
            const QRectF box(34, 34, 32, 32);
            painter.setPen(roundPen(kBrandOrange, 6));
            if (ring >= 1) {
                painter.drawEllipse(box);
            } else {
                QPainterPath arc;
                arc.arcMoveTo(box, 90);
                // Qt measures angles anticlockwise from three o'clock, so 90 is the top and a
                // clockwise sweep has to be negative.
                arc.arcTo(box, 90, -360 * ring);
                painter.drawPath(arc);
            }
        }
        const double dotScale = kOvershoot.at(markPhase(g, 1, 0.3, 0.7));
        if (dotScale > 0)
            dot(painter, QPointF(50, 50), 5 * dotScale, m.mainColour);
    } else {
        static constexpr std::array<double, 3> ys { 38, 50, 62 };
        for (int j = 0; j < 3; ++j) {
            double e = markPhase(g, j, 0.5, 0.25);
            if (e > 0 && e < 1)
                e = kEaseOut.at(e);
            if (e <= 0)
                continue;
            painter.setPen(roundPen(j == 0 ? kBrandOrange : m.mainColour, 6));
            painter.drawLine(QPointF(35, ys[size_t(j)]), QPointF(35 + 30 * e, ys[size_t(j)]));
        }
    }
    painter.restore();
}

BrandMarkPainter::BrandMarkPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void BrandMarkPainter::apply(const BrandMarkParams &next)
{
    // Repaints only when something that shows differs.
    if (next == m_params)
        return;
    m_params = next;
    update();
    emit changed();
}

void BrandMarkPainter::setVariant(int variant)
{
    // Out-of-range numbers land on the nearest variant: 7 becomes 2 and -1 becomes 0.
    BrandMarkParams next = m_params;
    next.variant = VordaMarkVariant(std::clamp(variant, 0, 2));
    apply(next);
}

void BrandMarkPainter::setOutlineProgress(qreal p)
{
    BrandMarkParams next = m_params;
    next.outlineProgress = p;
    apply(next);
}

void BrandMarkPainter::setGlyphProgress(qreal p)
{
    BrandMarkParams next = m_params;
    next.glyphProgress = p;
    apply(next);
}

void BrandMarkPainter::setMainColour(const QColor &colour)
{
    BrandMarkParams next = m_params;
    next.mainColour = colour;
    apply(next);
}

void BrandMarkPainter::paint(QPainter *painter)
{
    paintBrandMark(*painter, size(), m_params);
}

} // namespace vorda
