/*
 * Keeps the state of one channel and turns its incoming messages into statusChanged and
 * changeReceived signals. Listeners are registered first; subscribe then starts the join through
 * the client, and joinPayload describes the listeners to the server. The join reply fills
 * m_serverIds, which handleChange uses to map a change back to listener indexes. m_state decides
 * which messages count, and refusals, errors, closing and the time-out all finish in end.
 */
#include "realtime_channel.h"

#include "realtime_client.h"

namespace vorda {

RealtimeChannel::RealtimeChannel(RealtimeClient &client, QString topic, Clock &clock)
    : QObject(&client)
    , m_client(client)
    , m_topic(std::move(topic))
    , m_joinTimer(clock)
{
}

// The returned index is the one that later appears in RealtimeChange::listeners, so positions in
// the list must stay stable. Register before subscribing, since joinPayload carries the list as it
// stands when called.
int RealtimeChannel::onPostgresChanges(const QString &event, const QString &schema, const QString &table, const QString &filter)
{
    m_listeners.append(Listener { event, schema, table, filter });
    return int(m_listeners.size()) - 1;
}

void RealtimeChannel::subscribe(int timeoutMs)
{
    // A repeated call during or after a join does nothing; from idle or ended a new attempt
    // starts.
    if (m_state == State::joining || m_state == State::joined)
        return;
    m_state = State::joining;
    // The ids belong to one join; kept ones could map changes of the new join to the wrong
    // listener.
    m_serverIds.clear();
    // The timer starts before the client is asked, so any time spent before the join is sent
    // counts too.
    m_joinTimer.start(timeoutMs, [this, timeoutMs] {
        end(RealtimeStatus::timedOut, QStringLiteral("no join reply within %1 ms").arg(timeoutMs));
    });
    m_client.join(this);
}

QJsonObject RealtimeChannel::joinPayload(const QString &accessToken) const
{
    QJsonArray changes;
    for (const Listener &l : m_listeners) {
        QJsonObject entry { { QStringLiteral("event"), l.event }, { QStringLiteral("schema"), l.schema }, { QStringLiteral("table"), l.table } };
        // The key is left out, not sent empty, when the listener has no filter.
        if (!l.filter.isEmpty())
            entry.insert(QStringLiteral("filter"), l.filter);
        changes.append(entry);
    }
    const QJsonObject config {
        { QStringLiteral("broadcast"), QJsonObject { { QStringLiteral("self"), false } } },
        { QStringLiteral("presence"), QJsonObject { { QStringLiteral("key"), QString() } } },
        { QStringLiteral("postgres_changes"), changes },
    };
    return QJsonObject { { QStringLiteral("config"), config }, { QStringLiteral("access_token"), accessToken } };
}

void RealtimeChannel::handleMessage(const QString &event, const QString &ref, const QJsonObject &payload)
{
    // Messages that arrive late, after the channel has ended, are dropped here.
    if (m_state == State::idle || m_state == State::ended)
        return;
    if (event == QLatin1String("phx_reply")) {
        // The ref ties the reply to the current join; replies to other messages must not complete
        // it.
        if (m_state == State::joining && ref == m_joinRef)
            handleJoinReply(payload);
    } else if (event == QLatin1String("postgres_changes")) {
        if (m_state == State::joined)
            handleChange(payload);
    } else if (event == QLatin1String("system")) {
        // System messages with any other status change nothing.
        if (payload.value(QLatin1String("status")).toString() == QLatin1String("error"))
            end(RealtimeStatus::channelError, payload.value(QLatin1String("message")).toString());
    } else if (event == QLatin1String("phx_error")) {
        end(RealtimeStatus::channelError, QStringLiteral("channel error"));
    } else if (event == QLatin1String("phx_close")) {
        end(RealtimeStatus::closed, {});
    }
}

void RealtimeChannel::handleJoinReply(const QJsonObject &payload)
{
    const QJsonObject response = payload.value(QLatin1String("response")).toObject();
    if (payload.value(QLatin1String("status")).toString() != QLatin1String("ok")) {
        QString reason = response.value(QLatin1String("reason")).toString();
        end(RealtimeStatus::channelError, reason.isEmpty() ? QStringLiteral("join refused") : reason);
        return;
    }
    // The server numbers the listeners; match its list to ours by position, then by
    // the listener's fields.
    const QJsonArray bound = response.value(QLatin1String("postgres_changes")).toArray();
    for (qsizetype i = 0; i < bound.size(); ++i) {
        const QJsonObject b = bound.at(i).toObject();
        const qint64 id = b.value(QLatin1String("id")).toVariant().toLongLong();
        auto same = [&b](const Listener &l) {
            return b.value(QLatin1String("event")).toString() == l.event && b.value(QLatin1String("schema")).toString() == l.schema
                && b.value(QLatin1String("table")).toString() == l.table;
        };
        // Position goes first because the comparison leaves out the filter: two listeners that
        // differ only in their filter are told apart by position alone.
        if (i < m_listeners.size() && same(m_listeners.at(i))) {
            m_serverIds.insert(id, int(i));
            continue;
        }
        // Handles a reply in another order. With listeners 0 INSERT and 1 UPDATE on one table, a
        // reply of id 71 UPDATE, then id 70 INSERT, maps 71 to 1 and 70 to 0. An entry that fits
        // no listener is skipped.
        for (qsizetype j = 0; j < m_listeners.size(); ++j) {
            if (same(m_listeners.at(j))) {
                m_serverIds.insert(id, int(j));
                break;
            }
        }
    }
    m_joinTimer.stop();
    // The state changes before the signal, so a slot that runs at once already finds the channel
    // joined.
    m_state = State::joined;
    Q_EMIT statusChanged(RealtimeStatus::subscribed, {});
}

void RealtimeChannel::handleChange(const QJsonObject &payload)
{
    const QJsonObject data = payload.value(QLatin1String("data")).toObject();
    RealtimeChange change;
    change.schema = data.value(QLatin1String("schema")).toString();
    change.table = data.value(QLatin1String("table")).toString();
    change.type = data.value(QLatin1String("type")).toString();
    change.record = data.value(QLatin1String("record")).toObject();
    change.oldRecord = data.value(QLatin1String("old_record")).toObject();
    change.commitTimestamp = data.value(QLatin1String("commit_timestamp")).toString();
    const QJsonArray ids = payload.value(QLatin1String("ids")).toArray();
    for (const QJsonValue &id : ids) {
        const auto it = m_serverIds.constFind(id.toVariant().toLongLong());
        // Unknown ids are ignored, and a listener reached through two ids is listed once.
        if (it != m_serverIds.constEnd() && !change.listeners.contains(*it))
            change.listeners.append(*it);
    }
    // When no id is known, the change is matched by schema, table and event, where "*" takes any
    // type. The filter plays no part in this match. If this finds nothing either, no signal is
    // sent.
    if (change.listeners.isEmpty()) {
        for (qsizetype i = 0; i < m_listeners.size(); ++i) {
            const Listener &l = m_listeners.at(i);
            if (l.schema == change.schema && l.table == change.table && (l.event == QLatin1String("*") || l.event == change.type))
                change.listeners.append(int(i));
        }
    }
    if (!change.listeners.isEmpty())
        Q_EMIT changeReceived(change);
}

void RealtimeChannel::end(RealtimeStatus status, const QString &error)
{
    // The first cause wins: a close that follows an error is not reported again.
    if (m_state == State::idle || m_state == State::ended)
        return;
    m_joinTimer.stop();
    // With the state set before the signal, a slot may call subscribe again directly and is not
    // turned away as still joined.
    m_state = State::ended;
    Q_EMIT statusChanged(status, error);
}

} // namespace vorda
