#pragma once

#include "backend_core.h"

#include <QMap>

namespace vorda::testing {

struct StoredObject {
    QByteArray bytes;
    QByteArray contentType;
    QByteArray cacheControl;
    QString id;
};

// The storage service under /storage/v1: object upload, download and delete. Simplified: any
// signed-in user may read and write every object of a known bucket; no signed or public URLs.
class StorageService
{
public:
    explicit StorageService(BackendCore &core);

    [[nodiscard]] HttpResponse handle(const HttpRequest &request, const QString &path);

    QStringList buckets { QStringLiteral("people-pictures") };
    QMap<QString, StoredObject> objects; // by "bucket/path"

private:
    HttpResponse upload(const HttpRequest &request, const QString &bucket, const QString &key, bool update);
    HttpResponse download(const HttpRequest &request, const QString &bucket, const QString &key);
    HttpResponse remove(const QString &bucket, const QString &key);
    HttpResponse removeMany(const HttpRequest &request, const QString &bucket);

    BackendCore &m_core;
};

[[nodiscard]] HttpResponse storageError(int httpStatus, const QString &statusCode, const QString &error, const QString &message);

} // namespace vorda::testing
