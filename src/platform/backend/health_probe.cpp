/*
 * Sends one HEAD request under its own time-out and turns the outcome into a bool: a returned
 * answer is true, a TransportError false, and other exceptions pass to the caller.
 */
#include "health_probe.h"

namespace vorda {

HealthProbe::HealthProbe(HttpClient &http, const BackendEndpoint &endpoint)
    : m_http(http)
    , m_endpoint(endpoint)
{
}

QUrl HealthProbe::address() const
{
    return m_endpoint.url(QStringLiteral("/auth/v1/health"));
}

QCoro::Task<bool> HealthProbe::check()
{
    HttpRequest request = m_endpoint.request("HEAD", QStringLiteral("/auth/v1/health"));
    request.timeoutMs = timeoutMs;
    try {
        co_await m_http.send(std::move(request));
        co_return true;
    } catch (const TransportError &) {
        co_return false;
    }
}

} // namespace vorda
