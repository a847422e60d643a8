#include "refused_writes.h"

#include "preference_store.h"
#include "rest_write.h"
#include "vorda_log.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <stdexcept>

namespace vorda {

namespace {

QString toJson(const RefusedWrites::Map &map)
{
    QJsonObject outer;
    for (auto table = map.cbegin(); table != map.cend(); ++table) {
        QJsonObject inner;
        for (auto row = table->cbegin(); row != table->cend(); ++row)
            inner.insert(row.key(), row.value());
        outer.insert(table.key(), inner);
    }
    return QString::fromUtf8(QJsonDocument(outer).toJson(QJsonDocument::Compact));
}

RefusedWrites::Map fromJson(const QString &key, const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error(QStringLiteral("%1: %2").arg(key, error.errorString()).toStdString());
    if (!doc.isObject())
        throw std::runtime_error(QStringLiteral("%1 is not a JSON object").arg(key).toStdString());
    RefusedWrites::Map map;
    const QJsonObject outer = doc.object();
    for (auto table = outer.begin(); table != outer.end(); ++table) {
        if (!table.value().isObject())
            throw std::runtime_error(QStringLiteral("%1: %2 is not a JSON object").arg(key, table.key()).toStdString());
        QMap<QString, int> &rows = map[table.key()];
        const QJsonObject inner = table.value().toObject();
        for (auto row = inner.begin(); row != inner.end(); ++row) {
            const double status = row.value().toDouble(std::nan(""));
            if (!row.value().isDouble() || status != std::floor(status) || std::abs(status) > 1e9)
                throw std::runtime_error(QStringLiteral("%1: the status of %2 in %3 is not a whole number").arg(key, row.key(), table.key()).toStdString());
            rows.insert(row.key(), int(status));
        }
    }
    return map;
}

} // namespace

RefusedWrites::RefusedWrites(PreferenceStore &preferences)
    : m_preferences(preferences)
{
}

void RefusedWrites::recordRefusedWrite(const HttpRequest &request, int status)
{
    const std::optional<QString> table = RestWrite::tableOf(request.url);
    if (!table)
        return;
    QStringList ids;
    Map *target = nullptr;
    if (request.method == "POST") {
        ids = RestWrite::bodyRowIds(request.body);
        target = &m_rows;
    } else if (request.method == "PATCH") {
        if (const auto id = RestWrite::eqFilterId(request.url))
            ids.append(*id);
        target = &m_changes;
    }
    if (ids.isEmpty())
        return;
    QMap<QString, int> &rows = (*target)[*table];
    for (const QString &id : std::as_const(ids))
        rows.insert(id, status);
    saveRefusedWrites();
    if (m_hook)
        m_hook(*table);
}

void RefusedWrites::saveRefusedWrites()
{
    try {
        m_preferences.write(QString::fromLatin1(rowsKey), toJson(m_rows));
        m_preferences.write(QString::fromLatin1(changesKey), toJson(m_changes));
    } catch (const std::exception &e) {
        vordaLog(QStringLiteral("keeping refused rows"), QString::fromUtf8(e.what()));
    }
}

void RefusedWrites::loadRefusedWrites()
{
    for (auto [key, map] : { std::pair { rowsKey, &m_rows }, std::pair { changesKey, &m_changes } }) {
        map->clear();
        try {
            const QString name = QString::fromLatin1(key);
            if (const auto text = m_preferences.read(name))
                *map = fromJson(name, *text);
        } catch (const std::exception &e) {
            vordaLog(QStringLiteral("reading refused rows"), QString::fromUtf8(e.what()));
            return;
        }
    }
}

void RefusedWrites::pruneRefusedRows(const QString &table, const QStringList &ids)
{
    auto it = m_rows.find(table);
    if (it == m_rows.end())
        return;
    const qsizetype before = it->size();
    for (const QString &id : ids)
        it->remove(id);
    if (it->size() != before)
        saveRefusedWrites();
}

void RefusedWrites::clear()
{
    m_rows.clear();
    m_changes.clear();
    ++m_generation;
}

int RefusedWrites::count() const
{
    int n = 0;
    for (const auto &rows : m_rows)
        n += int(rows.size());
    for (const auto &rows : m_changes)
        n += int(rows.size());
    return n;
}

} // namespace vorda
