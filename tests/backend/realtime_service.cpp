/*
 * Answers Phoenix channel frames over WebSocket and pushes row changes to the channels that listen
 * for them. Each socket gets a client record holding its joined channels by topic, and each
 * channel keeps the caller it joined as and its listeners. Control comes in two ways: a text frame
 * from a client changes that client's channels, and a change in the store, or a direct push, is
 * checked against each joined channel and sent where it matches. Other events on a topic need a
 * successful join first, and a configured join fault can stop that join at several points.
 */
#include "realtime_service.h"

#include "http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebSocket>

namespace vorda::testing {

namespace {

// The database's type names, as the change messages list the columns.
QString databaseType(const QString &kind)
{
    // Names follow PostgreSQL's internal spelling, where a leading underscore marks an array type:
    // "text[]" gives "_text" and "int" gives "int8". A kind not listed here is reported as "text".
    static const QHash<QString, QString> types { { "text", "text" }, { "int", "int8" }, { "real", "float8" }, { "bool", "bool" }, { "datetime", "timestamptz" },
        { "text[]", "_text" } };
    return types.value(kind, "text");
}

} // namespace

RealtimeService::RealtimeService(BackendCore &core, HttpServer &server, QObject *parent)
    : QObject(parent)
    , m_core(core)
{
    connect(&server, &HttpServer::webSocketConnected, this, &RealtimeService::onConnected);
    connect(&core.store, &DataStore::changed, this, &RealtimeService::onStoreChanged);
}

void RealtimeService::setJoinFault(JoinFault fault, const QString &reason)
{
    // The fault is read when a join arrives, so channels already joined are untouched, and it
    // stays in force for later joins until it is set again.
    m_joinFault = fault;
    m_joinFaultReason = reason;
}

void RealtimeService::closeChannels()
{
    for (Client *c : m_clients) {
        // The frame goes out before the channels are cleared because it needs their topic and join
        // ref. The socket stays open, so the client can join again on the same connection.
        for (auto it = c->channels.begin(); it != c->channels.end(); ++it) {
            send(c->socket, it.key(), "phx_close", {}, it->joinRef);
        }
        c->channels.clear();
    }
}

void RealtimeService::failChannels()
{
    for (Client *c : m_clients) {
        for (auto it = c->channels.begin(); it != c->channels.end(); ++it) {
            send(c->socket, it.key(), "phx_error", {}, it->joinRef);
        }
        c->channels.clear();
    }
}

void RealtimeService::dropSockets()
{
    // Iterates over a copy because abort() can emit disconnected at once, and that handler removes
    // the client from m_clients and deletes it. Looping over the member itself would leave the
    // iterator invalid, and c must not be touched after the abort.
    const auto clients = m_clients;
    for (Client *c : clients) {
        if (c->socket) {
            c->socket->abort();
        }
    }
}

int RealtimeService::joinedChannelCount() const
{
    int n = 0;
    for (const Client *c : m_clients) {
        // A topic joined from two sockets counts twice.
        n += int(c->channels.size());
    }
    return n;
}

QList<QJsonObject> RealtimeService::receivedMessages() const
{
    return m_received;
}

void RealtimeService::clearReceivedMessages()
{
    m_received.clear();
}

void RealtimeService::onConnected(QWebSocket *socket)
{
    auto *client = new Client;
    client->socket = socket;
    m_clients.append(client);
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString &text) {
        onMessage(socket, text);
    });
    // The only place where a client record is freed. The socket is still emitting its signal here,
    // so it is released with deleteLater() rather than deleted directly.
    connect(socket, &QWebSocket::disconnected, this, [this, client, socket] {
        m_clients.removeOne(client);
        delete client;
        socket->deleteLater();
    });
}

