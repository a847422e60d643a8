#pragma once

#include "backend_core.h"
#include "join_fault.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>

class QWebSocket;

namespace vorda::testing {

class HttpServer;

// The realtime service: the Phoenix channel protocol (JSON, vsn 1.0.0) with postgres_changes
// listeners. Simplified: no broadcast or presence payloads, filters of the form column=eq.value only,
// and the pushed record is the row of the view that changed, reported under its first source table.
class RealtimeService : public QObject
{
    Q_OBJECT
public:
    RealtimeService(BackendCore &core, HttpServer &server, QObject *parent = nullptr);

    void setJoinFault(JoinFault fault, const QString &reason = QStringLiteral("join refused"));
    void closeChannels(); // phx_close on every joined channel
    void failChannels(); // phx_error on every joined channel
    void dropSockets();
    [[nodiscard]] int joinedChannelCount() const;
    [[nodiscard]] QList<QJsonObject> receivedMessages() const;
    void clearReceivedMessages();

    // Pushes a change of (schema, table) as if the database had made it.
    void pushChange(
        const QString &schema, const QString &table, const QString &type, const QJsonObject &record, const QJsonObject &oldRecord, const QString &view = {});

private:
    struct Listener {
        qint64 id = 0;
        QString event;
        QString schema;
        QString table;
        QString filter;
    };
    struct Channel {
        QString joinRef;
        Caller caller;
        QList<Listener> listeners;
    };
    struct Client {
        QPointer<QWebSocket> socket;
        QHash<QString, Channel> channels; // by topic
    };

    void onConnected(QWebSocket *socket);
    void onMessage(QWebSocket *socket, const QString &text);
    [[nodiscard]] bool knownSource(const QString &schema, const QString &table) const;
    void onStoreChanged(const QString &table, const QString &type, const QJsonObject &record, const QJsonObject &oldRecord);
    // Version 1 frames: topic, event, payload and ref (no join_ref, which only version 2 carries).
    void send(QWebSocket *socket, const QString &topic, const QString &event, const QJsonObject &payload, const QJsonValue &ref);

    BackendCore &m_core;
    QList<Client *> m_clients;
    JoinFault m_joinFault = JoinFault::None;
    QString m_joinFaultReason;
    qint64 m_nextListenerId = 1000;
    QList<QJsonObject> m_received;
};

} // namespace vorda::testing
