#pragma once

#include "http/http_client.h"

namespace vorda {

class WriteQueue;

// The top of the store's HTTP stack, handed to the backend client: REST writes go
// through the write queue, everything else straight to the authorizing client.
class WriteQueueClient final : public HttpClient
{
public:
    WriteQueueClient(WriteQueue &queue, HttpClient &authorizing);
    QCoro::Task<HttpResponse> send(HttpRequest request) override;

private:
    WriteQueue &m_queue;
    HttpClient &m_authorizing;
};

} // namespace vorda
