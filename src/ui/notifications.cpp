/*
 * Keeps the bell's list and turns it into rows for QML. Construction and each change of the access
 * lead through reload() to setItems(), which signals only when the list differs.
 */
#include "notifications.h"

#include "qml_singleton.h"
#include "ui_hooks.h"

namespace vorda {

NotificationsController::NotificationsController(ShellAccess *access, QObject *parent)
    : QObject(parent)
{
    // Without an access nothing triggers a reload after construction; a caller has to ask for it.
    if (access)
        connect(access, &ShellAccess::changed, this, &NotificationsController::reload);
    reload();
}

NotificationsController &NotificationsController::registered(ServiceRegistry &registry)
{
    // Captured so that the hooks come from the same registry the controller is registered in.
    return registry.findOrRegister<NotificationsController>([&registry] {
        return std::make_shared<NotificationsController>(UiHooks::registered(registry).access());
    });
}

NotificationsController *NotificationsController::create(QQmlEngine *, QJSEngine *js)
{
    return handToQml(registered(), js);
}

QVariantList NotificationsController::itemRows() const
{
    QVariantList rows;
    for (const NotificationItem &item : m_items)
        rows.append(QVariantMap { { QStringLiteral("route"), item.route }, { QStringLiteral("label"), item.shownLabel() } });
    return rows;
}

void NotificationsController::setItems(const QList<NotificationItem> &items)
{
    if (m_items == items)
        return;
    m_items = items;
    emit itemsChanged();
}

void NotificationsController::reload()
{
    // The list is refilled from the user's access; no source of items exists yet.
    setItems({});
}

} // namespace vorda
