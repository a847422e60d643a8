/*
 * Keeps one instance per user by pairing a lock file with a local socket. claim() tries the lock:
 * the winner starts listening, while a loser runs handOver(), which sends its link as UTF-8 text
 * ended by a newline. On the listening side accept() gathers the bytes of a connection until that
 * newline or the disconnect, then emits linkReceived, or activated when the text is empty. A
 * winner emits nothing for its own initial link; that stays available through initialLink().
 */
#include "link_receiver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#ifdef Q_OS_WIN
#define NOMINMAX
#include <windows.h>
#endif

namespace vorda {

LinkReceiver::LinkReceiver(QString serverName, QString lockPath, std::optional<QString> initialLink, QObject *parent)
    : QObject(parent)
    , m_serverName(std::move(serverName))
    , m_lockPath(std::move(lockPath))
    , m_initialLink(std::move(initialLink))
{
}

LinkReceiver::~LinkReceiver()
{
    // The members, and with them the lock, are destroyed before QObject deletes the child server.
    // Closing here makes the name stop answering before another start can take the lock.
    if (m_server)
        m_server->close();
}

LinkReceiver::Claim LinkReceiver::claim(int waitMs)
{
    QDir().mkpath(QFileInfo(m_lockPath).absolutePath());
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // The lock lives as long as the instance; only a dead holder makes it stale.
    m_lock->setStaleLockTime(0);
    // The lock is settled before the socket name is touched, so the removal below cannot cut off
    // an instance that still holds the lock.
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return handOver(waitMs) ? Claim::handedOver : Claim::unreachable;
    }
    // A socket left by a crashed instance would block the name.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setMaxPendingConnections(8);
    connect(m_server, &QLocalServer::newConnection, this, &LinkReceiver::accept);
    // A failed listen is told during claim() itself, so the signal reaches only slots connected
    // before the call.
    if (!m_server->listen(m_serverName))
        emit failed(QStringLiteral("cannot listen for links: ") + m_server->errorString());
    return Claim::running;
}

bool LinkReceiver::handOver(int waitMs)
{
#ifdef Q_OS_WIN
    // Lets the running instance bring its window to the front.
    AllowSetForegroundWindow(ASFW_ANY);
#endif
    // A 5000-byte link is cut to 4095 bytes plus the newline, 4096 in all, which the receiver's
    // limit still admits. Without a link the message is a bare newline.
    const QByteArray message = m_initialLink.value_or(QString()).toUtf8().left(maxLinkBytes - 1) + '\n';
    QDeadlineTimer deadline(waitMs);
    do {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        // With 2600 ms left this waits 500, with 120 left 120, and with none left 1, so even a
        // waitMs of 0 gets one attempt.
        if (socket.waitForConnected(int(std::min<qint64>(500, std::max<qint64>(1, deadline.remainingTime()))))) {
            socket.write(message);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(1000);
            if (sent)
                return true;
        }
        // The running instance may hold the lock but not listen yet.
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return false;
}

void LinkReceiver::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // The lambda is copied into two connections, so its buffer and flag are shared pointers:
        // the copies must see the same bytes and finish once.
        auto buffer = std::make_shared<QByteArray>();
        auto done = std::make_shared<bool>(false);
        // Reads what has arrived; a line, or the end of the connection, completes it.
        const auto consume = [this, socket, buffer, done](bool ended) {
            if (*done)
                return;
            buffer->append(socket->readAll());
            if (buffer->size() > maxLinkBytes) {
                *done = true;
                // The flag is set first because abort() can emit disconnected at once and run this
                // lambda again.
                socket->abort();
                socket->deleteLater();
                emit failed(QStringLiteral("a handed-over link is too long"));
                return;
            }
            const qsizetype end = buffer->indexOf('\n');
            if (end < 0 && !ended)
                return;
            *done = true;
            if (end >= 0)
                buffer->truncate(end);
            socket->disconnectFromServer();
            socket->deleteLater();
            const QString link = QString::fromUtf8(*buffer).trimmed();
            if (link.isEmpty())
                emit activated();
            else
                emit linkReceived(link);
        };
        connect(socket, &QLocalSocket::readyRead, this, [consume] {
            consume(false);
        });
        connect(socket, &QLocalSocket::disconnected, this, [consume] {
            consume(true);
        });
        // Data or the disconnect may have come before the signals were connected and would then
        // not be announced, so both are checked by hand.
        if (socket->bytesAvailable() > 0)
            consume(false);
        else if (socket->state() == QLocalSocket::UnconnectedState)
            consume(true);
    }
}

} // namespace vorda
