#pragma once

#include "auth_client.h"
#include "backend_endpoint.h"
#include "http/http_client.h"
#include "select_query.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace vorda {

struct RpcOptions {
    QString schema; // empty: the default schema
    int timeoutMs = 30000;
};

// Reads and remote procedures of the REST interface. An error answer with a status
// from 400 to 499 other than 401, 408 and 429 throws Refusal; other error answers
// throw ServerError, no answer TransportError, a success of the wrong shape
// ProtocolError.
class RestClient
{
public:
    RestClient(HttpClient &http, const BackendEndpoint &endpoint, AuthClient &auth);

    [[nodiscard]] SelectQuery from(const QString &relation) const
    {
        return SelectQuery(relation);
    }

    // The success answer as it came (status, headers such as Content-Range, the body
    // for a parser of the caller's choice).
    QCoro::Task<HttpResponse> fetch(SelectQuery query);
    // The rows; the answer must be a JSON array.
    QCoro::Task<QJsonArray> select(SelectQuery query);
    // The one row of the single-object form.
    QCoro::Task<QJsonObject> selectSingle(SelectQuery query);

    // Calls a remote procedure with named arguments; gives the decoded answer (null
    // for an empty one).
    QCoro::Task<QJsonValue> rpc(QString name, QJsonObject args = {}, RpcOptions options = {});

private:
    QCoro::Task<HttpResponse> send(HttpRequest request);

    HttpClient &m_http;
    BackendEndpoint m_endpoint;
    AuthClient &m_auth;
};

// The typed error of a REST error answer (Refusal or ServerError).
[[noreturn]] void throwRestError(const HttpResponse &response);

} // namespace vorda
