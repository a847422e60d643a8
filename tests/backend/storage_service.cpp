/*
 * Serves object requests from an in-memory map whose keys are the bucket name, a slash and the
 * object's path. The entry point settles the caller first, then takes bucket and key from the
 * path, and passes on only requests for a known bucket to the upload, download or delete code.
 * Uploads take either a raw body or a multipart form and store bytes, type, cache rule and id
 * together, which downloads then turn into headers. Nothing is written to disk, so the objects
 * live as long as the service.
 */
#include "storage_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace vorda::testing {

namespace {

// Splitting at the slash also catches a leading, trailing or doubled one: "a//b" gives "a", "" and
// "b", and the empty segment refuses the key. Dot segments are refused rather than resolved, so
// two spellings never mean one object.
bool validKey(const QString &key)
{
    if (key.isEmpty() || key.contains('\\')) {
        return false;
    }
    for (const QString &segment : key.split('/')) {
        if (segment.isEmpty() || segment == "." || segment == "..") {
            return false;
        }
    }
    return true;
}

// The file part of a multipart/form-data body, with its type and the cacheControl field.
bool readMultipart(const QByteArray &contentType, const QByteArray &body, StoredObject &out)
{
    // The 9 below is the length of "boundary=". For example boundary="abc"; charset=x is cut at
    // the semicolon to "abc" and then loses its quotes.
    const qsizetype b = contentType.indexOf("boundary=");
    if (b < 0) {
        return false;
    }
    QByteArray boundary = contentType.mid(b + 9).split(';').first().trimmed();
    if (boundary.startsWith('"') && boundary.endsWith('"')) {
        boundary = boundary.mid(1, boundary.size() - 2);
    }
    const QByteArray delimiter = "--" + boundary;
    bool found = false;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // Two dashes right after the delimiter mark the closing one, so the walk ends here with
        // whatever was found.
        if (body.mid(pos, 2) == "--") {
            break;
        }
        const qsizetype headEnd = body.indexOf("\r\n\r\n", pos);
        // A part ends at the line break before the next delimiter; that break belongs to the
        // delimiter and must stay out of the stored bytes. A part without a blank line after its
        // head, or without a following delimiter, fails the whole body.
        const qsizetype next = body.indexOf("\r\n" + delimiter, headEnd);
        if (headEnd < 0 || next < 0) {
            return false;
        }
        // The lower-cased copy serves only to find the field name; the content type is read from
        // the raw head, so its value keeps its case.
        const QByteArray head = body.mid(pos, headEnd - pos).toLower();
        const QByteArray headRaw = body.mid(pos, headEnd - pos);
        const QByteArray content = body.mid(headEnd + 4, next - headEnd - 4);
        if (head.contains("name=\"cachecontrol\"")) {
            out.cacheControl = "max-age=" + content.trimmed();
        } else {
            // A part that isn't the cache field counts as the file, whatever its name; with
            // several, the last one's bytes stay.
            out.bytes = content;
            found = true;
            for (const QByteArray &line : headRaw.split('\n')) {
                if (line.trimmed().toLower().startsWith("content-type:")) {
                    out.contentType = line.mid(line.indexOf(':') + 1).trimmed();
                }
            }
        }
        // Steps over the line break only, so that pos stands on the delimiter again, as the top of
        // the loop expects.
        pos = next + 2;
    }
    // False for a form that holds only the cache field, which upload answers as a body without a
    // file.
    return found;
}

} // namespace

// The service answers its errors with HTTP 400 and the meant status as text in statusCode
// ({"statusCode":"404","error":"not_found",...}); only unknown routes get a real 404.
HttpResponse storageError(int httpStatus, const QString &statusCode, const QString &error, const QString &message)
{
    return HttpResponse::json(
        httpStatus, QJsonDocument(QJsonObject { { "statusCode", statusCode }, { "error", error }, { "message", message } }).toJson(QJsonDocument::Compact));
}

StorageService::StorageService(BackendCore &core)
    : m_core(core)
{
}