void RealtimeService::send(QWebSocket *socket, const QString &topic, const QString &event, const QJsonObject &payload, const QJsonValue &ref)
{
    if (!socket) {
        return;
    }
    const QJsonObject message { { "topic", topic }, { "event", event }, { "payload", payload }, { "ref", ref } };
    socket->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void RealtimeService::onMessage(QWebSocket *socket, const QString &text)
{
    Client *client = nullptr;
    for (Client *c : m_clients) {
        if (c->socket == socket) {
            client = c;
        }
    }
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!client || !doc.isObject()) {
        return; // the hosted service ignores frames it cannot decode
    }
    const QJsonObject m = doc.object();
    // Recorded before any handling, so heartbeats, refused joins and joins left unanswered appear
    // in the list too.
    m_received.append(m);
    const QString topic = m.value("topic").toString();
    const QString event = m.value("event").toString();
    const QJsonValue ref = m.value("ref");
    const QJsonObject payload = m.value("payload").toObject();

    if (topic == "phoenix" && event == "heartbeat") {
        send(socket, topic, "phx_reply", { { "status", "ok" }, { "response", QJsonObject {} } }, ref);
        return;
    }
    if (event == "phx_join") {
        if (m_joinFault == JoinFault::Ignore) {
            return; // the join is never answered: the client's time-out runs out
        }
        // Frames without a join_ref use their own ref as the join's identity; it is kept to label
        // the phx_close or phx_error that later ends the channel.
        const QJsonValue joinRef = m.contains("join_ref") ? m.value("join_ref") : ref;
        if (m_joinFault == JoinFault::Refuse) {
            send(socket, topic, "phx_reply", { { "status", "error" }, { "response", QJsonObject { { "reason", m_joinFaultReason } } } }, ref);
            return;
        }
        Channel channel;
        channel.joinRef = joinRef.toString();
        const QString token = payload.value("access_token").toString();
        // A join without a token takes the identity of the public key. The access_token event
        // below has no such fallback.
        channel.caller = token.isEmpty() ? m_core.callerOfToken(m_core.publicKey) : m_core.callerOfToken(token.toUtf8());
        if (!channel.caller.valid) {
            send(socket, topic, "phx_reply",
                { { "status", "error" }, { "response", QJsonObject { { "reason", "Invalid JWT Token: " + channel.caller.error } } } }, ref);
            return;
        }
        QJsonArray answered;
        for (const QJsonValue &v : payload.value("config").toObject().value("postgres_changes").toArray()) {
            const QJsonObject o = v.toObject();
            // Missing fields widen the match: a request with only a table listens for every event
            // on that table in schema "public". Ids come from one counter shared by all clients,
            // so no two listeners have the same id.
            Listener l { m_nextListenerId++, o.value("event").toString("*"), o.value("schema").toString("public"), o.value("table").toString("*"),
                o.value("filter").toString() };
            channel.listeners.append(l);
            QJsonObject a { { "id", l.id }, { "event", l.event }, { "schema", l.schema }, { "table", l.table } };
            if (!l.filter.isEmpty()) {
                a.insert("filter", l.filter);
            }
            answered.append(a);
        }
        // Joining a topic again replaces its earlier channel, listeners included. The channel is
        // stored before the subscription is checked, so the failure branch below has to remove it.
        client->channels.insert(topic, channel);
        send(socket, topic, "phx_reply", { { "status", "ok" }, { "response", QJsonObject { { "postgres_changes", answered } } } }, ref);
        // A channel without listeners gets no system message, and a SubscriptionFails fault has no
        // effect on it.
        if (!channel.listeners.isEmpty()) {
            const QString sub = topic.startsWith("realtime:") ? topic.mid(9) : topic;
            // The subscription is made after the join reply, so its failure comes as a system message.
            QString unknown;
            for (const Listener &l : channel.listeners) {
                if (l.table != "*" && !knownSource(l.schema, l.table)) {
                    unknown = l.schema + "." + l.table;
                }
            }
            // One unknown table fails the whole channel, and its name takes precedence over the
            // configured reason. With several unknown tables, the last one is named.
            if (m_joinFault == JoinFault::SubscriptionFails || !unknown.isEmpty()) {
                const QString why = unknown.isEmpty() ? m_joinFaultReason : "relation " + unknown + " does not exist";
                send(socket, topic, "system",
                    { { "channel", sub }, { "extension", "postgres_changes" }, { "message", "Subscribing to PostgreSQL failed: " + why },
                        { "status", "error" } },
                    QJsonValue::Null);
                client->channels.remove(topic);
            } else {
                send(socket, topic, "system",
                    { { "channel", sub }, { "extension", "postgres_changes" }, { "message", "Subscribed to PostgreSQL" }, { "status", "ok" } },
                    QJsonValue::Null);
            }
        }
        return;
    }
    auto it = client->channels.find(topic);
    if (it == client->channels.end()) {
        send(socket, topic, "phx_reply", { { "status", "error" }, { "response", QJsonObject { { "reason", "unmatched topic" } } } }, ref);
        return;
    }
    if (event == "phx_leave") {
        // Copied first, because erasing the channel invalidates the iterator and the closing frame
        // still needs the ref.
        const QString joinRef = it->joinRef;
        client->channels.erase(it);
        send(socket, topic, "phx_reply", { { "status", "ok" }, { "response", QJsonObject {} } }, ref);
        send(socket, topic, "phx_close", {}, joinRef);
        return;
    }
    if (event == "access_token") {
        const Caller caller = m_core.callerOfToken(payload.value("access_token").toString().toUtf8());
        if (!caller.valid) {
            const QString joinRef = it->joinRef;
            client->channels.erase(it);
            send(socket, topic, "system", { { "extension", "system" }, { "message", "Invalid JWT Token: " + caller.error }, { "status", "error" } },
                QJsonValue::Null);
            send(socket, topic, "phx_close", {}, joinRef);
            return;
        }
        // Later pushes are checked and personalised for the new caller, while the listeners and
        // their ids stay as they were.
        it->caller = caller;
        return; // the token is taken without a reply
    }
    // broadcast and presence are accepted and ignored.
}

