#include "ui_hooks.h"

#include "platform/enum_text.h"
#include "platform/vorda_log.h"
#include "qml_singleton.h"
#include "shell_rules.h"

#include <exception>

namespace vorda {

UiHooks::UiHooks(QObject *parent)
    : QObject(parent)
{
}

UiHooks &UiHooks::registered(ServiceRegistry &registry)
{
    return registry.findOrRegister<UiHooks>([] {
        return std::make_shared<UiHooks>(nullptr);
    });
}

UiHooks *UiHooks::create(QQmlEngine *, QJSEngine *js)
{
    return handToQml(registered(), js);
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

void UiHooks::setUpdates(UpdateService *updates)
{
    if (m_updates == updates)
        return;
    m_updates = updates;
    emit updatesChanged();
}

void UiHooks::setThemeModes(ThemeModeService *modes)
{
    if (m_themeModes == modes)
        return;
    disconnect(m_themeModeWatch);
    m_themeModes = modes;
    if (modes)
        m_themeModeWatch = connect(modes, &ThemeModeService::themeModeChanged, this, &UiHooks::themeModesChanged);
    emit themeModesChanged();
}

QVariantList UiHooks::themeModeRows() const
{
    QVariantList rows;
    if (!m_themeModes)
        return rows;
    for (const ThemeModeRow &row : vorda::themeModeRows()) {
        rows.append(QVariantMap { { QStringLiteral("mode"), enumMember(row.mode) }, { QStringLiteral("label"), row.label },
            { QStringLiteral("icon"), row.icon }, { QStringLiteral("checked"), row.mode == m_themeModes->themeMode() } });
    }
    return rows;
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

void UiHooks::chooseThemeMode(const QString &mode)
{
    const auto chosen = enumFromMember<ThemeModeService::ThemeMode>(mode);
    if (m_themeModes && chosen)
        m_themeModes->chooseThemeMode(*chosen);
}

void UiHooks::runWindowAction(const QString &label, const QString &action)
{
    if (action == QLatin1String("minimise"))
        vorda::runWindowAction(m_window, label, &WindowControls::minimise);
    else if (action == QLatin1String("maximise"))
        vorda::runWindowAction(m_window, label, &WindowControls::maximise);
    else if (action == QLatin1String("restore"))
        vorda::runWindowAction(m_window, label, &WindowControls::restore);
    else if (action == QLatin1String("close"))
        vorda::runWindowAction(m_window, label, &WindowControls::close);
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
