#include "waiting_scan_store.h"

#include "preference_store.h"
#include "vorda_log.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace vorda {

namespace {

// The codes of a stored value; none when it is not a JSON array of texts.
std::optional<QStringList> parsed(const QString &text)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList codes;
    for (const QJsonValue &value : document.array()) {
        if (!value.isString())
            return std::nullopt;
        codes.append(value.toString());
    }
    return codes;
}

} // namespace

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

QString WaitingScanStore::asideKey(const QString &inspectionId, const QString &value) const
{
    const QString first = key(inspectionId) + QStringLiteral(".damaged");
    for (int n = 1;; ++n) {
        const QString candidate = n == 1 ? first : first + QLatin1Char('.') + QString::number(n);
        const std::optional<QString> there = m_preferences.read(candidate);
        // The same value kept aside before (its removal failed then) is not copied twice.
        if (!there || *there == value)
            return candidate;
    }
}

QStringList WaitingScanStore::stored(const QString &inspectionId)
{
    const QString listKey = key(inspectionId);
    const std::optional<QString> text = m_preferences.read(listKey);
    if (!text)
        return {};
    if (std::optional<QStringList> codes = parsed(*text))
        return *std::move(codes);
    // Moved, never deleted: what it held may still be read by hand.
    const QString aside = asideKey(inspectionId, *text);
    const bool toldBefore = m_stuck.contains(inspectionId);
    try {
        m_preferences.write(aside, *text);
        m_preferences.remove(listKey);
    } catch (const PreferenceError &e) {
        if (!toldBefore) {
            m_stuck.insert(inspectionId);
            vordaLog(QStringLiteral("waiting scans"),
                listKey + QStringLiteral(" is not a JSON array of texts and could not be kept aside: ") + QString::fromUtf8(e.what()));
            emit unreadable(inspectionId, QString());
        }
        throw;
    }
    m_stuck.remove(inspectionId);
    vordaLog(QStringLiteral("waiting scans"), listKey + QStringLiteral(" is not a JSON array of texts; kept aside under ") + aside);
    if (!toldBefore)
        emit unreadable(inspectionId, aside);
    return {};
}

QStringList WaitingScanStore::listed(const QString &inspectionId)
{
    QStringList codes = stored(inspectionId);
    for (const QString &answered : m_answered.value(inspectionId))
        codes.removeOne(answered);
    return codes;
}

QStringList WaitingScanStore::codes(const QString &inspectionId)
{
    try {
        return listed(inspectionId);
    } catch (const PreferenceError &) {
        return {}; // unreadable, and not yet moved aside: told and logged already
    }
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
    // The disk holds what counts as waiting now.
    m_answered.remove(inspectionId);
    emit changed(inspectionId);
}

WaitingScanStore::Added WaitingScanStore::add(const QString &inspectionId, const QString &code, const std::optional<QString> &user)
{
    QStringList waiting = listed(inspectionId);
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
    try {
        // Read under the guard too: a list damaged meanwhile that cannot be moved aside
        // fails like a refused write.
        QStringList waiting = listed(inspectionId);
        if (!waiting.removeOne(code))
            return false;
        save(inspectionId, waiting, std::nullopt);
    } catch (const PreferenceError &e) {
        // The server has it: sent again it would only be told "again", so it no longer
        // waits here; the next write of the list takes it off the disk.
        m_answered[inspectionId].append(code);
        vordaLog(QStringLiteral("waiting scans"),
            code + QStringLiteral(" stays in ") + key(inspectionId) + QStringLiteral(", which could not be written: ") + QString::fromUtf8(e.what()));
        emit changed(inspectionId);
    }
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
