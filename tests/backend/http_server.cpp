/*
 * Serves HTTP/1.x and websocket upgrades on one port, with an optional gate that can drop, delay
 * or hold a request before the handler sees it. Received bytes gather in the socket's Connection;
 * tryParse cuts one complete request at a time from them, dispatch consults the gate, and write
 * sends the answer. A connection with a pending answer is busy and starts no further request, so
 * answers leave in the order of the requests. m_connections owns the Connection records, and
 * whoever takes a record out deletes it. A handler or a closing socket can end a connection
 * midway, so its record is looked up again after such steps.
 */
#include "http_server.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketServer>

namespace vorda::testing {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 406:
        return "Not Acceptable";
    case 409:
        return "Conflict";
    case 413:
        return "Payload Too Large";
    case 416:
        return "Range Not Satisfiable";
    case 422:
        return "Unprocessable Entity";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}

constexpr qsizetype maxHeadBytes = 64 * 1024;
// Limits the decoded body, whether it comes in chunks or with a Content-Length. It is checked
// against the announced size, before those bytes have arrived.
constexpr qsizetype maxBodyBytes = 32 * 1024 * 1024;

// Parses the request line and headers of `head` (without the blank line).
bool parseHead(const QByteArray &head, HttpRequest &out)
{
    const QList<QByteArray> lines = head.split('\n');
    if (lines.isEmpty()) {
        return false;
    }
    const QList<QByteArray> first = lines.first().trimmed().split(' ');
    // Exactly three parts are required, so a target with an unencoded blank in it is refused.
    if (first.size() != 3 || !first[2].startsWith("HTTP/1.")) {
        return false;
    }
    out.method = first[0];
    const QByteArray target = first[1];
    const qsizetype q = target.indexOf('?');
    // The query is split off before decoding, so an encoded question mark stays in the path:
    // "/a%3Fb?x=1" gives the path "/a?b" and the query "x=1".
    const QByteArray rawPath = q < 0 ? target : target.left(q);
    out.rawQuery = q < 0 ? QByteArray() : target.mid(q + 1);
    out.path = QUrl::fromPercentEncoding(rawPath);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty()) {
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            return false;
        }
        // Names are stored in lower case because HttpRequest::header lowers the name it looks for.
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // Repeated headers are joined into one value. Two Content-Length lines of 5 become "5, 5",
        // which tryParse cannot read as a number and refuses.
        if (out.headers.contains(name)) {
            out.headers[name] += ", " + value;
        } else {
            out.headers.insert(name, value);
        }
    }
    return true;
}

} // namespace

QByteArray HttpRequest::header(const QByteArray &name) const
{
    return headers.value(name.toLower());
}

// Keeps the order and the duplicates of the query. A part without "=" becomes a key with an empty
// value.
QList<std::pair<QString, QString>> HttpRequest::queryItems() const
{
    QList<std::pair<QString, QString>> items;
    if (rawQuery.isEmpty()) {
        return items;
    }
    for (const QByteArray &part : rawQuery.split('&')) {
        if (part.isEmpty()) {
            continue;
        }
        const qsizetype eq = part.indexOf('=');
        // As the hosted server does, a '+' in the query reads as a blank: a literal plus must come as %2B.
        QByteArray key = eq < 0 ? part : part.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : part.mid(eq + 1);
        // Blanks are put in before percent-decoding, so that an encoded plus survives: "a%2Bb+c"
        // becomes "a+b c".
        key.replace('+', ' ');
        value.replace('+', ' ');
        items.append(std::pair<QString, QString>(QUrl::fromPercentEncoding(key), QUrl::fromPercentEncoding(value)));
    }
    return items;
}

// The first of several equal keys wins. A missing key and an empty value both give an empty
// string.
QString HttpRequest::queryValue(const QString &key) const
{
    for (const auto &[k, v] : queryItems()) {
        if (k == key) {
            return v;
        }
    }
    return {};
}

