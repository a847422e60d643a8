#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <optional>
#include <stdexcept>

namespace vorda {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    // Time-out of silence on the transfer; every request has one.
    int timeoutMs = 30000;

    [[nodiscard]] std::optional<QByteArray> header(const QByteArray &name) const;
    void setHeader(const QByteArray &name, const QByteArray &value); // replaces, case-insensitive
    void removeHeader(const QByteArray &name);
};

// An answer with a status is an answer, whatever the status.
struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    QByteArray body;

    [[nodiscard]] std::optional<QByteArray> header(const QByteArray &name) const;
    [[nodiscard]] bool isSuccess() const
    {
        return status >= 200 && status < 300;
    }
};

// No answer at all: no connection, refused, reset, timed out. The text never holds a
// token, a body or a header value.
class TransportError : public std::runtime_error
{
public:
    enum class Kind { noConnection, timedOut, refused, other };
    TransportError(Kind kind, const QString &text)
        : std::runtime_error(text.toStdString())
        , m_kind(kind)
    {
    }
    [[nodiscard]] Kind kind() const
    {
        return m_kind;
    }

private:
    Kind m_kind;
};

// Whether a request to url may go out: https anywhere, plain http and ws only to a
// loopback host (the local test backend).
[[nodiscard]] bool isAllowedAddress(const QUrl &url);

// Sends one request and completes with its answer, or throws TransportError.
class HttpClient
{
public:
    virtual ~HttpClient() = default;
    virtual QCoro::Task<HttpResponse> send(HttpRequest request) = 0;
};

} // namespace vorda
