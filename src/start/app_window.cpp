/*
 * Holds the window, its QML engine and the one view shown in it, which is the root view or the
 * start-failed view. Both views go through load, which makes the new item, ties it to the window's
 * size and only then drops the old one. m_rootUp separates the two states: toasts and
 * afterRootFrame depend on it.
 */
#include "app_window.h"

#include "app/route_table.h"
#include "app/router_page_stack.h"
#include "app/start_up.h"
#include "desktop/app_lifecycle.h"
#include "routes/router.h"
#include "start/ui_bridges.h"
#include "ui/launch_intro.h"
#include "ui/theme.h"
#include "ui/toast.h"
#include "window/frame_wait.h"
#include "window/qt_window_adapter.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace vorda {

AppWindow::AppWindow()
    : m_engine(std::make_unique<QQmlEngine>())
    , m_window(std::make_unique<QQuickWindow>())
    , m_adapter(std::make_unique<QtWindowAdapter>(m_window.get()))
    , m_lifecycle(std::make_unique<AppLifecycle>())
    , m_bridges(std::make_unique<StartBridges>())
    , m_toast(std::make_unique<Toast>())
{
    // Our QML modules are linked in statically; their qmldir files live at qrc:/Vorda/...
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_theme = new Theme(this);
    Theme::setCurrent(m_theme);
    connect(m_engine.get(), &QQmlEngine::quit, this, &AppWindow::quitRequested);
    // Queued, so the application quits from the event loop and not inside the QML handler that
    // asked for it.
    if (QCoreApplication::instance())
        connect(this, &AppWindow::quitRequested, QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

AppWindow::~AppWindow()
{
    // The order counts. The window is only the view's visual parent, so this delete is what frees
    // it, while the router it was given still exists. The bridges hold a reference to the router
    // and go before it.
    delete m_content.data();
    m_bridges.reset();
    m_router.reset();
    if (Theme::current() == m_theme)
        Theme::setCurrent(nullptr);
}

QQuickItem *AppWindow::load(const QUrl &url, const QVariantMap &properties)
{
    QQmlComponent component(m_engine.get(), url);
    QObject *made = component.createWithInitialProperties(properties);
    auto *item = qobject_cast<QQuickItem *>(made);
    if (!item) {
        delete made;
        throw std::runtime_error(component.errorString().toStdString());
    }
    // Without this the QML engine's garbage collector could delete the view; here load and the
    // destructor end its life.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParentItem(m_window->contentItem());
    // The window's own size: its content item follows it only once a resize is handled.
    item->setSize(m_window->size());
    // With the item as context, both size connections end with it, and a replaced view is never
    // resized.
    connect(m_window.get(), &QWindow::widthChanged, item, [item](int width) {
        item->setWidth(width);
    });
    connect(m_window.get(), &QWindow::heightChanged, item, [item](int height) {
        item->setHeight(height);
    });
    // A view that failed to load has thrown by now, so the old content stays up in that case.
    delete m_content.data();
    m_content = item;
    return item;
}

void AppWindow::runRootView(std::vector<FlatRoute> routes, RouteSessionSource session, ServiceRegistry &registry, bool dark, RouterPageStack &pages)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_theme->setDark(dark);
    m_router = std::make_unique<Router>(std::move(routes), std::move(session), QUrl(QStringLiteral("qrc:/Vorda/Ui/PageFrame.qml")), registry);
    m_bridges->setNavigator(*m_router);
    pages.setRouter(m_router.get());
    load(QUrl(QStringLiteral("qrc:/Vorda/Screens/RootView.qml")),
        { { QStringLiteral("router"), QVariant::fromValue<QObject *>(m_router.get()) },
            { QStringLiteral("toast"), QVariant::fromValue<QObject *>(m_toast.get()) } });
    m_router->replaceAll(routes::today);
    // Set before the signal, so code resumed by rootUp already finds the flag true.
    m_rootUp = true;
    emit rootUp();
}

void AppWindow::showStartFailed(const QString &error)
{
    m_rootUp = false;
    load(QUrl(QStringLiteral("qrc:/Vorda/Screens/StartFailed.qml")), { { QStringLiteral("error"), error } });
    // Nothing plays an intro here, so nothing would let the held frame through.
    releaseHeldWindow();
    vorda::releaseFirstFrame();
    // A start that failed before the window was placed still shows why.
    if (!m_window->isVisible()) {
        // A window that is already showing keeps its size and place.
        m_adapter->setSize(QSizeF(720, 480));
        m_adapter->centre();
        m_adapter->showAndFocus();
    }
}

void AppWindow::showToast(const QString &title, const QString &text, int durationMs)
{
    if (m_rootUp)
        m_toast->show(title, text, durationMs);
}

QCoro::Task<> AppWindow::afterRootFrame(Clock &clock)
{
    // A caller that comes after the signal would wait for one already gone; the flag sends it
    // straight to the frame wait.
    if (!m_rootUp)
        co_await qCoro(this, &AppWindow::rootUp);
    co_await afterNextFrame(m_window.get(), clock);
}

} // namespace vorda
