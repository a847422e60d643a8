/*
 * Places the visible children in a column or in wrapping lines and reports the height they need as
 * implicitHeight. Changes to the mode, the width or the children only call polish(), so several of
 * them within one frame cost a single arrange().
 */
#include "row_actions_layout.h"

#include <algorithm>
#include <vector>

namespace vorda {

namespace {

constexpr qreal besideGap = 8;
constexpr qreal lineGap = 10;
constexpr qreal betweenLines = 8;

} // namespace

RowActionsLayout::RowActionsLayout(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void RowActionsLayout::setBeside(bool beside)
{
    if (m_beside == beside)
        return;
    m_beside = beside;
    emit besideChanged();
    polish();
}

void RowActionsLayout::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemChildAddedChange && data.item) {
        // What an action's size or visibility does to the others shows at the next frame.
        QQuickItem *child = data.item;
        connect(child, &QQuickItem::widthChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::heightChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange && data.item) {
        // A child that moved elsewhere must no longer trigger a layout here.
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void RowActionsLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height is left out because arrange() does not read it; its own implicitHeight may change it,
    // which would only repeat the same layout.
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void RowActionsLayout::updatePolish()
{
    arrange();
}

void RowActionsLayout::arrange()
{
    std::vector<QQuickItem *> shown;
    for (QQuickItem *child : childItems()) {
        if (child->isVisible())
            shown.push_back(child);
    }
    if (m_shownCount != int(shown.size())) {
        m_shownCount = int(shown.size());
        emit shownCountChanged();
    }
    qreal height = 0;
    if (m_beside) {
        for (QQuickItem *item : shown) {
            if (height > 0)
                height += besideGap;
            // In a layout 200 wide, an action of 60 starts at x = 140.
            item->setPosition(QPointF(width() - item->width(), height));
            height += item->height();
        }
    } else {
        size_t first = 0;
        while (first < shown.size()) {
            // The line: as many as fit, one at least.
            size_t end = first + 1;
            qreal used = shown[first]->width();
            // At width 200, actions of 90, 90 and 50 break after the second: 90 + 10 + 90 = 190
            // fits, 190 + 10 + 50 = 250 does not. The first is taken untested, so one that is too
            // wide gets its own line and the outer loop still advances.
            while (end < shown.size() && used + lineGap + shown[end]->width() <= width()) {
                used += lineGap + shown[end]->width();
                ++end;
            }
            qreal lineHeight = 0;
            for (size_t i = first; i < end; ++i)
                lineHeight = std::max(lineHeight, shown[i]->height());
            if (height > 0)
                height += betweenLines;
            qreal x = 0;
            for (size_t i = first; i < end; ++i) {
                shown[i]->setPosition(QPointF(x, height + (lineHeight - shown[i]->height()) / 2));
                x += shown[i]->width() + lineGap;
            }
            height += lineHeight;
            first = end;
        }
    }
    setImplicitHeight(height);
}

} // namespace vorda
