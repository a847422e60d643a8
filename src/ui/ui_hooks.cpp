#include "ui_hooks.h"

#include <QJSEngine>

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

void UiHooks::setRefusalTitle(const QString &title)
{
    if (m_refusalTitle == title)
        return;
    m_refusalTitle = title;
    emit refusalChanged();
}

void UiHooks::setRefusalText(const QString &text)
{
    if (m_refusalText == text)
        return;
    m_refusalText = text;
    emit refusalChanged();
}

void UiHooks::setWindow(WindowControls *window)
{
    if (m_window == window)
        return;
    m_window = window;
    emit windowChanged();
}

void UiHooks::signOutToSignIn()
{
    emit signOutRequested();
}

} // namespace vorda
