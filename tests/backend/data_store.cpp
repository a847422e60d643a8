#include "data_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace vorda::testing {

namespace {

std::optional<QJsonDocument> readJson(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + ": " + file.errorString();
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = path + ": " + parseError.errorString();
        return std::nullopt;
    }
    return doc;
}

const std::vector<QJsonObject> &noRows()
{
    static const std::vector<QJsonObject> none;
    return none;
}

} // namespace

bool TableDef::hasColumn(const QString &column) const
{
    return std::any_of(columns.begin(), columns.end(), [&](const Column &c) {
        return c.name == column;
    });
}

DataStore::DataStore(QObject *parent)
    : QObject(parent)
{
}

bool DataStore::loadDefinitions(const QString &path, QString *error)
{
    const auto doc = readJson(path, error);
    if (!doc) {
        return false;
    }
    for (const QJsonValue &v : doc->object().value("views").toArray()) {
        const QJsonObject o = v.toObject();
        TableDef def;
        def.name = o.value("name").toString();
        def.schema = o.value("schema").toString("public");
        for (const QJsonValue &c : o.value("columns").toArray()) {
            const QJsonObject co = c.toObject();
            def.columns.append({ co.value("name").toString(), co.value("kind").toString(), co.value("required").toBool() });
        }
        for (const QJsonValue &s : o.value("sources").toArray()) {
            def.sources.append({ s.toObject().value("schema").toString(), s.toObject().value("table").toString() });
        }
        if (def.sources.isEmpty()) {
            def.sources.append({ "public", def.name });
        }
        if (!m_defs.contains(def.name)) {
            m_order.append(def.name);
        }
        m_defs.insert(def.name, def);
    }
    return true;
}

bool DataStore::loadRows(const QString &dir, QString *error)
{
    const QFileInfoList files = QDir(dir).entryInfoList({ "*.json" }, QDir::Files, QDir::Name);
    for (const QFileInfo &info : files) {
        const QString name = info.completeBaseName();
        // Names starting with "_" are server-side tables that no view serves (case labels).
        if (!m_defs.contains(name) && !name.startsWith('_')) {
            continue; // other files of the data set (users, objects) are read elsewhere
        }
        const auto doc = readJson(info.filePath(), error);
        if (!doc) {
            return false;
        }
        if (!doc->isArray()) {
            *error = info.filePath() + ": not an array of rows";
            return false;
        }
        std::vector<QJsonObject> rows;
        for (const QJsonValue &v : doc->array()) {
            rows.push_back(v.toObject());
        }
        m_rows.insert(name, std::move(rows));
        touch(name);
    }
    return true;
}

void DataStore::clearRows()
{
    m_rows.clear();
    for (auto it = m_versions.begin(); it != m_versions.end(); ++it) {
        it.value() = ++m_lastVersion;
    }
}

quint64 DataStore::version(const QString &table) const
{
    return m_versions.value(table);
}

void DataStore::touch(const QString &table)
{
    m_versions[table] = ++m_lastVersion;
}

const TableDef *DataStore::table(const QString &name) const
{
    const auto it = m_defs.constFind(name);
    return it == m_defs.constEnd() ? nullptr : &it.value();
}

QList<const TableDef *> DataStore::tables() const
{
    QList<const TableDef *> out;
    for (const QString &name : m_order) {
        out.append(&m_defs.find(name).value());
    }
    return out;
}

const std::vector<QJsonObject> &DataStore::rows(const QString &table) const
{
    const auto it = m_rows.constFind(table);
    return it == m_rows.constEnd() ? noRows() : it.value();
}

std::optional<QJsonObject> DataStore::find(const QString &table, const QString &id) const
{
    for (const QJsonObject &row : rows(table)) {
        if (row.value("id").toString() == id) {
            return row;
        }
    }
    return std::nullopt;
}

QJsonObject DataStore::insert(const QString &table, QJsonObject row)
{
    if (!row.contains("id")) {
        row.insert("id", QUuid::createUuid().toString(QUuid::WithoutBraces));
    }
    m_rows[table].push_back(row);
    touch(table);
    Q_EMIT changed(table, "INSERT", row, {});
    return row;
}

QList<QJsonObject> DataStore::update(const QString &table, const Match &match, const QJsonObject &patch)
{
    QList<QJsonObject> changedRows;
    QList<std::pair<QJsonObject, QJsonObject>> events;
    for (QJsonObject &row : m_rows[table]) {
        if (!match(row)) {
            continue;
        }
        const QJsonObject old = row;
        for (auto it = patch.begin(); it != patch.end(); ++it) {
            row.insert(it.key(), it.value());
        }
        changedRows.append(row);
        events.append({ row, old });
    }
    if (!events.isEmpty()) {
        touch(table);
    }
    // Signals go out after the loop: a listener may read the table.
    for (const auto &[row, old] : events) {
        Q_EMIT changed(table, "UPDATE", row, old);
    }
    return changedRows;
}

QList<QJsonObject> DataStore::remove(const QString &table, const Match &match)
{
    QList<QJsonObject> removed;
    auto &list = m_rows[table];
    for (auto it = list.begin(); it != list.end();) {
        if (match(*it)) {
            removed.append(*it);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    if (!removed.isEmpty()) {
        touch(table);
    }
    for (const QJsonObject &row : removed) {
        Q_EMIT changed(table, "DELETE", {}, row);
    }
    return removed;
}

void DataStore::seed(const QString &table, std::vector<QJsonObject> rows)
{
    m_rows.insert(table, std::move(rows));
    touch(table);
}

QJsonObject DataStore::visible(const QJsonObject &row)
{
    QJsonObject out = row;
    for (const QString &key : row.keys()) {
        if (key.startsWith('_')) {
            out.remove(key);
        }
    }
    return out;
}

} // namespace vorda::testing
