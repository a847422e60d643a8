#pragma once

#include "join_fault.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QUrl>
#include <memory>
#include <optional>

namespace vorda::testing {

class AuthService;
class BackendCore;
class HttpServer;
class Procedures;
class RealtimeService;
class RestService;
class StorageService;
struct HttpRequest;
struct HttpResponse;

// One request as the backend received it (headers lower-cased).
struct ReceivedRequest {
    QByteArray method;
    QString path;
    QByteArray query; // percent-encoded, as sent
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
};

// A local server of the hosted backend's kind on 127.0.0.1: auth, REST, realtime and storage,
// seeded from JSON data sets, with faults on demand. Tests use it in-process; the program
// vorda-test-backend wraps it for the demo and the benchmarks.
class TestBackend : public QObject
{
    Q_OBJECT
public:
    explicit TestBackend(QObject *parent = nullptr);
    ~TestBackend() override;

    // Listens on 127.0.0.1:port (0 = any free port). The demo data is loaded first unless a data
    // set was loaded before.
    bool start(quint16 port = 0);
    void stop();
    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] quint16 port() const;
    [[nodiscard]] QUrl baseUrl() const; // http://127.0.0.1:<port>
    [[nodiscard]] QUrl realtimeUrl() const; // ws://127.0.0.1:<port>/realtime/v1/websocket?apikey=...&vsn=1.0.0
    [[nodiscard]] static QString publicKey();

    // Data sets: "demo" or a folder of <table>.json files (plus auth_users.json and objects/).
    bool loadDemoData(QString *error = nullptr);
    bool loadData(const QString &dir, QString *error = nullptr);
    // Replaces every view's rows with `rows` deterministic rows spread over all views (the demo
    // users and access rows stay, so the demo users can read them).
    void generate(int rows, quint32 seed);
    [[nodiscard]] static QString dataDir(); // the folder of the committed data sets

    // Rows as stored (hidden keys "_section", "_user" included). Changes made here reach the
    // realtime listeners of the table's source, as a database change would.
    [[nodiscard]] QList<QJsonObject> rows(const QString &table) const;
    QJsonObject insertRow(const QString &table, const QJsonObject &row);
    int updateRows(const QString &table, const QString &id, const QJsonObject &patch);
    int deleteRow(const QString &table, const QString &id);
    // Replaces a table's rows without telling realtime listeners: for fixtures.
    void setRows(const QString &table, const QList<QJsonObject> &rows);
    [[nodiscard]] QStringList tableNames() const;

    void putObject(const QString &bucket, const QString &path, const QByteArray &bytes, const QByteArray &contentType = "image/png");
    [[nodiscard]] std::optional<QByteArray> object(const QString &bucket, const QString &path) const;

    // The code the user's authenticator would show now (the clock offset included); empty
    // when the user has no factor.
    [[nodiscard]] QString totpCode(const QString &email) const;
    // A fresh session of the user (what the password grant answers: access_token, refresh_token,
    // expires_at, user), made without a request; empty for an unknown e-mail.
    [[nodiscard]] QJsonObject signIn(const QString &email);
    void setAccessTokenLifetime(int seconds);
    // Ends every session of the user on the server, as a sign-out elsewhere would.
    void endSessions(const QString &email);

    // Faults. A path prefix matches whole segments: the path itself or any path below it.
    void setLatency(int milliseconds);
    // Every answer on the path waits that much longer (a slow or stalled download).
    void delayAnswers(const QString &pathPrefix, int milliseconds);
    void failNext(const QString &pathPrefix, int status, int count = 1, const QByteArray &body = {});
    void dropNext(const QString &pathPrefix, int count = 1);
    // The next requests on the path wait unanswered until releaseHeld (answered then, with
    // the state of that moment).
    void holdNext(const QString &pathPrefix, int count = 1);
    void releaseHeld();
    [[nodiscard]] int heldCount() const;
    void goDown(); // stops listening and drops every connection
    bool comeBack(); // listens again on the same port
    void setClockOffset(qint64 seconds); // moves the backend's clock: token expiry, TOTP, challenges
    void setMaxRows(int rows); // the row cap per answer (1000 by default, 0 = none)
    void ignoreFilter(const QString &view, const QString &column); // reads of the view drop that column's filters
    void setJoinFault(JoinFault fault, const QString &reason = QStringLiteral("join refused"));
    void closeRealtimeChannels();
    void failRealtimeChannels();
    void dropRealtimeSockets();
    void clearFaults();

    [[nodiscard]] QList<ReceivedRequest> receivedRequests() const;
    void clearReceivedRequests();
    [[nodiscard]] QList<QJsonObject> receivedRealtimeMessages() const;
    [[nodiscard]] int joinedChannelCount() const;

private:
    static constexpr int holdStatus = -1;
    struct Fault {
        QString prefix;
        int status = 0; // 0 = drop the connection, holdStatus = hold the answer
        int count = 0;
        QByteArray body;
    };

    HttpResponse handle(const HttpRequest &request);
    HttpResponse control(const HttpRequest &request);
    HttpResponse faultAnswer(const HttpRequest &request, const Fault &fault) const;
    std::optional<HttpResponse> takeStatusFault(const HttpRequest &request);
    [[nodiscard]] std::optional<HttpResponse> apikeyRefusal(const HttpRequest &request) const;
    bool loadUsers(const QString &path, QString *error);
    void loadObjects(const QString &dir);

    std::unique_ptr<BackendCore> m_core;
    std::unique_ptr<Procedures> m_procedures;
    std::unique_ptr<AuthService> m_auth;
    std::unique_ptr<RestService> m_rest;
    std::unique_ptr<StorageService> m_storage;
    HttpServer *m_http = nullptr;
    RealtimeService *m_realtime = nullptr;
    quint16 m_port = 0;
    bool m_loaded = false;
    int m_latencyMs = 0;
    QList<std::pair<QString, int>> m_pathDelays;
    QList<Fault> m_faults;
    QList<ReceivedRequest> m_received;
};

} // namespace vorda::testing
