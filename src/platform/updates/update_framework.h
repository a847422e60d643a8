#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

namespace vorda {

// The desktop update framework as the update service uses it.
class UpdateFramework
{
public:
    virtual ~UpdateFramework() = default;

    // Loads the framework and sets it up with the feed. Local only: no request is
    // sent. Throws when updates cannot run here (not installed, not https).
    virtual void setUp(const QString &feedUrl) = 0;
    // The installed version; only after setUp.
    [[nodiscard]] virtual QString runningVersion() const = 0;
    // Asks the feed for a newer version. The version is answered only once its
    // package is downloaded and checked; none when up to date. Throws on failure.
    virtual QCoro::Task<std::optional<QString>> checkForUpdate() = 0;
    // Hands the checked package to the updater and ends the application, which the
    // updater starts again. Throws when it cannot.
    virtual QCoro::Task<> applyAndRestart() = 0;
};

// What the start arguments of an installed application ask for. The installer
// starts the application with "--veloapp-install" / "--veloapp-uninstall" /
// "--veloapp-obsolete" to let it run its hooks and exit; "--veloapp-updated <version>"
// after an update, to run as usual.
enum class UpdateStartAction { run, exitAtOnce };
[[nodiscard]] UpdateStartAction updateStartAction(const QStringList &arguments);
// The arguments without the framework's own.
[[nodiscard]] QStringList withoutUpdateArguments(const QStringList &arguments);

} // namespace vorda