HttpResponse HttpResponse::json(int status, const QByteArray &body)
{
    HttpResponse r;
    r.status = status;
    r.body = body;
    r.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json; charset=utf-8"));
    return r;
}

// Replaces the first header of that name in any letter case and keeps the spelling already stored.
void HttpResponse::setHeader(const QByteArray &name, const QByteArray &value)
{
    for (auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    }
    headers.append(std::pair<QByteArray, QByteArray>(name, value));
}

// The state of one client socket, held by raw pointer in m_connections. The buffer holds bytes
// received but not yet cut into a request, so it can contain the start of the next one.
struct HttpServer::Connection {
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    int requests = 0;
    bool busy = false; // a delayed answer is pending: later requests wait (no pipelining)
    bool continueSent = false; // "100 Continue" went out for the request being read
};

HttpServer::HttpServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
    , m_ws(new QWebSocketServer(QStringLiteral("test backend"), QWebSocketServer::NonSecureMode, this))
{
    connect(m_server, &QTcpServer::newConnection, this, &HttpServer::onNewConnection);
    // m_ws never listens itself; it gets its sockets from onReadyRead through handleConnection.
    connect(m_ws, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket *ws = m_ws->nextPendingConnection()) {
            // As direct children of this object, the websockets are found by dropAllConnections.
            ws->setParent(this);
            Q_EMIT webSocketConnected(ws);
        }
    });
}

HttpServer::~HttpServer()
{
    // Done while the members still exist, because abort can run the disconnected handler, which
    // uses m_connections.
    dropAllConnections();
}

bool HttpServer::listen(const QHostAddress &address, quint16 port)
{
    return m_server->listen(address, port);
}

void HttpServer::close()
{
    m_server->close();
    dropAllConnections();
}

bool HttpServer::isListening() const
{
    return m_server->isListening();
}

quint16 HttpServer::port() const
{
    return m_server->serverPort();
}

void HttpServer::setHandler(Handler handler)
{
    m_handler = std::move(handler);
}

void HttpServer::setGate(Gate gate)
{
    m_gate = std::move(gate);
}

void HttpServer::setWebSocketPath(const QString &path, UpgradeCheck check)
{
    m_wsPath = path;
    m_upgradeCheck = std::move(check);
}

void HttpServer::dropAllConnections()
{
    const auto connections = m_connections;
    // Emptied before any socket is aborted. abort can emit disconnected at once, and that handler
    // would otherwise take and delete a record that the loop deletes as well.
    m_connections.clear();
    for (auto it = connections.begin(); it != connections.end(); ++it) {
        if (it.value()->socket) {
            it.value()->socket->abort();
            it.value()->socket->deleteLater();
        }
        delete it.value();
    }
    for (QWebSocket *ws : findChildren<QWebSocket *>(Qt::FindDirectChildrenOnly)) {
        ws->abort();
        ws->deleteLater();
    }
}

void HttpServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        auto *c = new Connection;
        c->socket = socket;
        m_connections.insert(socket, c);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            onReadyRead(socket);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // take gives nullptr when another path has already removed the record, so it is
            // deleted only once.
            if (Connection *gone = m_connections.take(socket)) {
                delete gone;
            }
            socket->deleteLater();
        });
    }
}

