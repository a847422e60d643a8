#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vorda {

class ShellAccess;

// What waits on the user, for the bell. Reloaded whenever the access changes;
// nothing in this edition adds items, so a reload empties the list. Items are
// maps with at least "route" (and "label" for their row).
class NotificationsController : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Notifications)
    QML_SINGLETON
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)

public:
    // No default argument: Qt 6.4 prefers a default constructor over create().
    explicit NotificationsController(ShellAccess *access, QObject *parent = nullptr);

    // The process's controller, made at its first use, following UiHooks' access.
    static NotificationsController *instance();
    static NotificationsController *create(QQmlEngine *qml, QJSEngine *js);

    [[nodiscard]] QVariantList items() const
    {
        return m_items;
    }
    [[nodiscard]] int count() const
    {
        return int(m_items.size());
    }
    void setItems(const QVariantList &items);
    Q_INVOKABLE void reload();

signals:
    void itemsChanged();

private:
    QVariantList m_items;
};

} // namespace vorda
