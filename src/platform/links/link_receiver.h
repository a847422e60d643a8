#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QLocalServer;
class QLockFile;

namespace vorda {

// One running instance per user: the first start holds a lock and listens on a
// local socket that only the same user can reach; a later start hands its link to
// it over that socket and exits. The running instance hears the links here.
class LinkReceiver : public QObject
{
    Q_OBJECT

public:
    enum class Claim {
        running, // this process is the one instance; links arrive here
        handedOver, // another instance took the link: exit
        unreachable // another instance holds the lock but does not answer
    };

    static constexpr int maxLinkBytes = 4096;

    // serverName: per user; lockPath: a file in a folder of this user.
    LinkReceiver(QString serverName, QString lockPath, std::optional<QString> initialLink, QObject *parent = nullptr);
    ~LinkReceiver() override;

    // Blocks for at most waitMs while another instance is starting up.
    Claim claim(int waitMs = 3000);

    // The link this program was started with.
    [[nodiscard]] std::optional<QString> initialLink() const
    {
        return m_initialLink;
    }

signals:
    void linkReceived(const QString &link);
    // A later start without a link: the user wants the window.
    void activated();
    void failed(const QString &error);

private:
    void accept();
    bool handOver(int waitMs);

    QString m_serverName;
    QString m_lockPath;
    std::optional<QString> m_initialLink;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace vorda