void HttpServer::onReadyRead(QTcpSocket *socket)
{
    Connection *c = m_connections.value(socket);
    // While busy, new bytes stay in the socket; answerWaiting calls this method again to fetch
    // them.
    if (!c || c->busy) {
        return;
    }
    // A websocket upgrade is recognised on the first request of a connection, before anything
    // is read, so that QWebSocketServer can read the handshake itself.
    if (c->requests == 0 && c->buffer.isEmpty() && !m_wsPath.isEmpty()) {
        // peek leaves the bytes in the socket. An unfinished head waits for the next readyRead,
        // and one that fills the limit without ending is cut off without an answer. A head that
        // does not parse falls through to the normal path and gets a 400 there.
        const QByteArray peek = socket->peek(maxHeadBytes);
        const qsizetype end = peek.indexOf("\r\n\r\n");
        if (end < 0) {
            if (peek.size() >= maxHeadBytes) {
                socket->abort();
            }
            return;
        }
        HttpRequest head;
        if (parseHead(peek.left(end), head) && head.header("upgrade").toLower() == "websocket" && head.path == m_wsPath) {
            head.peer = socket->peerAddress();
            // Only Drop matters for an upgrade; a delay or Hold has no effect here. After the
            // abort, c may be gone, so nothing below may run.
            if (m_gate && m_gate(head).kind == Disposition::Drop) {
                socket->abort();
                return;
            }
            if (m_upgradeCheck) {
                if (const auto refusal = m_upgradeCheck(head)) {
                    // The head was only peeked at. Left unread, it would be taken for a new
                    // upgrade at the next readyRead.
                    socket->readAll();
                    write(socket, head, *refusal);
                    socket->disconnectFromHost();
                    return;
                }
            }
            // Our handlers have to go before the socket is handed over. Otherwise onReadyRead
            // would compete with QWebSocketServer for its bytes, and the disconnected handler
            // would delete the socket.
            disconnect(socket, nullptr, this, nullptr);
            delete m_connections.take(socket);
            m_ws->handleConnection(socket);
            return;
        }
    }
    c->buffer += socket->readAll();
    // One readyRead can bring several requests, so the loop goes on until the buffer holds no
    // complete one or an answer is pending.
    while (!c->busy) {
        HttpRequest request;
        bool bad = false;
        if (!tryParse(*c, request, bad)) {
            // After a malformed request nobody can tell where the next one starts, so the
            // connection ends. Without bad, the request is merely incomplete and waits for more
            // bytes.
            if (bad) {
                HttpResponse r = HttpResponse::json(400, R"({"message":"bad request"})");
                r.setHeader("Connection", "close");
                write(socket, request, r);
                socket->disconnectFromHost();
            }
            return;
        }
        ++c->requests;
        request.peer = socket->peerAddress();
        dispatch(socket, request);
        // dispatch may have dropped the connection and deleted c, which the loop condition would
        // read next.
        if (!m_connections.contains(socket)) {
            return;
        }
    }
}

// Returns true with one whole request removed from the buffer. On false the buffer is untouched,
// so an incomplete request is parsed again from its start when more bytes arrive; bad tells a
// malformed or oversized one apart.
bool HttpServer::tryParse(Connection &c, HttpRequest &out, bool &bad)
{
    const qsizetype end = c.buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        bad = c.buffer.size() > maxHeadBytes;
        return false;
    }
    if (!parseHead(c.buffer.left(end), out)) {
        bad = true;
        return false;
    }
    qsizetype pos = end + 4;
    // Chunked encoding takes precedence, and a Content-Length beside it is not looked at.
    if (out.header("transfer-encoding").toLower().contains("chunked")) {
        QByteArray body;
        while (true) {
            const qsizetype lineEnd = c.buffer.indexOf("\r\n", pos);
            if (lineEnd < 0) {
                return false;
            }
            bool ok = false;
            // The size is hexadecimal and anything after ";" is ignored: "1a;x=1" means 26 bytes.
            const qsizetype size = c.buffer.mid(pos, lineEnd - pos).split(';').first().trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0 || body.size() + size > maxBodyBytes) {
                bad = true;
                return false;
            }
            // Waits for the size line's CRLF, the data and the data's own CRLF. With lineEnd at
            // 100 and a size of 5, the buffer must hold 109 bytes.
            if (c.buffer.size() < lineEnd + 2 + size + 2) {
                return false;
            }
            if (size == 0) {
                // No trailers are expected from our clients: the chunk ends with CRLF.
                pos = lineEnd + 4;
                break;
            }
            body += c.buffer.mid(lineEnd + 2, size);
            pos = lineEnd + 2 + size + 2;
        }
        out.body = body;
    } else {
        bool ok = true;
        const QByteArray lengthText = out.header("content-length");
        const qsizetype length = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&ok);
        if (!ok || length < 0 || length > maxBodyBytes) {
            bad = true;
            return false;
        }
        if (c.buffer.size() < pos + length) {
            // A client that sent Expect holds its body back until it is told to go on. This code
            // runs again with each arriving piece, so the flag keeps the reply to one per request.
            if (!c.continueSent && out.header("expect").toLower() == "100-continue" && c.socket) {
                c.socket->write("HTTP/1.1 100 Continue\r\n\r\n");
                c.continueSent = true;
            }
            return false;
        }
        out.body = c.buffer.mid(pos, length);
        pos += length;
    }
    c.buffer.remove(0, pos);
    c.continueSent = false;
    return true;
}

