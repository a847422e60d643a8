#pragma once

#include "backend_endpoint.h"
#include "clock.h"
#include "realtime_channel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWebSocket>
#include <functional>

namespace vorda {

// A Phoenix channel client over one QWebSocket: joins with change listeners,
// heartbeats, access-token updates, leave and close. It never reconnects by itself:
// a lost socket ends every channel with the status closed.
class RealtimeClient : public QObject
{
    Q_OBJECT

public:
    static constexpr int heartbeatIntervalMs = 25000;
    static constexpr int closeTimeoutMs = 3000;

    // accessToken gives the token a join carries (the session's, or the public key).
    RealtimeClient(const BackendEndpoint &endpoint, Clock &clock, std::function<QString()> accessToken, QObject *parent = nullptr);
    ~RealtimeClient() override;

    // A new channel "realtime:<name>", owned by this client until removeChannel.
    RealtimeChannel *channel(const QString &name);
    // Leaves the channel (when joined) and deletes it; closes the socket when it was
    // the last one.
    void removeChannel(RealtimeChannel *channel);
    // Sends a new access token to every joined channel.
    void setAccessToken(const QString &token);

    [[nodiscard]] bool isConnected() const;
    [[nodiscard]] QList<RealtimeChannel *> channels() const;

private:
    friend class RealtimeChannel;

    QString nextRef();
    void send(const QString &topic, const QString &event, const QJsonObject &payload, const QString &ref, const QString &joinRef = {});
    void join(RealtimeChannel *channel);
    void ensureOpen();
    void onConnected();
    void onTextMessage(const QString &text);
    void onSocketGone(const QString &error);
    void heartbeat();
    void closeSocket();

    BackendEndpoint m_endpoint;
    Clock &m_clock;
    std::function<QString()> m_accessToken;
    QWebSocket *m_socket = nullptr;
    QList<QPointer<RealtimeChannel>> m_channels;
    QStringList m_outbox; // messages waiting for the socket to open
    ClockTimer m_heartbeatTimer;
    ClockTimer m_closeTimer;
    QString m_pendingHeartbeat;
    quint64 m_ref = 0;
    bool m_closing = false; // a close of our own is under way
};

} // namespace vorda
