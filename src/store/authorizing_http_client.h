#pragma once

#include "http/http_client.h"

#include <QString>
#include <functional>
#include <optional>

namespace vorda {

class RefusedWrites;

// The lowest layer of the store's HTTP stack: a request to the backend that carries an
// "Authorization" header goes out with the session's current token, and one whose
// "apikey" header is empty with the backend's public key (so a queued request never needs
// the old ones); a request to any other origin goes as it is. A REST write the server
// refuses is recorded and told.
class AuthorizingHttpClient final : public HttpClient
{
public:
    // The current session's access token, none while nobody is signed in.
    using TokenSource = std::function<std::optional<QString>()>;
    using RefusalHook = std::function<void(const QByteArray &method, const QString &address, int status)>;

    AuthorizingHttpClient(HttpClient &inner, TokenSource token, RefusedWrites &refused, const QUrl &backendBase, QString publicKey);

    // sendWithToken
    QCoro::Task<HttpResponse> send(HttpRequest request) override;

    void setRefusalHook(RefusalHook hook)
    {
        m_refusalHook = std::move(hook);
    }

    // A write under "/rest/v1/" answered 400-499 other than 401, 408 and 429.
    [[nodiscard]] static bool isRefusedWrite(const HttpRequest &request, int status);

private:
    HttpClient &m_inner;
    TokenSource m_token;
    RefusedWrites &m_refused;
    QUrl m_backend;
    QString m_publicKey;
    RefusalHook m_refusalHook;
};

} // namespace vorda
