#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrlQuery>
#include <functional>

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace vorda::testing {

// One parsed HTTP/1.1 request. Header names are lower-cased.
struct HttpRequest {
    QByteArray method;
    QString path; // decoded path without the query
    QByteArray rawQuery; // as sent, still percent-encoded
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
    QHostAddress peer;

    [[nodiscard]] QByteArray header(const QByteArray &name) const;
    // Query items in their order, keys and values percent-decoded ('+' stays '+', as the backend reads it).
    [[nodiscard]] QList<std::pair<QString, QString>> queryItems() const;
    [[nodiscard]] QString queryValue(const QString &key) const;
};

struct HttpResponse {
    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    static HttpResponse json(int status, const QByteArray &body);
    void setHeader(const QByteArray &name, const QByteArray &value);
};

// What the server does with a request before it is answered.
struct Disposition {
    enum Kind { Answer, Drop, Hold }; // Hold: answered when releaseHeld is called
    Kind kind = Answer;
    int delayMs = 0;
};

// A small HTTP/1.1 server on QTcpServer: keep-alive, Content-Length and chunked bodies, and the
// hand-over of websocket upgrades to a QWebSocketServer. Written by hand rather than on the
// preview QHttpServer so that delays and dropped connections can be injected per request.
class HttpServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;
    using Gate = std::function<Disposition(const HttpRequest &)>;
    // Decides on a websocket upgrade from its handshake request: an empty optional accepts it.
    using UpgradeCheck = std::function<std::optional<HttpResponse>(const HttpRequest &)>;

    explicit HttpServer(QObject *parent = nullptr);
    ~HttpServer() override;

    bool listen(const QHostAddress &address, quint16 port);
    void close(); // stops listening and drops every open connection, websockets included
    [[nodiscard]] bool isListening() const;
    [[nodiscard]] quint16 port() const;

    void setHandler(Handler handler);
    void setGate(Gate gate);
    void setWebSocketPath(const QString &path, UpgradeCheck check);
    void dropAllConnections();
    // Answers every held request now, with the state of this moment.
    void releaseHeld();
    [[nodiscard]] int heldCount() const
    {
        return int(m_held.size());
    }

Q_SIGNALS:
    void webSocketConnected(QWebSocket *socket);

private:
    struct Connection;
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    bool tryParse(Connection &c, HttpRequest &out, bool &bad);
    void dispatch(QTcpSocket *socket, const HttpRequest &request);
    static void write(QTcpSocket *socket, const HttpRequest &request, const HttpResponse &response);
    // Answers a request that waited, then reads what the connection sent meanwhile.
    void answerWaiting(QPointer<QTcpSocket> socket, const HttpRequest &request);

    QTcpServer *m_server = nullptr;
    QWebSocketServer *m_ws = nullptr;
    QString m_wsPath;
    UpgradeCheck m_upgradeCheck;
    Handler m_handler;
    Gate m_gate;
    QHash<QTcpSocket *, Connection *> m_connections;
    QList<std::pair<QPointer<QTcpSocket>, HttpRequest>> m_held;
};

} // namespace vorda::testing
