#include "notifications.h"

#include "ui_hooks.h"

#include <QJSEngine>

namespace vorda {

NotificationsController::NotificationsController(ShellAccess *access, QObject *parent)
    : QObject(parent)
{
    if (access)
        connect(access, &ShellAccess::changed, this, &NotificationsController::reload);
    reload();
}

NotificationsController *NotificationsController::instance()
{
    static NotificationsController controller(UiHooks::instance()->access());
    return &controller;
}

NotificationsController *NotificationsController::create(QQmlEngine *, QJSEngine *js)
{
    js->setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void NotificationsController::setItems(const QVariantList &items)
{
    m_items = items;
    emit itemsChanged();
}

void NotificationsController::reload()
{
    // The list is refilled from the user's access; no source of items exists yet.
    setItems({});
}

} // namespace vorda
