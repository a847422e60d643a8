#pragma once

#include "backend_endpoint.h"
#include "http/http_client.h"

namespace vorda {

// Whether the backend can be reached: HEAD <base>/auth/v1/health with the public key.
// Any answer within the time-out counts, whatever its status.
class HealthProbe
{
public:
    static constexpr int timeoutMs = 3000;

    // Give it a client of its own, so that a probe never queues behind a sync run.
    HealthProbe(HttpClient &http, const BackendEndpoint &endpoint);

    QCoro::Task<bool> check();
    [[nodiscard]] QUrl address() const;

private:
    HttpClient &m_http;
    BackendEndpoint m_endpoint;
};

} // namespace vorda
