#include "session_store.h"

#include "vorda_log.h"

#include <QJsonDocument>

namespace vorda {

SessionStore::SessionStore(SecretStore *secrets, const QString &environment, const QString &backendAddress)
    : m_secrets(secrets)
    , m_key(environment + QStringLiteral(".session@") + backendAddress)
{
}

void SessionStore::fallBackToMemory(const std::exception &error)
{
    vordaLog(QStringLiteral("session store"), QString::fromUtf8(error.what()));
    m_secrets = nullptr;
}

QCoro::Task<std::optional<AuthSession>> SessionStore::load()
{
    if (!m_secrets)
        co_return std::nullopt;
    std::optional<QByteArray> stored;
    try {
        stored = co_await m_secrets->read(m_key);
    } catch (const std::exception &e) {
        fallBackToMemory(e);
        co_return std::nullopt;
    }
    if (!stored)
        co_return std::nullopt;
    const QJsonObject object = QJsonDocument::fromJson(*stored).object();
    AuthSession session;
    session.accessToken = object.value(QLatin1String("access_token")).toString();
    session.refreshToken = object.value(QLatin1String("refresh_token")).toString();
    session.expiresAt = qint64(object.value(QLatin1String("expires_at")).toDouble());
    const QJsonObject claims = jwtClaims(session.accessToken);
    session.user.id = claims.value(QLatin1String("sub")).toString();
    session.user.email = claims.value(QLatin1String("email")).toString();
    if (session.refreshToken.isEmpty() || session.user.id.isEmpty())
        co_return std::nullopt; // damaged: as good as none
    co_return session;
}

QCoro::Task<> SessionStore::save(const AuthSession &session)
{
    if (!m_secrets)
        co_return;
    const QJsonObject object {
        { QStringLiteral("access_token"), session.accessToken },
        { QStringLiteral("refresh_token"), session.refreshToken },
        { QStringLiteral("expires_at"), double(session.expiresAt) },
    };
    try {
        co_await m_secrets->write(m_key, QJsonDocument(object).toJson(QJsonDocument::Compact));
    } catch (const std::exception &e) {
        fallBackToMemory(e);
    }
}

QCoro::Task<> SessionStore::clear()
{
    if (!m_secrets)
        co_return;
    try {
        co_await m_secrets->remove(m_key);
    } catch (const std::exception &e) {
        fallBackToMemory(e);
    }
}

} // namespace vorda
