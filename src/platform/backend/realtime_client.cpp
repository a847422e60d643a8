/*
 * Speaks the Phoenix channel protocol as JSON text over one web socket, opened on demand and
 * shared by the channels. Outgoing messages go through send, which writes them at once when
 * connected and otherwise queues them in the outbox and calls ensureOpen; onConnected then sends
 * the queue. Incoming text is handed to channels by topic, and a heartbeat finds connections that
 * died silently. A loss ends up in onSocketGone, where m_closing tells a close begun by
 * closeSocket from a lost connection.
 */
#include "realtime_client.h"

#include <QJsonDocument>
#include <QMetaEnum>
#include <QNetworkRequest>

namespace vorda {

namespace {

QString socketErrorText(QAbstractSocket::SocketError error)
{
    // The enum's name, not errorString(), which may carry the address and its key.
    const char *key = QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(int(error));
    // A value the enum does not know has a null key, hence the fallback.
    return QStringLiteral("socket: %1").arg(QString::fromLatin1(key ? key : "unknown error"));
}

} // namespace

// The clock is kept by reference and handed on to the channels, so it must outlive them and this
// client.
RealtimeClient::RealtimeClient(const BackendEndpoint &endpoint, Clock &clock, std::function<QString()> accessToken, QObject *parent)
    : QObject(parent)
    , m_endpoint(endpoint)
    , m_clock(clock)
    , m_accessToken(std::move(accessToken))
    , m_heartbeatTimer(clock)
    , m_closeTimer(clock)
{
}

RealtimeClient::~RealtimeClient()
{
    m_heartbeatTimer.stop();
    if (m_socket) {
        // Cut off first: abort can emit disconnected, which would run onSocketGone on an object
        // being destroyed.
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

RealtimeChannel *RealtimeClient::channel(const QString &name)
{
    auto *channel = new RealtimeChannel(*this, QStringLiteral("realtime:") + name, m_clock);
    m_channels.append(channel);
    return channel;
}

QList<RealtimeChannel *> RealtimeClient::channels() const
{
    QList<RealtimeChannel *> result;
    for (const auto &c : m_channels) {
        if (c)
            result.append(c);
    }
    return result;
}

bool RealtimeClient::isConnected() const
{
    // False during our own close even if the socket still reports ConnectedState, so that send
    // queues instead of writing to a closing socket.
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState && !m_closing;
}

void RealtimeClient::removeChannel(RealtimeChannel *channel)
{
    if (!channel)
        return;
    // Also after a time-out or an error: the server may hold the join all the same.
    if (!channel->m_joinRef.isEmpty() && isConnected())
        send(channel->topic(), QStringLiteral("phx_leave"), {}, nextRef(), channel->m_joinRef);
    else
        m_outbox.removeIf([topic = channel->topic()](const QString &text) {
            // A join still queued must go with its channel, or it would be sent once the socket
            // opens and subscribe for nobody.
            return QJsonDocument::fromJson(text.toUtf8()).object().value(QLatin1String("topic")).toString() == topic;
        });
    channel->m_joinTimer.stop();
    channel->m_state = RealtimeChannel::State::ended;
    m_channels.removeAll(channel);
    // Also drops pointers to channels deleted elsewhere, so that the test for the last channel
    // counts live ones only.
    m_channels.removeAll(nullptr);
    // Deferred, because the call may come from a handler of this channel's own signal.
    channel->deleteLater();
    if (m_channels.isEmpty())
        closeSocket();
}

void RealtimeClient::setAccessToken(const QString &token)
{
    // A channel that joins later asks m_accessToken for its token in join.
    for (const auto &c : std::as_const(m_channels)) {
        if (c && c->isJoined())
            send(c->topic(), QStringLiteral("access_token"), QJsonObject { { QStringLiteral("access_token"), token } }, nextRef(), c->m_joinRef);
    }
}

QString RealtimeClient::nextRef()
{
    // Counts up before use: the first ref is "1" and none is empty, so an empty m_joinRef or
    // m_pendingHeartbeat can stand for none.
    return QString::number(++m_ref);
}

void RealtimeClient::send(const QString &topic, const QString &event, const QJsonObject &payload, const QString &ref, const QString &joinRef)
{
    QJsonObject message {
        { QStringLiteral("topic"), topic },
        { QStringLiteral("event"), event },
        { QStringLiteral("payload"), payload },
        { QStringLiteral("ref"), ref },
    };
    if (!joinRef.isEmpty())
        message.insert(QStringLiteral("join_ref"), joinRef);
    const QString text = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
    if (isConnected()) {
        m_socket->sendTextMessage(text);
        return;
    }
    m_outbox.append(text);
    ensureOpen();
}

void RealtimeClient::join(RealtimeChannel *channel)
{
    // One number serves as ref and join_ref: with m_ref at 4 the join carries "5" as both, and
    // later messages of this channel repeat "5" as join_ref.
    channel->m_joinRef = nextRef();
    const QString token = m_accessToken ? m_accessToken() : m_endpoint.publicKey();
    send(channel->topic(), QStringLiteral("phx_join"), channel->joinPayload(token), channel->m_joinRef, channel->m_joinRef);
}

void RealtimeClient::ensureOpen()
{
    if (m_closing)
        return; // opened again once our close is through
    // A socket still connecting is left alone; the message waits in the outbox for onConnected.
    if (m_socket && m_socket->state() != QAbstractSocket::UnconnectedState)
        return;
    // Made once and reused for later opens, so the signals are connected only once.
    if (!m_socket) {
        m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        connect(m_socket, &QWebSocket::connected, this, &RealtimeClient::onConnected);
        connect(m_socket, &QWebSocket::textMessageReceived, this, &RealtimeClient::onTextMessage);
        connect(m_socket, &QWebSocket::disconnected, this, [this] {
            onSocketGone(QStringLiteral("socket closed"));
        });
        connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this](QAbstractSocket::SocketError error) {
            // In our own close the peer hanging up is expected, and the disconnected signal
            // completes it.
            if (error != QAbstractSocket::RemoteHostClosedError || !m_closing)
                onSocketGone(socketErrorText(error));
        });
    }
    QUrl url = m_endpoint.url(QStringLiteral("/realtime/v1/websocket"));
    url.setScheme(url.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
    url.setQuery(QStringLiteral("apikey=") + encodeQueryValue(m_endpoint.publicKey()) + QStringLiteral("&vsn=1.0.0"), QUrl::StrictMode);
    QNetworkRequest request(url);
    request.setRawHeader("apikey", m_endpoint.publicKey().toUtf8());
    m_socket->open(request);
}

void RealtimeClient::onConnected()
{
    // A beat left from an earlier connection can no longer be answered and would make the first
    // heartbeat here report a dead socket.
    m_pendingHeartbeat.clear();
    m_heartbeatTimer.start(heartbeatIntervalMs, [this] {
        heartbeat();
    });
    const QStringList outbox = std::exchange(m_outbox, {});
    for (const QString &text : outbox)
        m_socket->sendTextMessage(text);
}

void RealtimeClient::heartbeat()
{
    if (!isConnected())
        return;
    if (!m_pendingHeartbeat.isEmpty()) {
        // The last beat was never answered: the connection is dead even if TCP has not
        // noticed yet.
        onSocketGone(QStringLiteral("no heartbeat reply"));
        return;
    }
    // Noted before sending, so that the reply can clear it. A beat sent 25 s after connecting and
    // never answered is noticed at 50 s.
    m_pendingHeartbeat = nextRef();
    send(QStringLiteral("phoenix"), QStringLiteral("heartbeat"), {}, m_pendingHeartbeat);
    m_heartbeatTimer.start(heartbeatIntervalMs, [this] {
        heartbeat();
    });
}

void RealtimeClient::onTextMessage(const QString &text)
{
    // Text that is not a JSON object gives an empty topic, which matches no channel, as theirs
    // begin with "realtime:".
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString topic = message.value(QLatin1String("topic")).toString();
    const QString event = message.value(QLatin1String("event")).toString();
    // Through QVariant, so that a ref answered as a number still compares as text.
    const QString ref = message.value(QLatin1String("ref")).toVariant().toString();
    const QJsonObject payload = message.value(QLatin1String("payload")).toObject();
    if (topic == QLatin1String("phoenix")) {
        if (event == QLatin1String("phx_reply") && ref == m_pendingHeartbeat)
            m_pendingHeartbeat.clear();
        return;
    }
    // A handler may remove channels; walk a copy.
    const auto channels = m_channels;
    for (const auto &c : channels) {
        if (c && c->topic() == topic)
            c->handleMessage(event, ref, payload);
    }
}

void RealtimeClient::onSocketGone(const QString &error)
{
    if (m_closing) {
        // Our own close: nothing was lost. A join sent while it closed opens it again.
        m_closing = false;
        m_closeTimer.stop();
        m_heartbeatTimer.stop();
        m_pendingHeartbeat.clear();
        if (!m_outbox.isEmpty())
            ensureOpen();
        return;
    }
    m_heartbeatTimer.stop();
    m_pendingHeartbeat.clear();
    // These messages belong to the lost connection; kept, they would go out on the next one ahead
    // of fresh joins.
    m_outbox.clear();
    if (m_socket && m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    const auto channels = m_channels;
    for (const auto &c : channels) {
        if (c)
            c->end(RealtimeStatus::closed, error);
    }
}

void RealtimeClient::closeSocket()
{
    m_heartbeatTimer.stop();
    m_pendingHeartbeat.clear();
    if (m_socket && m_socket->state() != QAbstractSocket::UnconnectedState) {
        // Flush the leave before closing.
        m_socket->flush();
        // Set before close, so that a disconnected signal it raises is already taken as our own.
        m_closing = true;
        m_socket->close();
        // A server that never answers the close must not keep the next join waiting.
        m_closeTimer.start(closeTimeoutMs, [this] {
            // The abort leads to onSocketGone, which ends the closing state and reopens for
            // waiting messages.
            if (m_socket && m_closing)
                m_socket->abort();
        });
    }
}

} // namespace vorda
