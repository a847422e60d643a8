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
class UiHooks;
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
    [[nodiscard]] bool isOpen(const QString &route) const override;

private:
    Router &m_router;
};

// Asks the open route's guards again when the access changes, and runs the shell's
// sign-out, company switch and site pages over the session.
class SessionBridge final : public QObject
{
    Q_OBJECT

public:
    using RouterSource = std::function<Router *()>;
    SessionBridge(SessionService &session, UiHooks &hooks, RouterSource router, QObject *parent = nullptr);

private:
    void recheck();
    void switchCompany(const QString &placeId);

    SessionService &m_session;
    RouterSource m_router;
};

// The adapters the start-up hands the kit through its hooks, each once what it adapts
// is up; the shell reads the app's services themselves.
class StartBridges
{
public:
    StartBridges();
    ~StartBridges();

    // The registered hooks; before any of the others.
    void attach(UiHooks &hooks);
    void setWindow(QWindow &window, WindowAdapter &adapter);
    void setNavigator(Router &router);
    void setSession(SessionService &session, SessionBridge::RouterSource router);

private:
    QPointer<UiHooks> m_hooks;
    std::unique_ptr<SessionBridge> m_session;
    std::unique_ptr<AppWindowControls> m_window;
    std::unique_ptr<RouterNavigator> m_navigator;
};

} // namespace vorda
