/*
 * Builds backend URLs and requests from one base address that is checked at construction.
 * jsonRequest extends request, which takes its address from url, so the header and the joining
 * rule each live in one place. Paths and queries must arrive encoded; encodeSegment and
 * encodeQueryValue produce such pieces.
 */
#include "backend_endpoint.h"

#include "state_error.h"

namespace vorda {

BackendEndpoint::BackendEndpoint(const QUrl &baseUrl, QString publicKey)
    : m_publicKey(std::move(publicKey))
{
    QString text = baseUrl.toString(QUrl::FullyEncoded);
    // A path such as "/auth/v1/health" brings its own slash, so a base path "/api/" is cut to
    // "/api" to avoid "/api//auth".
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    m_base = QUrl(text, QUrl::StrictMode);
    // url() starts from a copy of m_base, so a query or fragment accepted here would leak into the
    // requests.
    if (!isAllowedAddress(m_base) || !m_base.query().isEmpty() || !m_base.fragment().isEmpty())
        throw StateError(QStringLiteral("The backend address must be an https address (plain http only on this computer): %1").arg(m_base.host()));
}

QUrl BackendEndpoint::url(const QString &path, const QString &encodedQuery) const
{
    QUrl result = m_base;
    // Both halves are in encoded form, so a "%2F" from encodeSegment stays inside its segment.
    result.setPath(m_base.path(QUrl::FullyEncoded) + path, QUrl::StrictMode);
    if (!encodedQuery.isEmpty())
        result.setQuery(encodedQuery, QUrl::StrictMode);
    return result;
}

HttpRequest BackendEndpoint::request(const QByteArray &method, const QString &path, const QString &encodedQuery) const
{
    HttpRequest request;
    request.method = method;
    request.url = url(path, encodedQuery);
    request.setHeader("apikey", m_publicKey.toUtf8());
    return request;
}

HttpRequest BackendEndpoint::jsonRequest(const QByteArray &method, const QString &path, const QJsonDocument &body, const QString &encodedQuery) const
{
    HttpRequest r = request(method, path, encodedQuery);
    r.setHeader("Content-Type", "application/json");
    r.body = body.toJson(QJsonDocument::Compact);
    return r;
}

QString encodeSegment(const QString &segment)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

QString encodeQueryValue(const QString &value)
{
    // Keep the characters PostgREST's grammar uses unescaped where they are harmless.
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral(",.()*:")));
}

} // namespace vorda
