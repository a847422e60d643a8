/*
 * Paints three weights as one bar. Every setter goes through set(), which stores a value only if
 * it differs, emits the shared changed signal and asks for a repaint; paint() then works the
 * widths out afresh from the stored weights.
 */
#include "space_bar.h"

#include <QPainter>
#include <QPainterPath>

namespace vorda {

SpaceBar::SpaceBar(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitHeight(10);
}

template<typename T> void SpaceBar::set(T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    emit changed();
    update();
}

void SpaceBar::setNow(qreal weight)
{
    set(m_now, weight);
}

void SpaceBar::setComes(qreal weight)
{
    set(m_comes, weight);
}

void SpaceBar::setFree(qreal weight)
{
    set(m_free, weight);
}

void SpaceBar::setNowColour(const QColor &colour)
{
    set(m_nowColour, colour);
}

void SpaceBar::setComesColour(const QColor &colour)
{
    set(m_comesColour, colour);
}

void SpaceBar::setFreeColour(const QColor &colour)
{
    set(m_freeColour, colour);
}

void SpaceBar::setRadius(qreal radius)
{
    set(m_radius, radius);
}

void SpaceBar::paint(QPainter *painter)
{
    const QRectF bar(0, 0, width(), height());
    const qreal now = std::max<qreal>(0, m_now);
    const qreal comes = std::max<qreal>(0, m_comes);
    const qreal free = std::max<qreal>(0, m_free);
    const qreal total = now + comes + free;
    // Negative weights already count as 0, so a total of 0 means no weight is left to share the
    // width; returning here also keeps paintTo() from dividing by it.
    if (bar.isEmpty() || total <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(bar, m_radius, m_radius);
    painter->setClipPath(clip);
    painter->setPen(Qt::NoPen);
    // Each segment is painted from the left edge to its own end, the later ones first, so
    // that neighbours meet without a seam.
    const auto paintTo = [&](qreal end, const QColor &colour) {
        // Weights 1, 1 and 2 in a bar 200 wide: free fills 0 to 200, comes covers 0 to 100, now
        // covers 0 to 50, which leaves 50, 50 and 100 visible.
        painter->fillRect(QRectF(0, 0, bar.width() * end / total, bar.height()), colour);
    };
    if (free > 0)
        paintTo(total, m_freeColour);
    if (comes > 0)
        paintTo(now + comes, m_comesColour);
    if (now > 0)
        paintTo(now, m_nowColour);
}

} // namespace vorda
