#include "waiting_scan_store.h"

#include "preference_store.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace vorda {

WaitingScanStore::WaitingScanStore(PreferenceStore &preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{
}

QString WaitingScanStore::key(const QString &inspectionId)
{
    return QStringLiteral("inspect.waiting.") + inspectionId;
}

QString WaitingScanStore::userKey(const QString &inspectionId)
{
    return key(inspectionId) + QStringLiteral(".user");
}

QStringList WaitingScanStore::codes(const QString &inspectionId) const
{
    const std::optional<QString> text = m_preferences.read(key(inspectionId));
    if (!text)
        return {};
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
    const auto unreadable = [&inspectionId] {
        return PreferenceError((key(inspectionId) + QStringLiteral(" is not a JSON array of texts")).toStdString());
    };
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw unreadable();
    QStringList codes;
    for (const QJsonValue &value : document.array()) {
        if (!value.isString())
            throw unreadable();
        codes.append(value.toString());
    }
    return codes;
}

std::optional<QString> WaitingScanStore::user(const QString &inspectionId) const
{
    return m_preferences.read(userKey(inspectionId));
}

bool WaitingScanStore::maySend(const QString &inspectionId, const std::optional<QString> &user) const
{
    const std::optional<QString> owner = this->user(inspectionId);
    return !owner || owner == user;
}

void WaitingScanStore::save(const QString &inspectionId, const QStringList &codes, const std::optional<QString> &startedBy)
{
    if (codes.isEmpty()) {
        m_preferences.remove(key(inspectionId));
        m_preferences.remove(userKey(inspectionId));
    } else {
        // The user first: a list is never on disk without the user it belongs to.
        if (startedBy)
            m_preferences.write(userKey(inspectionId), *startedBy);
        const QByteArray json = QJsonDocument(QJsonArray::fromStringList(codes)).toJson(QJsonDocument::Compact);
        m_preferences.write(key(inspectionId), QString::fromUtf8(json));
    }
    emit changed(inspectionId);
}

WaitingScanStore::Added WaitingScanStore::add(const QString &inspectionId, const QString &code, const std::optional<QString> &user)
{
    QStringList waiting = codes(inspectionId);
    if (waiting.contains(code))
        return Added::alreadyWaiting;
    if (waiting.isEmpty()) {
        waiting.append(code);
        save(inspectionId, waiting, user);
        return Added::added;
    }
    const std::optional<QString> owner = this->user(inspectionId);
    if (owner && owner != user)
        return Added::otherUsers;
    waiting.append(code);
    save(inspectionId, waiting, std::nullopt);
    return Added::added;
}

bool WaitingScanStore::remove(const QString &inspectionId, const QString &code)
{
    QStringList waiting = codes(inspectionId);
    if (!waiting.removeOne(code))
        return false;
    save(inspectionId, waiting, std::nullopt);
    return true;
}

bool WaitingScanStore::beginFlush(const QString &inspectionId)
{
    if (m_flushing.contains(inspectionId))
        return false;
    m_flushing.insert(inspectionId);
    return true;
}

void WaitingScanStore::endFlush(const QString &inspectionId)
{
    m_flushing.remove(inspectionId);
}

} // namespace vorda
