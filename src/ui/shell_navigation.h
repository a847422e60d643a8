#pragma once

#include "shell_state.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// The navigation of one page's shell: the entries the user may see, what opening an
// entry or a notification does, and the turn-away from a page whose entry the user
// may not see (after the current frame, to the first visible entry, whenever the
// route or the access changes).
class ShellNavigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString route READ route WRITE setRoute NOTIFY routeChanged)
    Q_PROPERTY(vorda::ShellAccess *access READ access WRITE setAccess NOTIFY accessChanged)
    Q_PROPERTY(vorda::Navigator *navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged)
    // Rows of {label, icon, route}: the upper group, then the lower one.
    Q_PROPERTY(QVariantList topItems READ topItems NOTIFY itemsChanged)
    Q_PROPERTY(QVariantList bottomItems READ bottomItems NOTIFY itemsChanged)

public:
    explicit ShellNavigation(QObject *parent = nullptr);

    [[nodiscard]] QString route() const
    {
        return m_route;
    }
    void setRoute(const QString &route);
    [[nodiscard]] ShellAccess *access() const
    {
        return m_access;
    }
    void setAccess(ShellAccess *access);
    [[nodiscard]] Navigator *navigator() const
    {
        return m_navigator;
    }
    void setNavigator(Navigator *navigator);
    [[nodiscard]] QVariantList topItems() const
    {
        return rows(false);
    }
    [[nodiscard]] QVariantList bottomItems() const
    {
        return rows(true);
    }

    // The sidebar's and the drawer's entries: the stack is replaced by the entry's
    // route; nothing when that is the open page. `route` only marks an entry: on a page
    // below the marked one ("/inspections/inspection"), the entry opens its list.
    Q_INVOKABLE void openEntry(const QString &route);
    // A notification's row: its route opens on top of the stack; nothing without a
    // route or when that is the open page.
    Q_INVOKABLE void openNotification(const QString &route);

signals:
    void routeChanged();
    void accessChanged();
    void navigatorChanged();
    void itemsChanged();

private:
    [[nodiscard]] bool hasPermission(const QString &key) const;
    [[nodiscard]] QVariantList rows(bool bottom) const;
    void accessMoved();
    void scheduleRedirect();
    void redirect();

    QString m_route;
    QPointer<ShellAccess> m_access;
    QPointer<Navigator> m_navigator;
    QMetaObject::Connection m_accessWatch;
    bool m_redirectPending = false;
};

} // namespace vorda