bool RealtimeService::knownSource(const QString &schema, const QString &table) const
{
    for (const TableDef *def : m_core.store.tables()) {
        for (const SourceTable &source : def->sources) {
            if (source.schema == schema && source.table == table) {
                return true;
            }
        }
    }
    return false;
}

void RealtimeService::onStoreChanged(const QString &table, const QString &type, const QJsonObject &record, const QJsonObject &oldRecord)
{
    // Changes to tables whose name starts with an underscore are never announced.
    if (table.startsWith('_')) {
        return;
    }
    const TableDef *def = m_core.store.table(table);
    SourceTable source { "public", table };
    if (def && !def->sources.isEmpty()) {
        source = def->sources.first();
    }
    // The change carries the source table's name, which listeners match on, while the view's name
    // goes along to personalise the row and list its columns.
    pushChange(source.schema, source.table, type, record, oldRecord, table);
}

void RealtimeService::pushChange(
    const QString &schema, const QString &table, const QString &type, const QJsonObject &record, const QJsonObject &oldRecord, const QString &view)
{
    const QString commit = QDateTime::fromMSecsSinceEpoch(m_core.nowMs(), Qt::UTC).toString("yyyy-MM-ddTHH:mm:ss.zzzZ");
    // A deleted row exists only in the old record, so visibility and filters are judged on that
    // one.
    const QJsonObject &row = type == "DELETE" ? oldRecord : record;
    for (Client *c : m_clients) {
        for (auto it = c->channels.begin(); it != c->channels.end(); ++it) {
            const Channel &ch = it.value();
            if (!ch.caller.authenticated || !m_core.canSee(ch.caller, row)) {
                continue;
            }
            const QJsonObject shown = m_core.personalise(view.isEmpty() ? table : view, row, ch.caller);
            QJsonArray ids;
            for (const Listener &l : ch.listeners) {
                if ((l.event != "*" && l.event != type) || l.schema != schema || (l.table != "*" && l.table != table)) {
                    continue;
                }
                if (!l.filter.isEmpty()) {
                    // For "site_id=eq.7", eq is 7, so the column is left(7), "site_id", and the
                    // value is mid(11), "7". The comparison uses the personalised row, and a
                    // filter without "=eq." matches nothing.
                    const qsizetype eq = l.filter.indexOf("=eq.");
                    if (eq < 0 || toJson(shown.value(l.filter.left(eq))) != toJson(QJsonValue(l.filter.mid(eq + 4)))) {
                        continue;
                    }
                }
                // Matching listeners of a channel share one frame, so a row caught by two of them
                // is sent once with both ids.
                ids.append(l.id);
            }
            if (ids.isEmpty()) {
                continue;
            }
            QJsonArray columns;
            if (const TableDef *def = m_core.store.table(view.isEmpty() ? table : view)) {
                for (const Column &col : def->columns) {
                    columns.append(QJsonObject { { "name", col.name }, { "type", databaseType(col.kind) } });
                }
            }
            // An INSERT has an empty old_record, a DELETE has an empty record, and otherwise
            // old_record carries only the id.
            const QJsonObject data { { "schema", schema }, { "table", table }, { "commit_timestamp", commit }, { "type", type }, { "columns", columns },
                { "errors", QJsonValue::Null }, { "record", type == "DELETE" ? QJsonObject {} : shown },
                { "old_record", type == "INSERT" ? QJsonObject {} : QJsonObject { { "id", row.value("id") } } } };
            send(c->socket, it.key(), "postgres_changes", { { "ids", ids }, { "data", data } }, QJsonValue::Null);
        }
    }
}

} // namespace vorda::testing
