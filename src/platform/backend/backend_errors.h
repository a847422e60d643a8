#pragma once

#include <QJsonValue>
#include <QString>
#include <exception>
#include <stdexcept>

namespace vorda {

// An error answer from one of the backend's services: its status (0 when no request was
// made), the service's error code and its message. The text names the kind of failure.
class BackendAnswerError : public std::runtime_error
{
public:
    [[nodiscard]] int status() const
    {
        return m_status;
    }
    [[nodiscard]] const QString &code() const
    {
        return m_code;
    }
    [[nodiscard]] const QString &message() const
    {
        return m_message;
    }

protected:
    BackendAnswerError(const char *kind, int status, QString code, QString message);

private:
    int m_status;
    QString m_code;
    QString m_message;
};

// The auth service refused (any 4xx), with its error code ("invalid_credentials",
// "email_not_confirmed", ...). The status is 0 when no request was made (no session).
class AuthError : public BackendAnswerError
{
public:
    AuthError(int status, QString code, QString message);
};

// The REST interface refused: an error answer with a status from 400 to 499 other than
// 401, 408 and 429. For a remote procedure the message is the refusal code it raised.
class Refusal : public BackendAnswerError
{
public:
    Refusal(int status, QString code, QString message, QJsonValue details, QJsonValue hint);
    [[nodiscard]] const QJsonValue &details() const
    {
        return m_details;
    }
    [[nodiscard]] const QJsonValue &hint() const
    {
        return m_hint;
    }

    // Whether an error answer with this status is a refusal rather than a failure.
    [[nodiscard]] static bool isRefusalStatus(int status);

private:
    QJsonValue m_details;
    QJsonValue m_hint;
};

// An error answer that is not the server's decision about the request: 5xx, and for
// REST also 401, 408 and 429. Worth trying again later.
class ServerError : public BackendAnswerError
{
public:
    ServerError(int status, QString code, QString message);
};

// A success answer whose body is not what the call expects.
class ProtocolError : public std::runtime_error
{
public:
    explicit ProtocolError(const QString &text);
};

// Storage refused or failed: the status (0 when no request was made, e.g. a bad path),
// the service's error text ("not_found", ...) and message.
class StorageError : public BackendAnswerError
{
public:
    StorageError(int status, QString code, QString message);
    [[nodiscard]] bool isNotFound() const;
};

// No connection, a time-out or a 5xx: the failures after which the same call may work.
[[nodiscard]] bool isRetryable(const std::exception_ptr &error);

} // namespace vorda
