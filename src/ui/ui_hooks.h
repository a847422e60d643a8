#pragma once

#include "app/theme_mode_service.h"
#include "app/update_service.h"
#include "platform/service_registry.h"
#include "shell_state.h"
#include "window_controls.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vorda {

// What the start-up hands the kit and the shell: the splash's edition, the app's
// published access, the window controls, the navigator, the update and theme-mode
// services (none while they are not registered), and the actions the views ask for
// as signals.
class UiHooks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int splashVariant READ splashVariant WRITE setSplashVariant NOTIFY splashVariantChanged)
    Q_PROPERTY(vorda::ShellAccess *access READ access CONSTANT)
    Q_PROPERTY(vorda::WindowControls *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(vorda::Navigator *navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged)
    Q_PROPERTY(vorda::UpdateService *updates READ updates NOTIFY updatesChanged)
    // The person menu's theme rows {mode, label, icon, checked}; none without the service.
    Q_PROPERTY(QVariantList themeModeRows READ themeModeRows NOTIFY themeModesChanged)

public:
    // No default argument: Qt 6.4 prefers a default constructor over create().
    explicit UiHooks(QObject *parent);

    // The registered hooks; a view built without a start-up (tests, the gallery)
    // registers fresh ones.
    static UiHooks &registered(ServiceRegistry &registry = ServiceRegistry::app());
    static UiHooks *create(QQmlEngine *qml, QJSEngine *js);

    // registry until the start-up sequence sets inspect (VordaMarkVariant positions).
    [[nodiscard]] int splashVariant() const
    {
        return m_splashVariant;
    }
    void setSplashVariant(int variant);
    [[nodiscard]] ShellAccess *access()
    {
        return &m_access;
    }
    [[nodiscard]] WindowControls *window() const
    {
        return m_window;
    }
    void setWindow(WindowControls *window);
    [[nodiscard]] Navigator *navigator() const
    {
        return m_navigator;
    }
    void setNavigator(Navigator *navigator);
    [[nodiscard]] UpdateService *updates() const
    {
        return m_updates;
    }
    void setUpdates(UpdateService *updates);
    [[nodiscard]] ThemeModeService *themeModes() const
    {
        return m_themeModes;
    }
    void setThemeModes(ThemeModeService *modes);
    [[nodiscard]] QVariantList themeModeRows() const;

    // Sign out, then the sign-in page: the app connects signOutRequested.
    Q_INVOKABLE void signOutToSignIn();
    Q_INVOKABLE void openSitePage(const QString &path);
    // Nothing when the place is the current one.
    Q_INVOKABLE void switchCompany(const QString &placeId);
    // The theme mode service's choice ("system", "light", "dark"); nothing without it.
    Q_INVOKABLE void chooseThemeMode(const QString &mode);
    // Runs a caption button's action ("minimise", "maximise", "restore", "close");
    // a failure writes "window <label>: <error>" and nothing more.
    Q_INVOKABLE void runWindowAction(const QString &label, const QString &action);
    // The system resize from the window's edges (Qt::Edges); failures are logged.
    Q_INVOKABLE void startResize(int edges);

signals:
    void splashVariantChanged();
    void windowChanged();
    void navigatorChanged();
    void updatesChanged();
    void themeModesChanged();
    void signOutRequested();
    void sitePageRequested(const QString &path);
    void switchCompanyRequested(const QString &placeId);

private:
    int m_splashVariant = 0;
    ShellAccess m_access;
    QPointer<WindowControls> m_window;
    QPointer<Navigator> m_navigator;
    QPointer<UpdateService> m_updates;
    QPointer<ThemeModeService> m_themeModes;
    QMetaObject::Connection m_themeModeWatch;
};

} // namespace vorda
