/*
 * Saves, restores and removes one auth session as a JSON entry in the secret store. Exceptions
 * from the store are caught here: the first is logged and sets m_failed, after which load and save
 * do nothing, while clear still tries. A removal that fails leaves a marker in the preferences,
 * which load looks at before it reads the entry, and which a later save or successful removal
 * takes away.
 */
#include "session_store.h"

#include "preference_store.h"
#include "vorda_log.h"

#include <QJsonDocument>

namespace vorda {

namespace {

const QString area = QStringLiteral("session store");

} // namespace

// Environment and address are both part of the key, so sessions of different backends do not
// overwrite each other.
SessionStore::SessionStore(SecretStore *secrets, const QString &environment, const QString &backendAddress, PreferenceStore *preferences)
    : m_secrets(secrets)
    , m_preferences(preferences)
    , m_key(environment + QStringLiteral(".session@") + backendAddress)
{
}

void SessionStore::fallBackToMemory(const std::exception &error)
{
    if (!m_failed)
        vordaLog(area, QString::fromUtf8(error.what()));
    // Nothing in this class resets it, so the fallback lasts as long as the object.
    m_failed = true;
}

bool SessionStore::signedOutMarked() const
{
    try {
        // The marker holds the key of the entry it is about; one left for another environment or
        // backend does not count here.
        return m_preferences && m_preferences->read(signedOutKey) == m_key;
    } catch (const std::exception &e) {
        vordaLog(area, QString::fromUtf8(e.what()));
        return false;
    }
}

void SessionStore::markSignedOut(bool marked)
{
    if (!m_preferences)
        return;
    try {
        // Unmarking removes the marker only if it names this entry, so another backend's pending
        // sign-out survives.
        if (marked)
            m_preferences->write(signedOutKey, m_key);
        else if (m_preferences->read(signedOutKey) == m_key)
            m_preferences->remove(signedOutKey);
    } catch (const std::exception &e) {
        vordaLog(area, QString::fromUtf8(e.what()));
    }
}

QCoro::Task<bool> SessionStore::removeEntry()
{
    try {
        co_await m_secrets->remove(m_key);
    } catch (const std::exception &e) {
        fallBackToMemory(e);
        co_return false;
    }
    co_return true;
}

QCoro::Task<std::optional<AuthSession>> SessionStore::load()
{
    if (isMemoryOnly())
        co_return std::nullopt;
    if (signedOutMarked()) {
        // The user signed out, but the entry could not be removed then.
        auto removing = removeEntry();
        // The marker goes only once the entry is gone; if the removal fails again it stays, and
        // the next start tries once more.
        if (co_await std::move(removing))
            markSignedOut(false);
        co_return std::nullopt;
    }
    std::optional<QByteArray> stored;
    try {
        stored = co_await m_secrets->read(m_key);
    } catch (const std::exception &e) {
        fallBackToMemory(e);
        co_return std::nullopt;
    }
    if (!stored)
        co_return std::nullopt;
    // Damaged JSON gives an empty object and so empty fields, which the check on refresh token and
    // user id turns into no session. Expiry is not checked here: an expired session is still
    // returned.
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
    if (isMemoryOnly())
        co_return;
    // Everything needed from session is copied here, before the first co_await, as the reference
    // may not outlive a suspension.
    const QJsonObject object {
        { QStringLiteral("access_token"), session.accessToken },
        { QStringLiteral("refresh_token"), session.refreshToken },
        { QStringLiteral("expires_at"), double(session.expiresAt) },
    };
    try {
        co_await m_secrets->write(m_key, QJsonDocument(object).toJson(QJsonDocument::Compact));
    } catch (const std::exception &e) {
        fallBackToMemory(e);
        // Leaves before the marker is touched: the store may still hold the signed-out entry.
        co_return;
    }
    // The entry now holds this session, not the signed-out one.
    markSignedOut(false);
}

QCoro::Task<> SessionStore::clear()
{
    // Asked even after a failure in this run: a session left in the store would be
    // restored at the next start.
    if (!m_secrets)
        co_return;
    auto removing = removeEntry();
    const bool removed = co_await std::move(removing);
    // Works both ways: a failed removal sets the marker, a successful one clears an older marker
    // for this entry.
    markSignedOut(!removed);
}

} // namespace vorda
