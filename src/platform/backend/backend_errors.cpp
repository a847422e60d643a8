/*
 * Builds the exceptions for error answers and sorts them into refusals and failures worth
 * repeating. BackendAnswerError composes the what() text through describe and keeps the parts for
 * callers that branch on them. isRefusalStatus judges a bare status, isRetryable a caught
 * exception by its type first and then its status.
 */
#include "backend_errors.h"

#include "http/http_client.h"

namespace vorda {

namespace {

// Empty parts and status 0 are left out, and a message equal to the code is printed once:
// "refused", 409, "conflict", "stale row" gives "refused (409) conflict: stale row".
std::string describe(const char *kind, int status, const QString &code, const QString &message)
{
    QString text = QString::fromLatin1(kind);
    if (status != 0)
        text += QStringLiteral(" (%1)").arg(status);
    if (!code.isEmpty())
        text += QStringLiteral(" ") + code;
    if (!message.isEmpty() && message != code)
        text += QStringLiteral(": ") + message;
    return text.toStdString();
}

} // namespace

// The base class is initialised first, so describe reads code and message before the members below
// move them away.
BackendAnswerError::BackendAnswerError(const char *kind, int status, QString code, QString message)
    : std::runtime_error(describe(kind, status, code, message))
    , m_status(status)
    , m_code(std::move(code))
    , m_message(std::move(message))
{
}

AuthError::AuthError(int status, QString code, QString message)
    : BackendAnswerError("auth refused", status, std::move(code), std::move(message))
{
}

Refusal::Refusal(int status, QString code, QString message, QJsonValue details, QJsonValue hint)
    : BackendAnswerError("refused", status, std::move(code), std::move(message))
    , m_details(std::move(details))
    , m_hint(std::move(hint))
{
}

bool Refusal::isRefusalStatus(int status)
{
    return status >= 400 && status <= 499 && status != 401 && status != 408 && status != 429;
}

ServerError::ServerError(int status, QString code, QString message)
    : BackendAnswerError("server failed", status, std::move(code), std::move(message))
{
}

ProtocolError::ProtocolError(const QString &text)
    : std::runtime_error(text.toStdString())
{
}

StorageError::StorageError(int status, QString code, QString message)
    : BackendAnswerError("storage", status, std::move(code), std::move(message))
{
}

bool StorageError::isNotFound() const
{
    return status() == 404 || code() == QLatin1String("not_found") || code() == QLatin1String("404");
}

bool isRetryable(const std::exception_ptr &error)
{
    // The type inside an exception_ptr can only be examined by rethrowing it; the pointer must not
    // be null.
    try {
        std::rethrow_exception(error);
    } catch (const TransportError &) {
        return true;
    } catch (const ServerError &e) {
        // The type alone does not decide: a ServerError with status 401 gives false, one with 429
        // true.
        return e.status() >= 500 || e.status() == 408 || e.status() == 429;
    } catch (const StorageError &e) {
        return e.status() >= 500;
    } catch (...) {
        return false;
    }
}

} // namespace vorda