void HttpServer::dispatch(QTcpSocket *socket, const HttpRequest &request)
{
    const Disposition d = m_gate ? m_gate(request) : Disposition {};
    if (d.kind == Disposition::Drop) {
        // The connection goes away without an answer, as when a server dies mid-request.
        if (Connection *gone = m_connections.take(socket)) {
            delete gone;
        }
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Without a delay or Hold the answer goes out within this call. If no handler is set, it is a
    // 404 with an empty object.
    if (d.delayMs <= 0 && d.kind != Disposition::Hold) {
        write(socket, request, m_handler ? m_handler(request) : HttpResponse::json(404, "{}"));
        return;
    }
    Connection *c = m_connections.value(socket);
    // Stops the loop in onReadyRead; a following request already in the buffer would otherwise be
    // answered first.
    c->busy = true;
    // The client may leave before the answer is due, and the guard then turns null once the socket
    // is destroyed.
    QPointer<QTcpSocket> guard(socket);
    if (d.kind == Disposition::Hold) {
        m_held.append({ guard, request });
        return;
    }
    // The answer is computed when it is sent, so a delayed request sees the state of that moment.
    QTimer::singleShot(d.delayMs, this, [this, guard, request] {
        answerWaiting(guard, request);
    });
}

void HttpServer::answerWaiting(QPointer<QTcpSocket> guard, const HttpRequest &request)
{
    // Both checks are needed: a closed socket awaiting deleteLater still has a live guard but is
    // no longer in m_connections.
    if (!guard || !m_connections.contains(guard.data())) {
        return;
    }
    write(guard, request, m_handler ? m_handler(request) : HttpResponse::json(404, "{}"));
    // Looked up afresh, since the handler or the write may have ended the connection.
    Connection *cc = guard ? m_connections.value(guard.data()) : nullptr;
    if (!cc) {
        return;
    }
    cc->busy = false;
    // The readyRead for bytes that came while busy was ignored and will not be repeated, so
    // reading is resumed by hand.
    if (guard->bytesAvailable() > 0 || !cc->buffer.isEmpty()) {
        onReadyRead(guard);
    }
}

void HttpServer::releaseHeld()
{
    // Answering can resume reading and hold a further request, which appends to m_held. Swapping
    // the list out keeps this loop's list fixed and leaves the newcomer for the next release.
    const auto held = std::exchange(m_held, {});
    for (const auto &[socket, request] : held) {
        answerWaiting(socket, request);
    }
}

void HttpServer::write(QTcpSocket *socket, const HttpRequest &request, const HttpResponse &response)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    bool hasClose = false;
    for (const auto &[name, value] : response.headers) {
        out += name + ": " + value + "\r\n";
        hasClose = hasClose || (name.compare("Connection", Qt::CaseInsensitive) == 0 && value == "close");
    }
    const bool noBody = response.status == 204 || response.status == 304;
    if (!noBody) {
        // Also sent for HEAD, where it gives the size of the body that is left out below. A 204 or
        // 304 has neither length nor body.
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    }
    out += "\r\n";
    if (request.method != "HEAD" && !noBody) {
        out += response.body;
    }
    socket->write(out);
    // disconnectFromHost lets the bytes already written go out before it closes, which abort would
    // not.
    if (hasClose || request.header("connection").toLower() == "close") {
        socket->disconnectFromHost();
    }
}

} // namespace vorda::testing
