#include "app_lifecycle.h"

#include <QGuiApplication>

namespace vorda {

AppLifecycle::AppLifecycle(QObject *parent)
    : QObject(parent)
{
    if (!qGuiApp)
        return;
    m_state = QGuiApplication::applicationState();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        const bool wasActive = m_state == Qt::ApplicationActive;
        m_state = state;
        if (state == Qt::ApplicationActive && !wasActive)
            emit resumed();
    });
}

} // namespace vorda
