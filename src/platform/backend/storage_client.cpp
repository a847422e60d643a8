/*
 * Uploads and downloads objects over HTTP. Both operations build a request from m_endpoint with a
 * path from objectUrlPath, which refuses unacceptable names before anything is sent, and pass it
 * to send, which goes through sendWithBearer and turns a status outside 200 to 299 into a
 * StorageError. downloadToFile builds on download and touches the disk only once the whole body is
 * in memory.
 */
#include "storage_client.h"

#include "backend_errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace vorda {

namespace {

bool isSafeSegment(const QString &segment)
{
    if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
        return false;
    // Works on UTF-16 units: letters outside ASCII and spaces pass, and are left to the encoding
    // in objectUrlPath.
    for (const QChar c : segment) {
        if (c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

[[noreturn]] void throwStorageError(const HttpResponse &response)
{
    // A body that is not JSON ends as an empty object. Code and message are then empty, and only
    // the status tells what happened.
    const QJsonObject body = QJsonDocument::fromJson(response.body).object();
    // The service answers {"statusCode": "404", "error": "not_found", "message": ...}.
    QString code = body.value(QLatin1String("error")).toString();
    // toVariant lets a code sent as a number through as well as one sent as text.
    if (code.isEmpty())
        code = body.value(QLatin1String("code")).toVariant().toString();
    const QString message = body.value(QLatin1String("message")).toString();
    int status = response.status;
    // Read through a variant because the number comes as a string: "404" gives 404, a missing or
    // non-numeric value gives 0.
    const int inner = body.value(QLatin1String("statusCode")).toVariant().toInt();
    // A 400 whose body says "404" is thrown as 404, while a 403 stays 403 whatever the body says.
    if (status == 400 && inner >= 400)
        status = inner; // older versions wrap a 404 into a 400
    throw StorageError(status, code, message);
}

} // namespace

StorageClient::StorageClient(HttpClient &http, const BackendEndpoint &endpoint, AuthClient &auth)
    : m_http(http)
    , m_endpoint(endpoint)
    , m_auth(auth)
{
}

bool StorageClient::isSafePath(const QString &path)
{
    // split keeps empty parts, so a leading, trailing or doubled slash fails: "a//b" gives "a", ""
    // and "b". An empty path gives one empty segment and fails too.
    const QStringList segments = path.split(QLatin1Char('/'));
    for (const QString &s : segments) {
        if (!isSafeSegment(s))
            return false;
    }
    return true;
}

QString StorageClient::objectUrlPath(const QString &prefix, const QString &bucket, const QString &objectPath) const
{
    // Status 0 marks a failure found on this side, without an answer from the service.
    if (!isSafeSegment(bucket) || !isSafePath(objectPath))
        throw StorageError(0, QStringLiteral("bad_object_path"), QStringLiteral("bad object path"));
    QStringList encoded;
    // Encoded one by one, so that the slashes between segments remain separators.
    for (const QString &s : objectPath.split(QLatin1Char('/')))
        encoded.append(encodeSegment(s));
    return prefix + encodeSegment(bucket) + QLatin1Char('/') + encoded.join(QLatin1Char('/'));
}

QCoro::Task<HttpResponse> StorageClient::send(HttpRequest request)
{
    HttpResponse response = co_await sendWithBearer(m_http, m_auth, std::move(request));
    if (!response.isSuccess())
        throwStorageError(response);
    co_return response;
}

// The parameters are taken by value because the coroutine reads bucket and objectPath again after
// its co_await, when a caller's temporaries may be gone.
QCoro::Task<QString> StorageClient::upload(QString bucket, QString objectPath, QByteArray data, UploadOptions options)
{
    HttpRequest request = m_endpoint.request("POST", objectUrlPath(QStringLiteral("/storage/v1/object/"), bucket, objectPath));
    request.timeoutMs = options.timeoutMs;
    request.setHeader("Content-Type", options.contentType.toUtf8());
    request.setHeader("cache-control", "max-age=" + options.cacheControl.toUtf8());
    request.setHeader("x-upsert", options.upsert ? "true" : "false");
    request.body = std::move(data);
    const HttpResponse response = co_await send(std::move(request));
    const QString key = QJsonDocument::fromJson(response.body).object().value(QLatin1String("Key")).toString();
    // Without a "Key" in the answer the same form is put together here: bucket "a" and path
    // "b/c.png" give "a/b/c.png".
    co_return key.isEmpty() ? bucket + QLatin1Char('/') + objectPath : key;
}

QCoro::Task<QByteArray> StorageClient::download(QString bucket, QString objectPath, int timeoutMs)
{
    HttpRequest request = m_endpoint.request("GET", objectUrlPath(QStringLiteral("/storage/v1/object/authenticated/"), bucket, objectPath));
    request.timeoutMs = timeoutMs;
    const HttpResponse response = co_await send(std::move(request));
    co_return response.body;
}

QCoro::Task<> StorageClient::downloadToFile(QString bucket, QString objectPath, QString filePath, int timeoutMs)
{
    // A failed download throws here, before any folder or file is touched, so an existing filePath
    // survives it.
    const QByteArray data = co_await download(bucket, objectPath, timeoutMs);
    const QString partPath = filePath + QStringLiteral(".part");
    if (!QDir().mkpath(QFileInfo(filePath).absolutePath()))
        throw StorageError(0, QStringLiteral("file_write"), QStringLiteral("cannot create the folder"));
    QFile part(partPath);
    // A short write counts as a failure, and flush empties QFile's buffer so that a full disk
    // shows here and not unnoticed in close.
    if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate) || part.write(data) != data.size() || !part.flush()) {
        part.remove();
        throw StorageError(0, QStringLiteral("file_write"), part.errorString());
    }
    // Windows does not rename a file that is still open here.
    part.close();
    // Windows' rename does not replace: remove the old copy first.
    QFile::remove(filePath);
    if (!QFile::rename(partPath, filePath)) {
        QFile::remove(partPath);
        throw StorageError(0, QStringLiteral("file_write"), QStringLiteral("cannot move the download into place"));
    }
}

} // namespace vorda
