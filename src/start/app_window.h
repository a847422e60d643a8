#pragma once

#include "clock.h"
#include "routes/route.h"
#include "service_registry.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <memory>
#include <vector>

class QQmlEngine;
class QQuickWindow;

namespace vorda {

class AppLifecycle;
class QtWindowAdapter;
class Router;
class RouterPageStack;
class StartBridges;
class Theme;
class Toast;

// The window of the application and everything the start-up hangs off it. main keeps
// it for the life of the process; the window is made first and given its content last.
class AppWindow : public QObject
{
    Q_OBJECT

public:
    AppWindow();
    ~AppWindow() override;

    [[nodiscard]] QQuickWindow &window() const
    {
        return *m_window;
    }
    [[nodiscard]] QtWindowAdapter &adapter() const
    {
        return *m_adapter;
    }
    [[nodiscard]] QQmlEngine &engine() const
    {
        return *m_engine;
    }
    [[nodiscard]] Theme &theme() const
    {
        return *m_theme;
    }
    [[nodiscard]] AppLifecycle &lifecycle() const
    {
        return *m_lifecycle;
    }
    // Null until the root view runs.
    [[nodiscard]] Router *router() const
    {
        return m_router.get();
    }
    // The root view, or the start-failed view; null before either.
    [[nodiscard]] QQuickItem *content() const
    {
        return m_content;
    }
    [[nodiscard]] bool isRootUp() const
    {
        return m_rootUp;
    }

    // Gives the window its root view, points the session's page stack at its router and
    // opens the initial route; the router's guards read the session through `session`.
    void runRootView(std::vector<FlatRoute> routes, RouteSessionSource session, ServiceRegistry &registry, bool dark, RouterPageStack &pages);
    // The plain view that tells why the start stopped, with a way to quit.
    void showStartFailed(const QString &error);
    // A floating message over the pages (none before the root view runs).
    void showToast(const QString &title, const QString &text, int durationMs);
    [[nodiscard]] Toast &toast() const
    {
        return *m_toast;
    }
    // Resumes once the root view runs and its next frame is out (or a short while
    // later when nothing draws).
    QCoro::Task<> afterRootFrame(Clock &clock);

    StartBridges &bridges() const
    {
        return *m_bridges;
    }
    // Keeps a helper of the services for as long as the window lives.
    template<typename T> T *keep(std::shared_ptr<T> helper)
    {
        m_kept.push_back(helper);
        return helper.get();
    }

signals:
    void rootUp();
    // The views asked to quit (the application quits on it).
    void quitRequested();

private:
    QQuickItem *load(const QUrl &url, const QVariantMap &properties);

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QtWindowAdapter> m_adapter;
    Theme *m_theme = nullptr;
    std::unique_ptr<AppLifecycle> m_lifecycle;
    std::unique_ptr<Router> m_router;
    std::unique_ptr<StartBridges> m_bridges;
    std::unique_ptr<Toast> m_toast;
    std::vector<std::shared_ptr<void>> m_kept;
    QPointer<QQuickItem> m_content;
    bool m_rootUp = false;
};

} // namespace vorda
