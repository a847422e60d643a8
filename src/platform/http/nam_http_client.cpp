/*
 * Sends requests through a QNetworkAccessManager. send checks the address, copies the request into
 * a QNetworkRequest, suspends until the reply finishes, then returns status, headers and body or
 * throws a TransportError. A status such as 404 or 500 is an ordinary answer; transportError
 * covers transfers without a whole answer and takes the start of its text from describe.
 */
#include "nam_http_client.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

namespace vorda {

namespace {

struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const
    {
        // The coroutine can resume inside a signal of the reply, where deleting it directly is not
        // allowed.
        reply->deleteLater();
    }
};

// The request as it may appear in an error text: method, host and path. The query is
// left out (it holds filter values), and headers and bodies never appear.
QString describe(const HttpRequest &request)
{
    QString where = request.url.host();
    // port() is -1 when the URL names none. Host localhost with port 8080, path /a and query x=1
    // gives "GET localhost:8080/a".
    if (request.url.port() != -1)
        where += QLatin1Char(':') + QString::number(request.url.port());
    where += request.url.path();
    return QString::fromLatin1(request.method) + QLatin1Char(' ') + where;
}

TransportError transportError(const HttpRequest &request, QNetworkReply::NetworkError error, int timeoutMs)
{
    using Kind = TransportError::Kind;
    const QString what = describe(request) + QStringLiteral(": ");
    switch (error) {
    // Qt reports a transfer time-out as a cancelled operation, and nothing here aborts a reply
    // itself, so both codes are read as a time-out.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return TransportError(Kind::timedOut, what + QStringLiteral("no answer within %1 ms").arg(timeoutMs));
    case QNetworkReply::ConnectionRefusedError:
        return TransportError(Kind::refused, what + QStringLiteral("connection refused"));
    case QNetworkReply::HostNotFoundError:
        return TransportError(Kind::noConnection, what + QStringLiteral("host not found"));
    case QNetworkReply::RemoteHostClosedError:
        return TransportError(Kind::noConnection, what + QStringLiteral("connection closed before the answer"));
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
        return TransportError(Kind::noConnection, what + QStringLiteral("no network"));
    case QNetworkReply::SslHandshakeFailedError:
        return TransportError(Kind::other, what + QStringLiteral("secure connection failed"));
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
        return TransportError(Kind::other, what + QStringLiteral("redirect refused"));
    default:
        // Keeps the number, so that an error without a text of its own can still be told apart in
        // a log.
        return TransportError(Kind::other, what + QStringLiteral("request failed (network error %1)").arg(int(error)));
    }
}

} // namespace

NamHttpClient::NamHttpClient()
{
    // Cookies would let one session's state leak into the next; the backend uses none.
    m_manager.setCookieJar(nullptr);
    m_manager.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

NamHttpClient::~NamHttpClient() = default;

QCoro::Task<HttpResponse> NamHttpClient::send(HttpRequest request)
{
    if (!isAllowedAddress(request.url))
        throw TransportError(TransportError::Kind::other, describe(request) + QStringLiteral(": only https, or http to loopback, is allowed"));

    // Qt takes a transfer time-out of 0 as none at all, so 0 or less falls back to the default and
    // no request waits forever in silence.
    const int timeoutMs = request.timeoutMs > 0 ? request.timeoutMs : defaultTimeoutMs;
    QNetworkRequest nr(request.url);
    nr.setTransferTimeout(timeoutMs);
    // A redirect to another scheme, host or port ends in an error, so the request's headers,
    // authorisation among them, are not carried there.
    nr.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    nr.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    nr.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    for (const auto &[name, value] : std::as_const(request.headers))
        nr.setRawHeader(name, value);

    QNetworkReply *raw = nullptr;
    const QByteArray method = request.method.toUpper();
    // get() cannot send a body, so a GET that has one goes through sendCustomRequest, as do POST
    // and the other methods. HEAD drops any body.
    if (method == "GET" && request.body.isEmpty())
        raw = m_manager.get(nr);
    else if (method == "HEAD")
        raw = m_manager.head(nr);
    else
        raw = m_manager.sendCustomRequest(nr, method, request.body);
    // Owns the reply from here on, so that it is released on the throwing path too.
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(raw);

    // request was taken by value and lives in the coroutine's frame, so the error text can still
    // be built from it after this wait.
    co_await reply.get();

    // Errors below 100 are of the connection itself (time-out, reset, refused redirect):
    // whatever arrived before is not a whole answer. Higher ones describe the status.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply->error();
    // A 404 sets ContentNotFoundError (203) and passes as an answer. A time-out (4) or
    // cancellation (5) in mid-body is thrown although a status has already arrived, since the body
    // would be cut short.
    const bool connectionFailed = error != QNetworkReply::NoError && int(error) < 100;
    // Proxy errors have codes above 100; when they come without a status, the first test catches
    // them.
    if (!status.isValid() || connectionFailed)
        throw transportError(request, error, timeoutMs);

    HttpResponse response;
    response.status = status.toInt();
    const auto pairs = reply->rawHeaderPairs();
    for (const auto &pair : pairs)
        response.headers.append(pair);
    response.body = reply->readAll();
    co_return response;
}

} // namespace vorda
