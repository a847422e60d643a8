/*
 * Adapts the window, the router and the session to the hooks that the shell works through.
 * Requests from the shell run through these adapters to the real objects, and a change of access
 * comes back as a new check of the open route's guards. StartBridges owns the adapters and puts
 * them into the hooks. Its setters use m_hooks at once, so attach has to come first.
 */
#include "ui_bridges.h"

#include "app/env.h"
#include "app/route_table.h"
#include "app/session_service.h"
#include "detach.h"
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
    // The states are flags that can be combined, so this tests one bit: a window minimised while
    // maximised can still count as maximised.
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
    // m_window turns null once the window is destroyed, and the call then does nothing.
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

bool RouterNavigator::isOpen(const QString &route) const
{
    // The same path with other parameters counts as not open.
    return m_router.currentRoute() == routePath(route) && m_router.parameters() == routeParameters(route);
}

SessionBridge::SessionBridge(SessionService &session, UiHooks &hooks, RouterSource router, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_router(std::move(router))
{
    connect(&session.accessLoader(), &AccessSource::accessChanged, this, &SessionBridge::recheck);
    connect(&hooks, &UiHooks::signOutRequested, &session, &SessionService::requestSignOutToSignIn);
    connect(&hooks, &UiHooks::switchCompanyRequested, this, &SessionBridge::switchCompany);
    connect(&hooks, &UiHooks::sitePageRequested, this, [](const QString &path) {
        if (!QDesktopServices::openUrl(QUrl(Env::siteBase() + path)))
            vordaLog(QStringLiteral("site page"), path);
    });
}

// The router is asked for on each call because the session is bridged before the root view makes
// one; until then a change of access does nothing here.
void SessionBridge::recheck()
{
    // Guards run when a route opens: a page opened before the access was known is
    // asked again once it is. Sign-outs and the sign-in page move the stack themselves.
    Router *router = m_router ? m_router() : nullptr;
    if (router && m_session.accessLoader().access() && router->currentRoute() != routes::signIn)
        router->recheckGuards();
}

// Looks the id up in the loaded access; without access, or with an id not in it, nothing happens.
// The switch runs detached, as a signal's receiver has nobody to await it.
void SessionBridge::switchCompany(const QString &placeId)
{
    const std::optional<AccessContext> &access = m_session.accessLoader().access();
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

void StartBridges::attach(UiHooks &hooks)
{
    m_hooks = &hooks;
}

StartBridges::~StartBridges()
{
    // The kit holds these weakly; tell it they are gone before they go.
    if (!m_hooks)
        return;
    // A slot is cleared only if it still points at the adapter owned here, so one set by someone
    // else stays. The members are destroyed after this body, so the pointers compared are still
    // valid.
    if (m_window && m_hooks->window() == m_window.get())
        m_hooks->setWindow(nullptr);
    if (m_navigator && m_hooks->navigator() == m_navigator.get())
        m_hooks->setNavigator(nullptr);
    if (m_session)
        m_hooks->access()->setSource(nullptr);
}

void StartBridges::setSession(SessionService &session, SessionBridge::RouterSource router)
{
    m_session = std::make_unique<SessionBridge>(session, *m_hooks, std::move(router));
    // The source is the session's own loader, not the bridge. The destructor takes it back, which
    // works out because stopApp drops the window before it releases the services.
    m_hooks->access()->setSource(&session.accessLoader());
}

void StartBridges::setWindow(QWindow &window, WindowAdapter &adapter)
{
    m_window = std::make_unique<AppWindowControls>(window, adapter);
    m_hooks->setWindow(m_window.get());
}

void StartBridges::setNavigator(Router &router)
{
    m_navigator = std::make_unique<RouterNavigator>(router);
    m_hooks->setNavigator(m_navigator.get());
}

} // namespace vorda
