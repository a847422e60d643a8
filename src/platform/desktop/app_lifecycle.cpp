#include "app_lifecycle.h"

#include <QGuiApplication>

namespace vorda {

AppLifecycle::AppLifecycle(QObject *parent)
    : QObject(parent)
{
    // A command-line tool or a test may run on a QCoreApplication, which has no
    // application state.
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    m_state = QGuiApplication::applicationState();
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        const bool wasActive = m_state == Qt::ApplicationActive;
        m_state = state;
        if (state == Qt::ApplicationActive && !wasActive)
            emit resumed();
    });
}

} // namespace vorda
