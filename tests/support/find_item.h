#pragma once

#include <QQuickItem>
#include <QString>

namespace vorda::testing {

namespace detail {

inline QQuickItem *findByName(QQuickItem *item, const QString &key, bool shownOnly)
{
    if (!item || (shownOnly && !item->isVisible()))
        return nullptr;
    if (item->objectName() == key)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findByName(child, key, shownOnly))
            return found;
    }
    return nullptr;
}

} // namespace detail

// The first item of this objectName, depth first from item (itself included), shown or not.
inline QQuickItem *findItem(QQuickItem *item, const QString &key)
{
    return detail::findByName(item, key, false);
}

// The first shown one: a hidden item is passed over with all inside it (they are hidden too).
inline QQuickItem *findShownItem(QQuickItem *item, const QString &key)
{
    return detail::findByName(item, key, true);
}

} // namespace vorda::testing
