/*
 * Connects the UI kit's hooks to the window, the router and the services. State is copied from a
 * service into its mirror at construction and again on its change signals; requests go back
 * through the mirror's own signals. StartBridges owns the bridge objects and hands the hooks plain
 * pointers to them, so it also has to withdraw those pointers when it goes.
 */
#include "ui_bridges.h"

#include "app/theme_mode_service.h"
#include "app/update_service.h"
#include "enum_text.h"
#include "routes/router.h"
#include "ui/ui_hooks.h"
#include "window/window_adapter.h"

#include <QWindow>

namespace vorda {

AppWindowControls::AppWindowControls(QWindow &window, WindowAdapter &adapter, QObject *parent)
    : WindowControls(parent)
    , m_window(&window)
    , m_adapter(adapter)
{
    // One signal covers both maximised and fullScreen, which read the window afresh on each call.
    connect(&window, &QWindow::windowStateChanged, this, &WindowControls::stateChanged);
}

bool AppWindowControls::maximised() const
{
    // windowStates is a set of flags, so a window minimised from maximised can still count as
    // maximised here.
    return m_window && (m_window->windowStates() & Qt::WindowMaximized);
}

bool AppWindowControls::fullScreen() const
{
    return m_window && (m_window->windowStates() & Qt::WindowFullScreen);
}

void AppWindowControls::startMove()
{
    m_adapter.startSystemMove();
}

void AppWindowControls::minimise()
{
    if (m_window)
        m_window->showMinimized();
}

void AppWindowControls::maximise()
{
    m_adapter.maximize();
}

void AppWindowControls::restore()
{
    if (m_window)
        m_window->showNormal();
}

void AppWindowControls::close()
{
    if (m_window)
        m_window->close();
}

void AppWindowControls::startResize(int edges)
{
    m_adapter.startSystemResize(edges);
}

RouterNavigator::RouterNavigator(Router &router, QObject *parent)
    : Navigator(parent)
    , m_router(router)
{
}

void RouterNavigator::replaceAll(const QString &route)
{
    m_router.replaceAll(route);
}

void RouterNavigator::push(const QString &route)
{
    m_router.push(route);
}

UpdateStateMirror::UpdateStateMirror(UpdateService &updates, QObject *parent)
    : UpdateState(parent)
    , m_updates(updates)
{
    // The four signals share one slot that copies the whole state; a field added to copy needs its
    // change signal in this list too.
    for (auto signal :
        { &UpdateService::readyChanged, &UpdateService::availableVersionChanged, &UpdateService::applyingChanged, &UpdateService::messageChanged })
        connect(&updates, signal, this, &UpdateStateMirror::copy);
    connect(this, &UpdateState::applyRequested, &updates, &UpdateService::installAndRestart);
    // The signals tell of later changes only; this takes what the service already holds.
    copy();
}

void UpdateStateMirror::copy()
{
    setReady(m_updates.isReady());
    // No version, like no message below, becomes an empty text in the mirror.
    setVersion(m_updates.availableVersion().value_or(QString()));
    setApplying(m_updates.isApplying());
    setMessage(m_updates.message().value_or(QString()));
}

ThemeModesMirror::ThemeModesMirror(ThemeModeService &service, QObject *parent)
    : ThemeModes(parent)
    , m_service(service)
{
    connect(&service, &ThemeModeService::themeModeChanged, this, &ThemeModesMirror::copy);
    // The service is the context object, so the connection ends with it and the captured reference
    // is not used afterwards. A text that names no mode is dropped; a new valid one comes back to
    // the mirror through themeModeChanged.
    connect(this, &ThemeModes::modeRequested, &service, [&service](const QString &mode) {
        if (const auto chosen = enumFromMember<ThemeModeService::ThemeMode>(mode))
            service.chooseThemeMode(*chosen);
    });
    copy();
}

void ThemeModesMirror::copy()
{
    setMode(enumMember(m_service.themeMode()));
}

StartBridges::StartBridges() = default;

StartBridges::~StartBridges()
{
    // The kit holds these weakly; tell it they are gone before they go.
    UiHooks *hooks = UiHooks::instance();
    // Cleared only while the hook still points at this object's own bridge, so that one set later
    // by another owner stays. The same holds for the three below.
    if (m_window && hooks->window() == m_window.get())
        hooks->setWindow(nullptr);
    if (m_themeModes && hooks->themeModes() == m_themeModes.get())
        hooks->setThemeModes(nullptr);
    if (m_updates && hooks->updates() == m_updates.get())
        hooks->setUpdates(nullptr);
    if (m_navigator && hooks->navigator() == m_navigator.get())
        hooks->setNavigator(nullptr);
}

void StartBridges::setWindow(QWindow &window, WindowAdapter &adapter)
{
    m_window = std::make_unique<AppWindowControls>(window, adapter);
    UiHooks::instance()->setWindow(m_window.get());
}

void StartBridges::setThemeModes(ThemeModeService &service)
{
    m_themeModes = std::make_unique<ThemeModesMirror>(service);
    UiHooks::instance()->setThemeModes(m_themeModes.get());
}

void StartBridges::setUpdates(UpdateService &updates)
{
    m_updates = std::make_unique<UpdateStateMirror>(updates);
    UiHooks::instance()->setUpdates(m_updates.get());
}

void StartBridges::setNavigator(Router &router)
{
    m_navigator = std::make_unique<RouterNavigator>(router);
    UiHooks::instance()->setNavigator(m_navigator.get());
}

} // namespace vorda
