#include "ui_hooks.h"

#include "platform/vorda_log.h"

#include <QJSEngine>
#include <exception>

namespace vorda {

UiHooks::UiHooks(QObject *parent)
    : QObject(parent)
{
}

UiHooks *UiHooks::instance()
{
    static UiHooks hooks(nullptr);
    return &hooks;
}

UiHooks *UiHooks::create(QQmlEngine *, QJSEngine *js)
{
    js->setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void UiHooks::setSplashVariant(int variant)
{
    if (m_splashVariant == variant)
        return;
    m_splashVariant = variant;
    emit splashVariantChanged();
}

void UiHooks::setWindow(WindowControls *window)
{
    if (m_window == window)
        return;
    m_window = window;
    emit windowChanged();
}

void UiHooks::setNavigator(Navigator *navigator)
{
    if (m_navigator == navigator)
        return;
    m_navigator = navigator;
    emit navigatorChanged();
}

void UiHooks::setUpdates(UpdateState *updates)
{
    if (m_updates == updates)
        return;
    m_updates = updates;
    emit updatesChanged();
}

void UiHooks::setThemeModes(ThemeModes *modes)
{
    if (m_themeModes == modes)
        return;
    m_themeModes = modes;
    emit themeModesChanged();
}

void UiHooks::signOutToSignIn()
{
    emit signOutRequested();
}

void UiHooks::openSitePage(const QString &path)
{
    emit sitePageRequested(path);
}

void UiHooks::switchCompany(const QString &placeId)
{
    if (placeId == m_access.placeId())
        return;
    emit switchCompanyRequested(placeId);
}

void UiHooks::runWindowAction(const QString &label, const QString &action)
{
    if (!m_window)
        return;
    try {
        if (action == QLatin1String("minimise"))
            m_window->minimise();
        else if (action == QLatin1String("maximise"))
            m_window->maximise();
        else if (action == QLatin1String("restore"))
            m_window->restore();
        else if (action == QLatin1String("close"))
            m_window->close();
        else if (action == QLatin1String("startMove"))
            m_window->startMove();
    } catch (const std::exception &e) {
        vordaLog(QStringLiteral("window ") + label, QString::fromUtf8(e.what()));
    }
}

void UiHooks::startResize(int edges)
{
    if (!m_window)
        return;
    try {
        m_window->startResize(edges);
    } catch (const std::exception &e) {
        vordaLog(QStringLiteral("window Resize"), QString::fromUtf8(e.what()));
    }
}

} // namespace vorda
