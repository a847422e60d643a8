#include "ui_bridges.h"

#include "app/access_context.h"
#include "app/env.h"
#include "app/route_table.h"
#include "app/session_service.h"
#include "app/theme_mode_service.h"
#include "app/update_service.h"
#include "detach.h"
#include "enum_text.h"
#include "routes/router.h"
#include "ui/ui_hooks.h"
#include "vorda_log.h"
#include "window/window_adapter.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWindow>

namespace vorda {

AppWindowControls::AppWindowControls(QWindow &window, WindowAdapter &adapter, QObject *parent)
    : WindowControls(parent)
    , m_window(&window)
    , m_adapter(adapter)
{
    connect(&window, &QWindow::windowStateChanged, this, &WindowControls::stateChanged);
}

bool AppWindowControls::maximised() const
{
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
    for (auto signal :
        { &UpdateService::readyChanged, &UpdateService::availableVersionChanged, &UpdateService::applyingChanged, &UpdateService::messageChanged })
        connect(&updates, signal, this, &UpdateStateMirror::copy);
    connect(this, &UpdateState::applyRequested, &updates, &UpdateService::installAndRestart);
    copy();
}

void UpdateStateMirror::copy()
{
    setReady(m_updates.isReady());
    setVersion(m_updates.availableVersion().value_or(QString()));
    setApplying(m_updates.isApplying());
    setMessage(m_updates.message().value_or(QString()));
}

ThemeModesMirror::ThemeModesMirror(ThemeModeService &service, QObject *parent)
    : ThemeModes(parent)
    , m_service(service)
{
    connect(&service, &ThemeModeService::themeModeChanged, this, &ThemeModesMirror::copy);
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

ShellAccess::Record shellRecordOf(const AccessContext &access)
{
    ShellAccess::Record record;
    record.displayName = access.nameText();
    record.role = access.roleText();
    record.place = access.placeText();
    record.placeId = access.placeIdText();
    record.placeState = access.placeStateText();
    record.permissions = access.permissions.keys();
    for (const AccessPlace &place : access.places)
        record.places.append(
            QVariantMap { { QStringLiteral("id"), place.id }, { QStringLiteral("name"), place.name }, { QStringLiteral("role"), place.role } });
    return record;
}

SessionBridge::SessionBridge(SessionService &session, RouterSource router, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_router(std::move(router))
{
    UiHooks *hooks = UiHooks::instance();
    connect(&session, &SessionService::accessChanged, this, &SessionBridge::copyAccess);
    connect(&session, &SessionService::accessChanged, this, &SessionBridge::recheck);
    connect(hooks, &UiHooks::signOutRequested, &session, &SessionService::requestSignOutToSignIn);
    connect(hooks, &UiHooks::switchCompanyRequested, this, &SessionBridge::switchCompany);
    connect(hooks, &UiHooks::sitePageRequested, this, [](const QString &path) {
        if (!QDesktopServices::openUrl(QUrl(Env::siteBase() + path)))
            vordaLog(QStringLiteral("site page"), path);
    });
    copyAccess();
}

void SessionBridge::copyAccess()
{
    ShellAccess *shell = UiHooks::instance()->access();
    const std::optional<AccessContext> &access = m_session.access();
    if (!access)
        shell->clear();
    else if (access->isRefusal())
        shell->setRefusal(access->refusalTitleText(), access->refusalTextText());
    else
        shell->setGranted(shellRecordOf(*access));
}

void SessionBridge::recheck()
{
    // Guards run when a route opens: a page opened before the access was known is
    // asked again once it is. Sign-outs and the sign-in page move the stack themselves.
    Router *router = m_router ? m_router() : nullptr;
    if (router && m_session.access() && router->currentRoute() != routes::signIn)
        router->recheckGuards();
}

void SessionBridge::switchCompany(const QString &placeId)
{
    const std::optional<AccessContext> &access = m_session.access();
    if (!access)
        return;
    for (const AccessPlace &place : access->places) {
        if (place.id == placeId) {
            detach(QStringLiteral("company switch"), m_session.switchCompanyAndGoHome(place));
            return;
        }
    }
}

StartBridges::StartBridges() = default;

StartBridges::~StartBridges()
{
    // The kit holds these weakly; tell it they are gone before they go.
    UiHooks *hooks = UiHooks::instance();
    if (m_window && hooks->window() == m_window.get())
        hooks->setWindow(nullptr);
    if (m_themeModes && hooks->themeModes() == m_themeModes.get())
        hooks->setThemeModes(nullptr);
    if (m_updates && hooks->updates() == m_updates.get())
        hooks->setUpdates(nullptr);
    if (m_navigator && hooks->navigator() == m_navigator.get())
        hooks->setNavigator(nullptr);
    if (m_session)
        hooks->access()->clear();
}

void StartBridges::setSession(SessionService &session, SessionBridge::RouterSource router)
{
    m_session = std::make_unique<SessionBridge>(session, std::move(router));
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
