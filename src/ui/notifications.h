#pragma once

#include "platform/service_registry.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace vorda {

class ShellAccess;

// One thing that waits on the user: the route that opens it, and its row's text.
struct NotificationItem {
    QString route;
    std::optional<QString> label;

    // The row's text: the label, or the route where there is none.
    [[nodiscard]] QString shownLabel() const
    {
        return label.value_or(route);
    }
    bool operator==(const NotificationItem &) const = default;
};

// What waits on the user, for the bell. Reloaded whenever the access changes;
// nothing in this edition adds items, so a reload empties the list.
class NotificationsController : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Notifications)
    QML_SINGLETON
    // Rows of {route, label}.
    Q_PROPERTY(QVariantList items READ itemRows NOTIFY itemsChanged)
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)

public:
    // No default argument: Qt 6.4 prefers a default constructor over create().
    explicit NotificationsController(ShellAccess *access, QObject *parent = nullptr);

    // The registered controller; the first bell built without a start-up registers
    // one over the registered hooks' access.
    static NotificationsController &registered(ServiceRegistry &registry = ServiceRegistry::app());
    static NotificationsController *create(QQmlEngine *qml, QJSEngine *js);

    [[nodiscard]] const QList<NotificationItem> &items() const
    {
        return m_items;
    }
    [[nodiscard]] QVariantList itemRows() const;
    [[nodiscard]] int count() const
    {
        return int(m_items.size());
    }
    void setItems(const QList<NotificationItem> &items);
    Q_INVOKABLE void reload();

signals:
    void itemsChanged();

private:
    QList<NotificationItem> m_items;
};

} // namespace vorda
