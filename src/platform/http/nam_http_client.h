#pragma once

#include "http_client.h"

#include <QNetworkAccessManager>

namespace vorda {

// HttpClient over one QNetworkAccessManager. Every request has a transfer time-out,
// any answer with a status is an answer, redirects stay on the same origin, TLS errors
// are never ignored, and plain http goes only to loopback.
class NamHttpClient final : public HttpClient
{
public:
    NamHttpClient();
    ~NamHttpClient() override;

    QCoro::Task<HttpResponse> send(HttpRequest request) override;

    // The time-out used when a request asks for none (ms of silence).
    static constexpr int defaultTimeoutMs = 30000;

private:
    QNetworkAccessManager m_manager;
};

} // namespace vorda
