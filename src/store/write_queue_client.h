#pragma once

#include "http/http_client.h"

namespace vorda {

class WriteQueue;

// The top of the store's HTTP stack, handed to the backend client: REST writes go
// through the write queue, everything else straight to the authorizing client.
class WriteQueueClient final : public HttpClient
{
public:
    // backendBase: the backend's base address, whose path the services lie below.
    WriteQueueClient(WriteQueue &queue, HttpClient &authorizing, const QUrl &backendBase);
    QCoro::Task<HttpResponse> send(HttpRequest request) override;

private:
    WriteQueue &m_queue;
    HttpClient &m_authorizing;
    QString m_basePath;
};

} // namespace vorda
