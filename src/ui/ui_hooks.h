#pragma once

#include "shell_state.h"
#include "window_controls.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vorda {

// What the app layer hands the kit and the shell at start: the splash's edition,
// the access, the window controls, the navigator, the update and theme-mode
// states (none while their services are not registered), and the actions the
// views ask for as signals. The kit never looks up the app's services itself.
class UiHooks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int splashVariant READ splashVariant WRITE setSplashVariant NOTIFY splashVariantChanged)
    Q_PROPERTY(vorda::ShellAccess *access READ access CONSTANT)
    Q_PROPERTY(vorda::WindowControls *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(vorda::Navigator *navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged)
    Q_PROPERTY(vorda::UpdateState *updates READ updates WRITE setUpdates NOTIFY updatesChanged)
    Q_PROPERTY(vorda::ThemeModes *themeModes READ themeModes WRITE setThemeModes NOTIFY themeModesChanged)

public:
    // No default argument: Qt 6.4 prefers a default constructor over create().
    explicit UiHooks(QObject *parent);

    static UiHooks *instance();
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
    [[nodiscard]] UpdateState *updates() const
    {
        return m_updates;
    }
    void setUpdates(UpdateState *updates);
    [[nodiscard]] ThemeModes *themeModes() const
    {
        return m_themeModes;
    }
    void setThemeModes(ThemeModes *modes);

    // Sign out, then the sign-in page: the app connects signOutRequested.
    Q_INVOKABLE void signOutToSignIn();
    Q_INVOKABLE void openSitePage(const QString &path);
    // Nothing when the place is the current one.
    Q_INVOKABLE void switchCompany(const QString &placeId);
    // Runs a window action ("minimise", "maximise", "restore", "close",
    // "startMove"); a failure writes "window <label>: <error>" and nothing more.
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
    QPointer<UpdateState> m_updates;
    QPointer<ThemeModes> m_themeModes;
};

} // namespace vorda
