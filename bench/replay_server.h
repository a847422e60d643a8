#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QThread>
#include <QUrl>
#include <memory>

class QTcpServer;

namespace vorda::bench {

// An HTTP/1.1 server on 127.0.0.1 in a thread of its own that answers every request with
// a body recorded beforehand (keyed by its decoded path and query; "[]" when there is
// none). It costs next to nothing, so a sync against it shows what the client alone does.
class ReplayServer
{
public:
    explicit ReplayServer(QHash<QString, QByteArray> answers);
    ~ReplayServer();
    ReplayServer(const ReplayServer &) = delete;
    ReplayServer &operator=(const ReplayServer &) = delete;

    [[nodiscard]] QUrl baseUrl() const;
    // The key of a request: its decoded path and query.
    [[nodiscard]] static QString keyOf(const QUrl &url);

private:
    QHash<QString, QByteArray> m_answers;
    QThread m_thread;
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
};

} // namespace vorda::bench
