/*
 * Runs the test backend as a child process and talks to it over HTTP. start reads the base address
 * and the public key from the child's output, and the requests build on them, so it has to succeed
 * first. control carries the commands and queries, while isAnswering is the probe that goAway and
 * waitUntilBack poll. Both wait in a local event loop, so the caller blocks while Qt events are
 * still handled.
 */
#include "backend_process.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

namespace vorda::e2e {

namespace {

// Safety limits only: a backend that does not come up or answer fails the road.
constexpr int startLimitMs = 20000;
constexpr int answerLimitMs = 15000;

} // namespace

BackendProcess::BackendProcess()
{
    m_process.setProgram(QStringLiteral(VORDA_TEST_BACKEND_BINARY));
    m_process.setArguments({ QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), QStringLiteral("demo") });
    // Its complaints belong in the test's output.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

BackendProcess::~BackendProcess()
{
    stop();
}

bool BackendProcess::start()
{
    m_process.start();
    if (!m_process.waitForStarted(startLimitMs)) {
        qWarning("test backend: %s", qPrintable(m_process.errorString()));
        return false;
    }
    // First line: the base address; second: "public key: <key>".
    QList<QByteArray> lines;
    QByteArray pending;
    while (lines.size() < 2) {
        // Both lines may arrive in one read, so the buffer is checked first; waiting for new data
        // then would run into the limit. The limit applies to each wait, not to the whole loop.
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(startLimitMs)) {
            qWarning("test backend: no address on its output (%s)", qPrintable(m_process.errorString()));
            return false;
        }
        while (m_process.canReadLine())
            lines.append(m_process.readLine().trimmed());
    }
    m_baseUrl = QUrl(QString::fromUtf8(lines.at(0)));
    const QByteArray keyPrefix = "public key: ";
    // port() is -1 when the address names none, so the child has to print the port it really
    // listens on.
    if (!m_baseUrl.isValid() || m_baseUrl.port() <= 0 || !lines.at(1).startsWith(keyPrefix)) {
        qWarning("test backend: unexpected output: %s / %s", lines.at(0).constData(), lines.at(1).constData());
        return false;
    }
    m_publicKey = QString::fromUtf8(lines.at(1).mid(keyPrefix.size()));
    return true;
}

bool BackendProcess::stop()
{
    // A repeated call, such as the destructor's after an explicit stop, reports the stored exit
    // result and sends no signal.
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    // Success needs the child to handle the signal and exit with code 0; dying from the signal
    // counts as a crash exit.
    m_process.terminate();
    if (!m_process.waitForFinished(startLimitMs)) {
        qWarning("test backend: did not end on SIGTERM");
        m_process.kill();
        m_process.waitForFinished(startLimitMs);
        return false;
    }
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

std::optional<QJsonDocument> BackendProcess::control(const QByteArray &method, const QString &pathAndQuery, const QJsonObject &body)
{
    QUrl url = m_baseUrl;
    // The query is split off because setPath would encode the question mark as part of the path.
    // "totp?email=x" gives the path "/__control/totp" and the query "email=x"; without a mark the
    // index is -1, and left(-1) returns the whole text.
    const qsizetype mark = pathAndQuery.indexOf(QLatin1Char('?'));
    url.setPath(QStringLiteral("/__control/") + pathAndQuery.left(mark));
    if (mark >= 0)
        url.setQuery(pathAndQuery.mid(mark + 1));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QByteArray payload = body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
    QNetworkReply *reply = m_nam.sendCustomRequest(request, method, payload);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Whichever comes first, the reply or this timer, ends the loop.
    QTimer::singleShot(answerLimitMs, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray answer = reply->isFinished() ? reply->readAll() : QByteArray();
    // The status alone is not enough: at the timeout a 200 may have arrived with its body still
    // incomplete.
    if (!reply->isFinished() || status < 200 || status >= 300) {
        qWarning("control %s %s: %d %s", method.constData(), qPrintable(pathAndQuery), status, answer.constData());
        return std::nullopt;
    }
    // A 2xx answer without valid JSON gives a null document inside a filled optional, so it still
    // counts as success for goAway.
    return QJsonDocument::fromJson(answer);
}

bool BackendProcess::isAnswering()
{
    QUrl url = m_baseUrl;
    url.setPath(QStringLiteral("/auth/v1/health"));
    QNetworkRequest request(url);
    request.setRawHeader("apikey", m_publicKey.toUtf8());
    request.setTransferTimeout(answerLimitMs);
    QNetworkReply *reply = m_nam.head(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    // Any HTTP status counts as an answer, even an error. Without a connection the attribute is
    // missing and toInt() gives 0. The transfer timeout finishes the reply too, so the loop above
    // needs no timer.
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() > 0;
}

bool BackendProcess::goAway(int ms)
{
    if (!control("POST", QStringLiteral("down"), QJsonObject { { QStringLiteral("ms"), ms } }))
        return false;
    const QDeadlineTimer deadline(answerLimitMs);
    // An accepted command does not mean the backend is gone yet, so this returns only after a
    // probe has failed.
    while (isAnswering()) {
        if (deadline.hasExpired()) {
            qWarning("test backend: still answers after it was told to go away");
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

bool BackendProcess::waitUntilBack()
{
    const QDeadlineTimer deadline(startLimitMs);
    while (!isAnswering()) {
        // Checked between probes only, so a slow last probe can stretch the wait past the limit.
        if (deadline.hasExpired()) {
            qWarning("test backend: not back after %d ms", startLimitMs);
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}

QString BackendProcess::totpCode(const QString &email)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("email"), email);
    const auto answer = control("GET", QStringLiteral("totp?") + query.toString(QUrl::FullyEncoded));
    return answer ? answer->object().value(QLatin1String("code")).toString() : QString();
}

QJsonArray BackendProcess::rows(const QString &table, const QString &asEmail)
{
    QString path = QStringLiteral("rows/") + table;
    if (!asEmail.isEmpty()) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("as"), asEmail);
        path += QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
    }
    const auto answer = control("GET", path);
    // A failed request and a table without rows both give an empty array; only the warning from
    // control tells them apart.
    return answer ? answer->array() : QJsonArray();
}

QJsonArray BackendProcess::requests()
{
    const auto answer = control("GET", QStringLiteral("requests"));
    return answer ? answer->array() : QJsonArray();
}

QJsonArray BackendProcess::requestsTo(const QByteArray &method, const QString &path, const QString &queryPart)
{
    QJsonArray out;
    for (const QJsonValue &r : requests()) {
        // Method and path must match exactly, the query only in part: "id=1" also finds "id=12",
        // and an empty queryPart matches every query.
        if (r[QLatin1String("method")].toString().toLatin1() == method && r[QLatin1String("path")].toString() == path
            && r[QLatin1String("query")].toString().contains(queryPart))
            out.append(r);
    }
    return out;
}

} // namespace vorda::e2e
