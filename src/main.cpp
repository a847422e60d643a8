#include "app/env.h"
#include "quit_on_signal.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)
Q_IMPORT_QML_PLUGIN(Vorda_ScreensPlugin)

int main(int argc, char *argv[])
{
    if (vorda::Env::isDevBuild())
        vorda::Env::useDev();
    else
        vorda::Env::useProd();

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("VORDA Inspect"));
    QGuiApplication::setOrganizationName(QStringLiteral("VORDA"));

    vorda::quitOnTerminationSignals();

    QQmlApplicationEngine engine;
    // Our QML modules are linked in statically; their qmldir files live at qrc:/Vorda/...
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Vorda/Screens/PlaceholderWindow.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
