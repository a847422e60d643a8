#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>
#include <QUrl>
#include <optional>

namespace vorda::e2e {

// The test backend as its own program, on a free port of 127.0.0.1, over the demo data:
// the server the application talks to, and the control API through which a test looks
// at the server's side and steers it.
class BackendProcess
{
public:
    BackendProcess();
    ~BackendProcess();
    BackendProcess(const BackendProcess &) = delete;
    BackendProcess &operator=(const BackendProcess &) = delete;

    // Starts the program and reads its address and key; false (with a warning) when it
    // does not come up.
    bool start();
    // SIGTERM, then waits; true when it ended cleanly (exit code 0).
    bool stop();

    [[nodiscard]] const QUrl &baseUrl() const
    {
        return m_baseUrl;
    }
    [[nodiscard]] const QString &publicKey() const
    {
        return m_publicKey;
    }

    // One control call; none when the backend did not answer or answered an error
    // (the status and body are warned).
    std::optional<QJsonDocument> control(const QByteArray &method, const QString &pathAndQuery, const QJsonObject &body = {});

    // Whether the program answers at all now (with any status), asked quietly.
    bool isAnswering();
    // The server goes away for ms (its own timer, in real time) and comes back on the same
    // port; returns once it no longer answers.
    bool goAway(int ms);
    // Waits in real time until the server answers again.
    bool waitUntilBack();

    // The user's current authenticator code (empty when the user has no factor).
    QString totpCode(const QString &email);
    // The rows of a view as that user reads them (empty email: every row as stored,
    // with the server's own "_" keys).
    QJsonArray rows(const QString &table, const QString &asEmail = {});
    // The requests received so far (method, path, query, headers, body).
    QJsonArray requests();
    // The requests with this method and path (and, when given, this part in their query).
    QJsonArray requestsTo(const QByteArray &method, const QString &path, const QString &queryPart = {});

private:
    QProcess m_process;
    QNetworkAccessManager m_nam;
    QUrl m_baseUrl;
    QString m_publicKey;
};

} // namespace vorda::e2e
