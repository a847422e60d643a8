#pragma once

#include "clock.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace vorda {

class RealtimeClient;

namespace realtime {
Q_NAMESPACE
// What became of a channel's subscription. The client only reports; whoever owns the
// channel decides about retries.
enum class RealtimeStatus { subscribed, channelError, timedOut, closed };
Q_ENUM_NS(RealtimeStatus)
} // namespace realtime
using realtime::RealtimeStatus;

// One row change delivered on a channel.
struct RealtimeChange {
    QString schema;
    QString table;
    QString type; // "INSERT", "UPDATE", "DELETE"
    QJsonObject record;
    QJsonObject oldRecord;
    QString commitTimestamp;
    QList<int> listeners; // the indices given by onPostgresChanges that it matched
};

// A channel of the realtime service ("realtime:<name>") with change listeners. Made by
// RealtimeClient::channel; listeners are added before subscribe.
class RealtimeChannel : public QObject
{
    Q_OBJECT

public:
    static constexpr int joinTimeoutMs = 10000;

    [[nodiscard]] const QString &topic() const
    {
        return m_topic;
    }
    [[nodiscard]] bool isJoined() const
    {
        return m_state == State::joined;
    }

    // Listens to changes of one table; event is "INSERT", "UPDATE", "DELETE" or "*".
    // Gives the listener's index, which changeReceived names.
    int onPostgresChanges(const QString &event, const QString &schema, const QString &table, const QString &filter = {});

    // Joins; the answer comes as statusChanged (subscribed, channelError, or timedOut
    // when no reply came within timeoutMs).
    void subscribe(int timeoutMs = joinTimeoutMs);

Q_SIGNALS:
    void statusChanged(vorda::RealtimeStatus status, const QString &error);
    void changeReceived(const vorda::RealtimeChange &change);

private:
    friend class RealtimeClient;
    enum class State { idle, joining, joined, ended };
    struct Listener {
        QString event;
        QString schema;
        QString table;
        QString filter;
    };

    RealtimeChannel(RealtimeClient &client, QString topic, Clock &clock);

    [[nodiscard]] QJsonObject joinPayload(const QString &accessToken) const;
    void handleMessage(const QString &event, const QString &ref, const QJsonObject &payload);
    void handleJoinReply(const QJsonObject &payload);
    void handleChange(const QJsonObject &payload);
    void end(RealtimeStatus status, const QString &error);

    RealtimeClient &m_client;
    QString m_topic;
    ClockTimer m_joinTimer;
    State m_state = State::idle;
    QString m_joinRef;
    QList<Listener> m_listeners;
    QHash<qint64, int> m_serverIds; // server listener id -> our index
};

} // namespace vorda

Q_DECLARE_METATYPE(vorda::RealtimeChange)
