/*
 * Turns a saved window placement into a rectangle that fits the displays at hand, and reads and
 * writes that placement as JSON. parsePlacement checks the stored text, and its result goes to
 * fitPlacement, which picks a display, sizes the window with fitSize and pushes it inside with
 * clampInto. toLogical then converts the physical rectangle for a window that is placed in logical
 * pixels. The functions keep no state, so the same arguments give the same result.
 */
#include "window_placement.h"

#include "ordered_json.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace vorda {

namespace {

constexpr double minWidth = 360;
constexpr double minHeight = 640;
constexpr double firstWidth = 1440;
constexpr double firstHeight = 900;

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int roundToInt(double v)
{
    return int(std::lround(v));
}

// Scales a logical size to physical pixels and caps it at the display, but the minimum wins over
// the cap. At scale 1.5 on 1920 × 1080, 1440 × 900 becomes 2160 × 1350 and is cut to 1920 × 1080.
// At scale 1 on 800 × 600 the height stays 640, taller than the display.
QSize fitSize(double w, double h, const DisplayArea &d)
{
    const double s = d.scale;
    return QSize(roundToInt(std::max(minWidth * s, std::min(w * s, double(d.rect.width())))),
        roundToInt(std::max(minHeight * s, std::min(h * s, double(d.rect.height())))));
}

// A size larger than the display gives a point left of or above it: height 640 on a display 600
// high gives y -20. The callers pass the result through clampInto, which brings it back to 0.
QPoint centreOn(QSize size, const DisplayArea &d)
{
    const QRect &r = d.rect;
    return QPoint(roundToInt(r.x() + (r.width() - size.width()) / 2.0), roundToInt(r.y() + (r.height() - size.height()) / 2.0));
}

QRect clampInto(QRect rect, const DisplayArea &d)
{
    const QRect &r = d.rect;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. A rectangle wider than the display is thus pinned to its left edge. For a display
    // at x 1920, 1920 wide, and a window 1440 wide, x may run from 1920 to 2400.
    const double left = std::clamp<double>(rect.x(), r.x(), std::max<double>(r.x(), double(r.x()) + r.width() - rect.width()));
    const double top = std::clamp<double>(rect.y(), r.y(), std::max<double>(r.y(), double(r.y()) + r.height() - rect.height()));
    return QRect(QPoint(roundToInt(left), roundToInt(top)), rect.size());
}

double overlapArea(const QRectF &a, const QRectF &b)
{
    const double w = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const double h = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    // Both sides must be positive: two rectangles apart in both directions would otherwise give a
    // positive product of two negatives. Touching edges count as no overlap.
    return w > 0 && h > 0 ? w * h : 0;
}

// The half pixel moves c to the middle of its pixel, so a small rounding error cannot drop it into
// the neighbour. With r 1.5, 3 becomes 2.333, which scales back to 3.5 and truncates to 3.
double convert(double c, double r)
{
    return c >= 0 ? (c + 0.5) / r : (c - 0.5) / r;
}

} // namespace

QString WindowPlacement::toJson() const
{
    return OrderedJson(OrderedJsonObject {
                           { "v", 1 },
                           { "x", x },
                           { "y", y },
                           { "w", OrderedJson::real(w) },
                           { "h", OrderedJson::real(h) },
                           { "max", max },
                       })
        .toJson();
}

QString WindowPlacement::toString() const
{
    return QStringLiteral("WindowPlacement(%1,%2 %3x%4 max=%5)")
        .arg(x)
        .arg(y)
        .arg(jsonReal(w), jsonReal(h), max ? QStringLiteral("true") : QStringLiteral("false"));
}

