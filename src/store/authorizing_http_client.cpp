#include "authorizing_http_client.h"

#include "refused_writes.h"
#include "rest_write.h"

namespace vorda {

AuthorizingHttpClient::AuthorizingHttpClient(HttpClient &inner, TokenSource token, RefusedWrites &refused, QString publicKey)
    : m_inner(inner)
    , m_token(std::move(token))
    , m_refused(refused)
    , m_publicKey(std::move(publicKey))
{
}

bool AuthorizingHttpClient::isRefusedWrite(const HttpRequest &request, int status)
{
    return RestWrite::isWriteMethod(request.method) && request.url.path().contains(QStringLiteral("/rest/v1/")) && status >= 400 && status <= 499
        && status != 401 && status != 408 && status != 429;
}

QCoro::Task<HttpResponse> AuthorizingHttpClient::send(HttpRequest request)
{
    if (const auto authorization = request.header("Authorization")) {
        const std::optional<QString> token = m_token ? m_token() : std::nullopt;
        if (token)
            request.setHeader("Authorization", "Bearer " + token->toUtf8());
        else if (authorization->isEmpty())
            request.removeHeader("Authorization"); // a queued request's marker, with no session to fill it
    }
    if (const auto key = request.header("apikey"); key && key->isEmpty())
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
