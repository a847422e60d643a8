#pragma once

#include "ui/shell_state.h"
#include "ui/window_controls.h"

#include <QPointer>
#include <functional>
#include <memory>

class QWindow;

namespace vorda {

class Router;
class SessionService;
class ThemeModeService;
class UpdateService;
class WindowAdapter;

// The title bar's caption buttons over the main window.
class AppWindowControls final : public WindowControls
{
    Q_OBJECT

public:
    AppWindowControls(QWindow &window, WindowAdapter &adapter, QObject *parent = nullptr);

    [[nodiscard]] bool maximised() const override;
    [[nodiscard]] bool fullScreen() const override;
    void startMove() override;
    void minimise() override;
    void maximise() override;
    void restore() override;
    void close() override;
    void startResize(int edges) override;

private:
    QPointer<QWindow> m_window;
    WindowAdapter &m_adapter;
};

// The shell's navigation over the router.
class RouterNavigator final : public Navigator
{
    Q_OBJECT

public:
    explicit RouterNavigator(Router &router, QObject *parent = nullptr);
    void replaceAll(const QString &route) override;
    void push(const QString &route) override;

private:
    Router &m_router;
};

// The update strip's state, kept equal to the update service's; its "Install and
// restart" runs the service's apply.
class UpdateStateMirror final : public UpdateState
{
    Q_OBJECT

public:
    explicit UpdateStateMirror(UpdateService &updates, QObject *parent = nullptr);

private:
    void copy();
    UpdateService &m_updates;
};

// The person menu's theme choice, kept equal to the theme mode service's.
class ThemeModesMirror final : public ThemeModes
{
    Q_OBJECT

public:
    explicit ThemeModesMirror(ThemeModeService &service, QObject *parent = nullptr);

private:
    void copy();
    ThemeModeService &m_service;
};

// Copies the session's access into the shell's whenever it changes, asks the open
// route's guards again when the user or the access changes, and runs the shell's
// sign-out, company switch and site pages.
class SessionBridge final : public QObject
{
    Q_OBJECT

public:
    using RouterSource = std::function<Router *()>;
    SessionBridge(SessionService &session, RouterSource router, QObject *parent = nullptr);

private:
    void copyAccess();
    void recheck();
    void switchCompany(const QString &placeId);

    SessionService &m_session;
    RouterSource m_router;
};

// The shell's access record for an access profile.
[[nodiscard]] ShellAccess::Record shellRecordOf(const class AccessContext &access);

// What the start-up hands the kit through UiHooks; each is made when its service is up.
class StartBridges
{
public:
    StartBridges();
    ~StartBridges();

    void setWindow(QWindow &window, WindowAdapter &adapter);
    void setThemeModes(ThemeModeService &service);
    void setUpdates(UpdateService &updates);
    void setNavigator(Router &router);
    void setSession(SessionService &session, SessionBridge::RouterSource router);

private:
    std::unique_ptr<SessionBridge> m_session;
    std::unique_ptr<AppWindowControls> m_window;
    std::unique_ptr<ThemeModesMirror> m_themeModes;
    std::unique_ptr<UpdateStateMirror> m_updates;
    std::unique_ptr<RouterNavigator> m_navigator;
};

} // namespace vorda
