/*
 * Starts the program, runs its event loop and shuts it down. The environment is chosen first
 * because the settings file and the names for the single-instance check are built from it. A start
 * that serves an installer hook or hands its link to a running instance ends before any store or
 * window is made. The services live in main and are lent to the app through StartSetup.
 */
#include "app/env.h"
#include "app/join_link.h"
#include "backend/keychain_secret_store.h"
#include "detach.h"
#include "http/nam_http_client.h"
#include "links/link_receiver.h"
#include "preference_store.h"
#include "quit_on_signal.h"
#include "start/start_app.h"
#include "ui/fonts.h"
#include "updates/feed_update_framework.h"
#include "vorda_log.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin is not registered unless it is imported by name like this.
Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)
Q_IMPORT_QML_PLUGIN(Vorda_ScreensPlugin)

namespace {

// Call this after the application and organisation names are set, since Qt builds the folder from
// them. The environment name in the file name keeps development settings apart from production
// ones.
QString settingsPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(QStringLiteral("vorda_%1_settings.ini").arg(vorda::Env::name()));
}

} // namespace

int main(int argc, char *argv[])
{
    if (vorda::Env::isDevBuild())
        vorda::Env::useDev();
    else
        vorda::Env::useProd();

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("VORDA Inspect"));
    QGuiApplication::setOrganizationName(QStringLiteral("VORDA"));

    // The installer runs the program only for its hooks.
    const QStringList arguments = QCoreApplication::arguments();
    if (vorda::updateStartAction(arguments) == vorda::UpdateStartAction::exitAtOnce)
        return 0;

    // One instance per user: a later start hands its link over and ends.
    vorda::LinkReceiver links(vorda::singleInstanceServerName(vorda::Env::name()), vorda::singleInstanceLockPath(vorda::Env::name()),
        vorda::linkFromArguments(vorda::withoutUpdateArguments(arguments)));
    switch (links.claim()) {
    case vorda::LinkReceiver::Claim::running:
        break;
    case vorda::LinkReceiver::Claim::handedOver:
        return 0;
    case vorda::LinkReceiver::Claim::unreachable:
        vorda::vordaLog(QStringLiteral("single instance"), QStringLiteral("another instance holds the lock but does not answer"));
        return 1;
    }

    vorda::quitOnTerminationSignals();
    const QStringList missingFonts = vorda::registerFonts();
    if (!missingFonts.isEmpty())
        vorda::vordaLog(QStringLiteral("fonts"), missingFonts.join(QStringLiteral(", ")));

    vorda::SettingsPreferenceStore preferences(settingsPath());
    vorda::NamHttpClient http;
    vorda::KeychainSecretStore secrets(QStringLiteral("VORDA Inspect"));
    auto window = std::make_unique<vorda::AppWindow>();

    // The setup holds plain pointers to locals of main, so these must outlive both the event loop
    // and stopApp.
    vorda::StartSetup setup;
    setup.preferences = &preferences;
    setup.links = &links;
    setup.http = &http;
    setup.secrets = &secrets;
    setup.updates = std::make_shared<vorda::FeedUpdateFramework>(http);
    // startApp is a coroutine: what it awaits finishes inside the event loop started below, so a
    // failure is reported there and does not end main.
    vorda::detach(QStringLiteral("start failed"), vorda::startApp(*window, std::move(setup)));

    const int code = QGuiApplication::exec();
    // Runs while the preferences, links and clients are still alive; they are destroyed when main
    // returns.
    vorda::stopApp(std::move(window));
    return code;
}
