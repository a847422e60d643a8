#pragma once

#include "clock.h"
#include "preference_store.h"
#include "routes/route.h"
#include "service_registry.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QQmlEngine;

class QQuickWindow;

namespace vorda {

class AppLifecycle;
class HttpClient;
class LinkReceiver;
class QtWindowAdapter;
class Router;
class RouterPageStack;
class SecretStore;
class SessionService;
class SystemColorScheme;
class Theme;
class Toast;
class UpdateFramework;
class StartBridges;

// What the process hands the start-up. main passes the real ones; tests pass their own
// store, clock and folder. The services go to the app-wide registry, where the pages
// look them up.
struct StartSetup {
    // Required: theme mode, window placement and the refused writes live here.
    PreferenceStore *preferences = nullptr;
    // Null: the system clock.
    Clock *clock = nullptr;
    // The links of the one running instance; null: no links arrive.
    LinkReceiver *links = nullptr;
    // The desktop update framework; null: desktop updates stay off.
    std::shared_ptr<UpdateFramework> updates;
    // The application-support folder; empty: the platform's one.
    QString supportFolder;
    // Beneath every backend request; null: the repository makes its own.
    HttpClient *http = nullptr;
    // Where the backend session is kept; null: in memory only.
    SecretStore *secrets = nullptr;
    // The system's colour scheme, followed in "system" mode; null: the platform's one,
    // read and kept for as long as the window lives.
    SystemColorScheme *colorScheme = nullptr;
    // Told after each step of the sequence (1 to 17), for tests that watch the order.
    std::function<void(int step)> stepDone;
};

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
    // opens the initial route.
    void runRootView(std::vector<FlatRoute> routes, ServiceRegistry &registry, bool dark, RouterPageStack &pages);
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

// The registered SessionService, or null before it is.
[[nodiscard]] SessionService *findSession(ServiceRegistry &registry = ServiceRegistry::app());
// Whether the session has a current user (false without a session).
[[nodiscard]] bool isSignedIn(const SessionService *session);

// The start-up sequence: the window is made and placed, the app-wide services are
// started and registered one after another, and the root view runs. True when the
// root view runs; false when a step failed (the local data could not be opened, a
// service did not start), in which case it is logged as "start failed: <error>" and
// the window tells why and offers to quit.
QCoro::Task<bool> startApp(AppWindow &app, StartSetup setup);

// The end of the process, in this order: the window and its pages, then the services
// they show, then the local data, while the application still runs the databases'
// worker threads (after it, their close would wait for ever).
void stopApp(std::unique_ptr<AppWindow> app, ServiceRegistry &registry = ServiceRegistry::app());

} // namespace vorda
