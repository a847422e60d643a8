#pragma once

#include "auth_client.h"
#include "backend_endpoint.h"
#include "http/http_client.h"

#include <QByteArray>
#include <QString>

namespace vorda {

struct UploadOptions {
    QString contentType = QStringLiteral("application/octet-stream");
    QString cacheControl = QStringLiteral("3600"); // seconds
    bool upsert = false; // replace an existing object
    int timeoutMs = 30000;
};

// Files in the storage service's buckets, always with the session's authorisation.
// Bucket names and object paths are checked segment by segment (no empty, "." or ".."
// segment, no backslash, colon or control character) and percent-encoded. Failures:
// StorageError for a refusal, a bad path or a failed file write; TransportError for no
// answer.
class StorageClient
{
public:
    StorageClient(HttpClient &http, const BackendEndpoint &endpoint, AuthClient &auth);

    // Gives the stored key ("<bucket>/<path>").
    QCoro::Task<QString> upload(QString bucket, QString objectPath, QByteArray data, UploadOptions options = {});
    QCoro::Task<QByteArray> download(QString bucket, QString objectPath, int timeoutMs = 30000);
    // Downloads into "<filePath>.part", flushed, then moves it to filePath, so that a
    // partial download never stands under the final name.
    QCoro::Task<> downloadToFile(QString bucket, QString objectPath, QString filePath, int timeoutMs = 30000);

    // Whether every segment of a bucket or object path is acceptable.
    [[nodiscard]] static bool isSafePath(const QString &path);

private:
    [[nodiscard]] QString objectUrlPath(const QString &prefix, const QString &bucket, const QString &objectPath) const;
    QCoro::Task<HttpResponse> send(HttpRequest request);

    HttpClient &m_http;
    BackendEndpoint m_endpoint;
    AuthClient &m_auth;
};

} // namespace vorda
