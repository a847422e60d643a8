/*
 * Picks the route for each request: both its path and its method must qualify before it is queued,
 * so a read, or a write to an ignored path, gets its answer without being stored.
 */
#include "write_queue_client.h"

#include "rest_write.h"
#include "write_queue.h"

namespace vorda {

WriteQueueClient::WriteQueueClient(WriteQueue &queue, HttpClient &authorizing, const QUrl &backendBase)
    : m_queue(queue)
    , m_authorizing(authorizing)
    , m_basePath(backendBase.path(QUrl::FullyDecoded))
{
}

QCoro::Task<HttpResponse> WriteQueueClient::send(HttpRequest request)
{
    if (WriteQueue::isIgnoredPath(request.url, m_basePath) || !RestWrite::isWriteMethod(request.method)) {
        auto direct = m_authorizing.send(std::move(request));
        co_return co_await std::move(direct);
    }
    auto queued = m_queue.enqueueAndSend(std::move(request));
    co_return co_await std::move(queued);
}

} // namespace vorda
