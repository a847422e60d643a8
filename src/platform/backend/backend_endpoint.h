#pragma once

#include "http/http_client.h"

#include <QJsonDocument>
#include <QString>
#include <QUrl>

namespace vorda {

// The backend's base address and public key, and the requests made from them: every
// request carries the "apikey" header; paths are joined to the base without its
// trailing "/".
class BackendEndpoint
{
public:
    // Throws StateError for an address that is not https (plain http only on loopback).
    BackendEndpoint(const QUrl &baseUrl, QString publicKey);

    [[nodiscard]] const QUrl &baseUrl() const
    {
        return m_base;
    }
    [[nodiscard]] const QString &publicKey() const
    {
        return m_publicKey;
    }

    // base + path; encodedQuery is already percent-encoded ("a=eq.x&b=gt.1").
    [[nodiscard]] QUrl url(const QString &path, const QString &encodedQuery = {}) const;

    [[nodiscard]] HttpRequest request(const QByteArray &method, const QString &path, const QString &encodedQuery = {}) const;
    // Adds "Content-Type: application/json" and the compact JSON text as body.
    [[nodiscard]] HttpRequest jsonRequest(const QByteArray &method, const QString &path, const QJsonDocument &body, const QString &encodedQuery = {}) const;

private:
    QUrl m_base;
    QString m_publicKey;
};

// One path segment, percent-encoded (also "/", "?", "#" and "%").
[[nodiscard]] QString encodeSegment(const QString &segment);
// A query value, percent-encoded so that "+", "&", "=", "#" and "%" arrive as written.
[[nodiscard]] QString encodeQueryValue(const QString &value);

} // namespace vorda
