/*
 * Serves a fixed table of bodies over HTTP from a separate thread. The constructor starts the
 * thread, opens the listening socket on it and waits until the port is known. Each connection is
 * then handled on that thread, which finds the body by the key made from the request's address.
 * The table is not changed after construction, so it is read without a lock.
 */
#include "replay_server.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

namespace vorda::bench {

namespace {

void serve(QTcpSocket *socket, const QHash<QString, QByteArray> *answers)
{
    // Shared with the lambda, which outlives this call, since a request may arrive in several
    // pieces.
    auto pending = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, answers, pending] {
        QByteArray &buffer = *pending;
        buffer += socket->readAll();
        // One read may bring several requests; an unfinished one stays in the buffer.
        for (;;) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer.left(end);
            qsizetype length = 0;
            for (const QByteArray &line : head.split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            if (buffer.size() < end + 4 + length)
                return;
            const QList<QByteArray> request = head.left(head.indexOf('\r')).split(' ');
            // The request's body is dropped unread, so the next request starts at index 0.
            buffer.remove(0, end + 4 + length);
            const QString key = request.size() > 1 ? ReplayServer::keyOf(QUrl::fromEncoded(request.at(1))) : QString();
            const QByteArray body = answers->value(key, QByteArrayLiteral("[]"));
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n");
            socket->write(body);
        }
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

} // namespace

ReplayServer::ReplayServer(QHash<QString, QByteArray> answers)
    : m_answers(std::move(answers))
{
    m_thread.start();
    QObject *home = new QObject;
    home->moveToThread(&m_thread);
    // Blocks until the lambda has run, so the thread must already be started, and the port can be
    // read without a lock afterwards.
    QMetaObject::invokeMethod(
        home,
        [this, home] {
            m_server = new QTcpServer(home);
            QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
                while (QTcpSocket *s = m_server->nextPendingConnection())
                    serve(s, &m_answers);
            });
            m_server->listen(QHostAddress::LocalHost, 0);
            m_port = m_server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    QObject::connect(&m_thread, &QThread::finished, home, &QObject::deleteLater);
}

ReplayServer::~ReplayServer()
{
    // The thread has to end before the table it reads is destroyed.
    m_thread.quit();
    m_thread.wait();
}

QUrl ReplayServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

QString ReplayServer::keyOf(const QUrl &url)
{
    return url.path(QUrl::FullyDecoded) + QLatin1Char('?') + url.query(QUrl::FullyDecoded);
}

} // namespace vorda::bench
