#pragma once

#include "backend/rest_client.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>

namespace vorda {

// What the data access of every page does around the server's remote procedures.

// The procedure, through the configured repository's client; the repository's state
// error while it is not configured.
QCoro::Task<QJsonValue> callProcedure(QString procedure, QJsonObject args, RpcOptions options = {});

// After a call the server took: the refresh of what it touched. A failed refresh is
// logged ("<area> refresh: <error>"), not thrown: the call counts as done, and the next
// sync run brings the records. Anything that is no std::exception (the end of a page's
// run once its page closed) goes on. The refresh is made only here, once the call came back:
// a task runs from the moment it is made.
QCoro::Task<> refreshAfterCall(QString area, std::function<QCoro::Task<>()> refresh);

// The procedure, then refreshAfterCall of what it touched; the procedure's answer. A
// refusal or a failure of the call ends it before any refresh.
QCoro::Task<QJsonValue> callAndRefresh(QString procedure, QJsonObject args, QString area, std::function<QCoro::Task<>()> refresh);

// The sentence of the page's table for a refusal's code, compared exactly; for a code the
// table does not hold, "VORDA could not do it (<code>)."
[[nodiscard]] QString refusalSentence(const QHash<QString, QString> &sentences, const QString &code);

} // namespace vorda
