#pragma once

#include "backend_core.h"

#include <QJsonValue>
#include <variant>

namespace vorda::testing {

// A procedure's refusal, answered as the database raises it: 400, code P0001, the reason in message.
struct RpcError {
    int status = 400;
    QString code = "P0001";
    QString message;
    QJsonValue details = QJsonValue::Null;
    QJsonValue hint = QJsonValue::Null;
};

using RpcResult = std::variant<QJsonValue, RpcError>;

// The remote procedures, with the server's rules, changing the rows the views show.
class Procedures
{
public:
    explicit Procedures(BackendCore &core);

    [[nodiscard]] bool exists(const QString &schema, const QString &name) const;
    // Only called for an existing procedure and a signed-in caller.
    RpcResult call(const QString &schema, const QString &name, const Caller &caller, const QJsonObject &args);

private:
    RpcResult myAccess(const Caller &caller);
    RpcResult startInspection(const Caller &caller, const QJsonObject &args);
    RpcResult scan(const Caller &caller, const QJsonObject &args);
    RpcResult answerSite(const Caller &caller, const QJsonObject &args);
    RpcResult signInspection(const Caller &caller, const QJsonObject &args);
    RpcResult invite(const Caller &caller, const QJsonObject &args);
    RpcResult cancelInvitation(const Caller &caller, const QJsonObject &args);
    RpcResult resendInvitation(const Caller &caller, const QJsonObject &args);
    RpcResult endMember(const Caller &caller, const QJsonObject &args);
    RpcResult changeRole(const Caller &caller, const QJsonObject &args);
    RpcResult saveSection(const Caller &caller, const QJsonObject &args);

    // The caller's open inspection of their section, or the refusal to give.
    std::variant<QJsonObject, RpcError> openInspection(const Caller &caller, const QJsonValue &id, bool mustBeOpen = true);
    [[nodiscard]] bool hasPermission(const Caller &caller, const QString &permission) const;
    [[nodiscard]] QString displayName(const QString &userId) const;
    void recountInspection(const QString &inspectionId);

    BackendCore &m_core;
};

} // namespace vorda::testing
