#pragma once

#include "app_window.h"
#include "clock.h"
#include "preference_store.h"
#include "service_registry.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>

namespace vorda {

class HttpClient;
class LinkReceiver;
class SecretStore;
class SessionService;
class SystemColorScheme;
class UpdateFramework;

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
