/*
 * Turns queries and procedure calls into HTTP requests and their answers into JSON values or typed
 * exceptions. Reads go through fetch and procedure calls through rpc; both end in send, which
 * throws on any non-success status, so the code after it parses success bodies only. What remains
 * to check there is the shape of the body, and a wrong one becomes a ProtocolError.
 */
#include "rest_client.h"

#include "backend_errors.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace vorda {

void throwRestError(const HttpResponse &response)
{
    // A body that is not a JSON object leaves code and message empty; the status alone picks the
    // exception type.
    const QJsonObject body = QJsonDocument::fromJson(response.body).object();
    // Through QVariant, so that a numeric code is kept as text too.
    const QString code = body.value(QLatin1String("code")).toVariant().toString();
    const QString message = body.value(QLatin1String("message")).toString();
    if (Refusal::isRefusalStatus(response.status))
        throw Refusal(response.status, code, message, body.value(QLatin1String("details")), body.value(QLatin1String("hint")));
    throw ServerError(response.status, code, message);
}

RestClient::RestClient(HttpClient &http, const BackendEndpoint &endpoint, AuthClient &auth)
    : m_http(http)
    , m_endpoint(endpoint)
    , m_auth(auth)
{
}

QCoro::Task<HttpResponse> RestClient::send(HttpRequest request)
{
    HttpResponse response = co_await sendWithBearer(m_http, m_auth, std::move(request));
    if (!response.isSuccess())
        throwRestError(response);
    co_return response;
}

QCoro::Task<HttpResponse> RestClient::fetch(SelectQuery query)
{
    co_return co_await send(query.toRequest(m_endpoint));
}

QCoro::Task<QJsonArray> RestClient::select(SelectQuery query)
{
    // Passed as a copy, not moved, because the error below still needs the relation's name.
    const HttpResponse response = co_await fetch(query);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(response.body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        throw ProtocolError(QStringLiteral("%1: the answer is not a JSON array").arg(query.relation()));
    co_return doc.array();
}

QCoro::Task<QJsonObject> RestClient::selectSingle(SelectQuery query)
{
    // Must come before fetch, which builds the Accept header from it. PostgREST answers zero or
    // several rows with 406, so send throws before any parsing.
    query.single();
    const HttpResponse response = co_await fetch(query);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(response.body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw ProtocolError(QStringLiteral("%1: the answer is not a JSON object").arg(query.relation()));
    co_return doc.object();
}

QCoro::Task<QJsonValue> RestClient::rpc(QString name, QJsonObject args, RpcOptions options)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // The name goes into the path unencoded: get_stats passes, get/stats throws before a request
    // is made. The caller sees the exception on awaiting the task.
    if (!identifier.match(name).hasMatch())
        throw std::invalid_argument("remote procedure names are identifiers");
    HttpRequest request = m_endpoint.jsonRequest("POST", QStringLiteral("/rest/v1/rpc/") + name, QJsonDocument(args));
    request.timeoutMs = options.timeoutMs;
    request.setHeader("Accept", "application/json");
    if (!options.schema.isEmpty()) {
        // PostgREST takes the schema of a POST from Content-Profile and that of a GET from
        // Accept-Profile.
        request.setHeader("Content-Profile", options.schema.toUtf8());
        request.setHeader("Accept-Profile", options.schema.toUtf8());
    }
    const HttpResponse response = co_await send(std::move(request));
    // Has to come before the wrapping below, where an empty body would become an array of size 0
    // and be refused.
    if (response.body.trimmed().isEmpty())
        co_return QJsonValue(QJsonValue::Null);
    // A procedure may answer a bare scalar, which QJsonDocument does not take alone.
    QJsonParseError error;
    // Wrapped in brackets, 42 parses as [42] and gives 42 back, while a malformed body such as 1,2
    // gives two elements and is refused.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + response.body + "]", &error);
    if (error.error != QJsonParseError::NoError || doc.array().size() != 1)
        throw ProtocolError(QStringLiteral("rpc/%1: the answer is not JSON").arg(name));
    co_return doc.array().at(0);
}

} // namespace vorda
