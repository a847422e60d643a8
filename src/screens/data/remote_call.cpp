/*
 * Sends a remote procedure through the repository's client, awaits its answer and then runs the
 * refresh the caller handed in, with a failure of that refresh logged instead of thrown. Refusal
 * codes become sentences through a table that the caller supplies.
 */
#include "remote_call.h"

#include "backend/backend_client.h"
#include "store/vorda_repository.h"
#include "vorda_log.h"

namespace vorda {

QCoro::Task<QJsonValue> callProcedure(QString procedure, QJsonObject args, RpcOptions options)
{
    auto sent = VordaRepository::requireRepository().backend().rest().rpc(std::move(procedure), std::move(args), std::move(options));
    co_return co_await std::move(sent);
}

QCoro::Task<> refreshAfterCall(QString area, std::function<QCoro::Task<>()> refresh)
{
    try {
        // Made inside the try, so an error while making the task is caught like one while awaiting
        // it.
        auto run = refresh();
        co_await std::move(run);
    } catch (const std::exception &e) {
        // Only failures: what ends a page's run (its close) is no failure and goes on.
        vordaLog(area + QStringLiteral(" refresh"), QString::fromUtf8(e.what()));
    }
}

QCoro::Task<QJsonValue> callAndRefresh(QString procedure, QJsonObject args, QString area, std::function<QCoro::Task<>()> refresh)
{
    auto sent = callProcedure(std::move(procedure), std::move(args));
    const QJsonValue answer = co_await std::move(sent);
    auto refreshing = refreshAfterCall(std::move(area), std::move(refresh));
    co_await std::move(refreshing);
    // Also reached after a failed refresh, so the caller gets the answer either way.
    co_return answer;
}

QString refusalSentence(const QHash<QString, QString> &sentences, const QString &code)
{
    return sentences.value(code, QStringLiteral("VORDA could not do it (%1).").arg(code));
}

} // namespace vorda