HttpResponse StorageService::handle(const HttpRequest &request, const QString &path)
{
    const Caller caller = m_core.callerOf(request);
    if (!caller.valid) {
        return storageError(400, "403", "Unauthorized", caller.error == "JWT expired" ? "jwt expired" : "invalid signature");
    }
    if (!caller.authenticated) {
        return storageError(400, "403", "Unauthorized", "new row violates row-level security policy");
    }
    // Group 1 is the optional "authenticated/", 2 the bucket, 3 the key with its slashes:
    // "/object/b/x/y.png" gives bucket "b" and key "x/y.png", and "/object/b" gives an empty key.
    static const QRegularExpression objectPath("^/object/(authenticated/)?([^/]+)(?:/(.*))?$");
    const auto m = objectPath.match(path);
    if (!m.hasMatch()) {
        return storageError(404, "404", "not_found", "Route " + QString::fromLatin1(request.method) + ":" + path + " not found");
    }
    const QString bucket = m.captured(2);
    const QString key = m.captured(3);
    if (!buckets.contains(bucket)) {
        return storageError(400, "404", "Bucket not found", "Bucket not found");
    }
    // Has to come before the key check, which would refuse the empty key of a bulk delete.
    if (key.isEmpty() && request.method == "DELETE" && m.captured(1).isEmpty()) {
        return removeMany(request, bucket);
    }
    if (!validKey(key)) {
        return storageError(400, "400", "InvalidKey", "Invalid key: " + key);
    }
    const QByteArray &method = request.method;
    // The "authenticated/" form serves reads only; writes and deletes on it fall through to the
    // 405 below.
    if ((method == "POST" || method == "PUT") && m.captured(1).isEmpty()) {
        return upload(request, bucket, key, method == "PUT");
    }
    if (method == "GET" || method == "HEAD") {
        return download(request, bucket, key);
    }
    if (method == "DELETE" && m.captured(1).isEmpty()) {
        return remove(bucket, key);
    }
    return storageError(405, "405", "Method Not Allowed", "Method not allowed");
}

// POST creates and PUT replaces, and x-upsert lifts both conditions: a POST on an existing key or
// a PUT on a missing one is refused only without it.
HttpResponse StorageService::upload(const HttpRequest &request, const QString &bucket, const QString &key, bool update)
{
    const QString full = bucket + '/' + key;
    const bool upsert = request.header("x-upsert").toLower() == "true";
    const bool exists = objects.contains(full);
    if (exists && !upsert && !update) {
        return storageError(400, "409", "Duplicate", "The resource already exists");
    }
    if (!exists && update && !upsert) {
        return storageError(400, "404", "not_found", "Object not found");
    }
    StoredObject o;
    const QByteArray type = request.header("content-type");
    if (type.toLower().startsWith("multipart/form-data")) {
        if (!readMultipart(type, request.body, o)) {
            return storageError(400, "400", "InvalidRequest", "The multipart body has no file");
        }
    } else {
        o.bytes = request.body;
        o.contentType = type.isEmpty() ? QByteArray("text/plain;charset=UTF-8") : type;
    }
    // The form's own cache field wins over the header. A bare "60" becomes "max-age=60", a value
    // that already starts with "max-age" stays as it is, and without either an hour applies.
    if (o.cacheControl.isEmpty()) {
        const QByteArray cc = request.header("cache-control");
        o.cacheControl = cc.isEmpty() ? QByteArray("max-age=3600") : (cc.startsWith("max-age") ? cc : "max-age=" + cc);
    }
    // Replacing an object keeps its id; only a new key gets a new one.
    o.id = exists ? objects.value(full).id : newId();
    objects.insert(full, o);
    return HttpResponse::json(200, QJsonDocument(QJsonObject { { "Key", full }, { "Id", o.id } }).toJson(QJsonDocument::Compact));
}

HttpResponse StorageService::download(const HttpRequest &, const QString &bucket, const QString &key)
{
    const auto it = objects.constFind(bucket + '/' + key);
    if (it == objects.constEnd()) {
        return storageError(400, "404", "not_found", "Object not found");
    }
    HttpResponse r;
    r.body = it->bytes;
    r.setHeader("Content-Type", it->contentType);
    r.setHeader("Cache-Control", it->cacheControl);
    r.setHeader("ETag", '"' + it->id.toLatin1() + '"');
    return r;
}

HttpResponse StorageService::remove(const QString &bucket, const QString &key)
{
    if (objects.remove(bucket + '/' + key) == 0) {
        return storageError(400, "404", "not_found", "Object not found");
    }
    return HttpResponse::json(200, R"({"message":"Successfully deleted"})");
}

// Despite their name the "prefixes" are exact keys. Those not stored are skipped and the answer
// lists just what went: two keys of which one exists give one entry. A body that can't be parsed
// removes nothing and answers an empty list with 200.
HttpResponse StorageService::removeMany(const HttpRequest &request, const QString &bucket)
{
    QJsonArray removed;
    for (const QJsonValue &v : QJsonDocument::fromJson(request.body).object().value("prefixes").toArray()) {
        const QString full = bucket + '/' + v.toString();
        if (objects.remove(full) > 0) {
            removed.append(QJsonObject { { "name", v.toString() }, { "bucket_id", bucket } });
        }
    }
    return HttpResponse::json(200, QJsonDocument(removed).toJson(QJsonDocument::Compact));
}

} // namespace vorda::testing
