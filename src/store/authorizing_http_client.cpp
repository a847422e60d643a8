#include "authorizing_http_client.h"

#include "backend/backend_errors.h"
#include "refused_writes.h"
#include "rest_write.h"

namespace vorda {

namespace {

int portOf(const QUrl &url)
{
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOf(a) == portOf(b);
}

} // namespace

AuthorizingHttpClient::AuthorizingHttpClient(HttpClient &inner, TokenSource token, RefusedWrites &refused, const QUrl &backendBase, QString publicKey)
    : m_inner(inner)
    , m_token(std::move(token))
    , m_refused(refused)
    , m_backend(backendBase)
    , m_publicKey(std::move(publicKey))
{
}

bool AuthorizingHttpClient::isRefusedWrite(const HttpRequest &request, int status)
{
    return RestWrite::isWriteMethod(request.method) && request.url.path().contains(QStringLiteral("/rest/v1/")) && Refusal::isRefusalStatus(status);
}

QCoro::Task<HttpResponse> AuthorizingHttpClient::send(HttpRequest request)
{
    // The session's token and the key go to the backend only, whatever a request carries.
    const bool toBackend = sameOrigin(request.url, m_backend);
    if (const auto authorization = request.header("Authorization"); authorization && toBackend) {
        const std::optional<QString> token = m_token ? m_token() : std::nullopt;
        if (token)
            request.setHeader("Authorization", "Bearer " + token->toUtf8());
        else if (authorization->isEmpty())
            request.removeHeader("Authorization"); // a queued request's marker, with no session to fill it
    }
    if (const auto key = request.header("apikey"); key && key->isEmpty() && toBackend)
        request.setHeader("apikey", m_publicKey.toUtf8()); // a queued request's marker
    const quint64 generation = m_refused.generation();
    auto sending = m_inner.send(request);
    HttpResponse response = co_await std::move(sending);
    // A refusal that arrives after the sign-out wipe belongs to the user who left.
    if (isRefusedWrite(request, response.status) && generation == m_refused.generation()) {
        m_refused.recordRefusedWrite(request, response.status);
        if (m_refusalHook)
            m_refusalHook(request.method, request.url.toString(), response.status);
    }
    co_return response;
}

} // namespace vorda