std::optional<WindowPlacement> parsePlacement(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const QJsonValue v = o.value(QLatin1String("v")), x = o.value(QLatin1String("x")), y = o.value(QLatin1String("y")), w = o.value(QLatin1String("w")),
                     h = o.value(QLatin1String("h")), max = o.value(QLatin1String("max"));
    if (!v.isDouble() || v.toDouble() != 1 || !x.isDouble() || !y.isDouble() || !w.isDouble() || !h.isDouble() || !max.isBool())
        return std::nullopt;
    for (const QJsonValue &n : { x, y, w, h }) {
        // Whole numbers beyond this cannot be a window position and do not fit qint64.
        if (!std::isfinite(n.toDouble()) || std::abs(n.toDouble()) > 1e15)
            return std::nullopt;
    }
    // The fraction of x and y is cut towards zero, so -10.7 becomes -10. A zero or negative w or h
    // passes here; fitPlacement raises it to the minimum size.
    return WindowPlacement { qint64(std::trunc(x.toDouble())), qint64(std::trunc(y.toDouble())), w.toDouble(), h.toDouble(), max.toBool() };
}

PlacementFit fitPlacement(std::optional<QPointF> pointer, const QList<DisplayArea> &displays, const std::optional<WindowPlacement> &saved, double r)
{
    // With no display known there is nothing to clamp against: a saved position is taken as it is,
    // and r stands in for the display's scale.
    if (displays.isEmpty()) {
        if (!saved)
            return PlacementFit { QRect(0, 0, roundToInt(firstWidth * r), roundToInt(firstHeight * r)), r, false };
        return PlacementFit { QRect(int(saved->x), int(saved->y), roundToInt(std::max(saved->w, minWidth) * r), roundToInt(std::max(saved->h, minHeight) * r)),
            r, saved->max };
    }

    if (!saved) {
        // The first display serves when there is no pointer or it lies on none of them.
        const DisplayArea *chosen = &displays.first();
        if (pointer) {
            for (const DisplayArea &d : displays) {
                const QRect &a = d.rect;
                // The right and bottom edges are exclusive, so a pointer at x 1920 belongs to the
                // display that starts there and not to the one that ends there.
                if (a.x() <= pointer->x() && pointer->x() < double(a.x()) + a.width() && a.y() <= pointer->y() && pointer->y() < double(a.y()) + a.height()) {
                    chosen = &d;
                    break;
                }
            }
        }
        const QSize size = fitSize(firstWidth, firstHeight, *chosen);
        return PlacementFit { clampInto(QRect(centreOn(size, *chosen), size), *chosen), chosen->scale, false };
    }

    const DisplayArea *winner = nullptr;
    // Starting at 0 with a strict comparison means a display without real overlap cannot win, and
    // on a tie the earlier display stays.
    double best = 0;
    for (const DisplayArea &d : displays) {
        // The saved size is logical, so its physical extent depends on the display tested: a width
        // of 1000 covers 1500 pixels at scale 1.5.
        const QRectF placed(double(saved->x), double(saved->y), saved->w * d.scale, saved->h * d.scale);
        const double area = overlapArea(QRectF(d.rect), placed);
        if (area > best) {
            best = area;
            winner = &d;
        }
    }
    if (winner) {
        const QSize size = fitSize(saved->w, saved->h, *winner);
        return PlacementFit { clampInto(QRect(QPoint(int(saved->x), int(saved->y)), size), *winner), winner->scale, saved->max };
    }

    const double cx = double(saved->x) + saved->w / 2, cy = double(saved->y) + saved->h / 2;
    const DisplayArea *nearest = &displays.first();
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const DisplayArea &d : displays) {
        const double dx = d.rect.x() + d.rect.width() / 2.0 - cx, dy = d.rect.y() + d.rect.height() / 2.0 - cy;
        // The squared distance orders the displays just as the distance would, so no root is
        // needed.
        const double distance = dx * dx + dy * dy;
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &d;
        }
    }
    const QSize size = fitSize(saved->w, saved->h, *nearest);
    // The saved position overlaps no display, so it is dropped and the window is centred; its size
    // and maximised state are kept.
    return PlacementFit { clampInto(QRect(centreOn(size, *nearest), size), *nearest), nearest->scale, saved->max };
}

QRectF toLogical(const QRect &physical, double r)
{
    const double left = convert(physical.x(), r), top = convert(physical.y(), r);
    return QRectF(left, top, convert(physical.width(), r), convert(physical.height(), r));
}

} // namespace vorda
