#pragma once

#include "http/http_client.h"
#include "update_framework.h"

#include <QUrl>
#include <functional>

namespace vorda {

// Our update layer: reads the feed folder's "releases.win.json", takes the highest
// full package of this application that is newer than the running version,
// downloads it and checks its size and SHA-256 against the feed before it calls the
// update ready. Only https feeds; packages only by bare file name inside the feed
// folder; apply hands the package to the installation's updater.
class FeedUpdateFramework final : public UpdateFramework
{
public:
    struct Installation {
        QString packageId;
        QString version;
        QString updater; // the updater program beside the installation
        QString root; // the installation's folder
        QString packagesDir; // where checked packages wait
    };
    using Locator = std::function<std::optional<Installation>()>;
    using Launcher = std::function<bool(const QString &program, const QStringList &arguments)>;

    // The installation around this program. Only the Windows installer makes one;
    // elsewhere there is none and desktop updates are unavailable.
    [[nodiscard]] static std::optional<Installation> locateInstallation();

    // launch starts the updater without waiting; quit ends this application.
    explicit FeedUpdateFramework(HttpClient &http, Locator locate = &locateInstallation, Launcher launch = {}, std::function<void()> quit = {});

    void setUp(const QString &feedUrl) override;
    [[nodiscard]] QString runningVersion() const override;
    QCoro::Task<std::optional<QString>> checkForUpdate() override;
    QCoro::Task<> applyAndRestart() override;

    // The checked package waiting to be applied.
    [[nodiscard]] std::optional<QString> readyPackage() const
    {
        return m_readyPackage;
    }

private:
    struct Asset;
    QCoro::Task<QByteArray> get(QUrl url) const;
    void keepPackage(const Asset &asset, const QByteArray &body);

    HttpClient &m_http;
    Locator m_locate;
    Launcher m_launch;
    std::function<void()> m_quit;
    std::optional<Installation> m_installation;
    QString m_feed;
    std::optional<QString> m_readyPackage;
    QString m_readySha256;
    qint64 m_readySize = 0;
};

} // namespace vorda
