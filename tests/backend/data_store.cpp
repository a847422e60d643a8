/*
 * Holds table definitions and rows in memory, together with a JSON text of each row that is built
 * when first needed. Definitions have to be loaded before rows, since loadRows passes over files
 * whose table is not defined, apart from names starting with "_". Whatever changes rows must also
 * keep m_json in step with m_rows and give the table a new version number. insert, update and
 * remove announce their changes through the changed signal; seed, loadRows and clearRows do not.
 */
#include "data_store.h"

#include "json_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace vorda::testing {

namespace {

// error must point to a string: a failed open or parse writes the path and the reason through it.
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

// One shared empty list lets rows() return a reference even for a table that has none.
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
        // A view without listed sources counts as its own source, under "public" whatever its
        // schema says.
        if (def.sources.isEmpty()) {
            def.sources.append({ "public", def.name });
        }
        // m_order keeps the order of the file, which a QHash does not. Defining a name again
        // replaces the definition but keeps its old place.
        if (!m_defs.contains(def.name)) {
            m_order.append(def.name);
        }
        m_defs.insert(def.name, def);
    }
    return true;
}

// Files are taken in name order. A file that fails ends the load, and the tables read before it
// keep their new rows.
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
        // rowJson notices stale text only by a differing row count, so a new list of the same
        // length would otherwise be served with the old JSON.
        m_json.remove(name);
        touch(name);
    }
    return true;
}

void DataStore::clearRows()
{
    m_rows.clear();
    m_json.clear();
    // Versions move on instead of being erased, because an erased entry would read as 0 again.
    // With the last number at 9, the first table gets 10, a number no reader has seen.
    for (auto it = m_versions.begin(); it != m_versions.end(); ++it) {
        it.value() = ++m_lastVersion;
    }
}

quint64 DataStore::version(const QString &table) const
{
    return m_versions.value(table);
}

// position must be below rows(table).size(). The reference points into the cache and does not
// outlast a change to the table's rows.
const RowJson &DataStore::rowJson(const QString &table, size_t position) const
{
    const std::vector<QJsonObject> &list = rows(table);
    std::vector<RowJson> &cache = m_json[table];
    if (cache.size() != list.size()) {
        cache.assign(list.size(), RowJson {});
    }
    RowJson &json = cache[position];
    if (!json.ready) {
        const auto def = m_defs.constFind(table);
        const QJsonObject &row = list[position];
        json.text.clear();
        json.ends.clear();
        // A table without a definition gets an empty text and no ends, so column() must not be
        // called on its rows.
        if (def != m_defs.constEnd()) {
            json.ends.reserve(size_t(def->columns.size()));
            for (const Column &c : def->columns) {
                // Hidden keys never leave the server, whatever the definitions say.
                appendJson(json.text, c.name.startsWith('_') ? QJsonValue(QJsonValue::Undefined) : row.value(c.name));
                // Each end is an offset into the joined text. If the first two columns take 2 and
                // 4 bytes, ends holds 2 and 6, and column(1) covers bytes 2 to 5.
                json.ends.push_back(quint32(json.text.size()));
            }
        }
        json.text.squeeze();
        json.ready = true;
    }
    return json;
}

void DataStore::prepareJson(const QString &table) const
{
    for (size_t i = 0, n = rows(table).size(); i < n; ++i) {
        (void)rowJson(table, i);
    }
}

void DataStore::touch(const QString &table)
{
    m_versions[table] = ++m_lastVersion;
}

// The pointer leads into m_defs and may dangle once loadDefinitions adds more tables.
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
    // Growing the vector may move its rows, so a reference from rows() or a loop over it must not
    // span an insert.
    m_rows[table].push_back(row);
    // An existing cache grows by one blank entry, which keeps the lengths equal and saves the JSON
    // of the other rows.
    if (const auto json = m_json.find(table); json != m_json.end()) {
        json->push_back(RowJson {});
    }
    touch(table);
    Q_EMIT changed(table, "INSERT", row, {});
    return row;
}

QList<QJsonObject> DataStore::update(const QString &table, const Match &match, const QJsonObject &patch)
{
    QList<QJsonObject> changedRows;
    QList<std::pair<QJsonObject, QJsonObject>> events;
    std::vector<QJsonObject> &list = m_rows[table];
    const auto json = m_json.find(table);
    for (size_t i = 0; i < list.size(); ++i) {
        QJsonObject &row = list[i];
        if (!match(row)) {
            continue;
        }
        // This copy keeps the values from before the patch for the signal. Keys that the patch
        // does not name stay as they are.
        const QJsonObject old = row;
        for (auto it = patch.begin(); it != patch.end(); ++it) {
            row.insert(it.key(), it.value());
        }
        // The row count does not change here, so this entry has to be blanked by hand for rowJson
        // to write it again.
        if (json != m_json.end() && i < json->size()) {
            (*json)[i] = RowJson {};
        }
        changedRows.append(row);
        events.append({ row, old });
    }
    // One call raises the version once, however many rows matched, and not at all when none did.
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
    std::vector<QJsonObject> &list = m_rows[table];
    const auto json = m_json.find(table);
    const bool keepJson = json != m_json.end() && json->size() == list.size();
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (match(list[i])) {
            removed.append(list[i]);
            continue;
        }
        // Kept rows slide down over the removed ones in their old order. With A, B, C, D and B
        // removed, C moves to slot 1, D to slot 2, and kept ends at 3. Their JSON moves along, so
        // it need not be written again.
        if (kept != i) {
            list[kept] = std::move(list[i]);
            if (keepJson) {
                (*json)[kept] = std::move((*json)[i]);
            }
        }
        ++kept;
    }
    list.resize(kept);
    if (keepJson) {
        json->resize(kept);
    }
    if (!removed.isEmpty()) {
        touch(table);
    }
    // Listeners run only now, when the list is compact and the version is new. The deleted row
    // travels as the old record.
    for (const QJsonObject &row : removed) {
        Q_EMIT changed(table, "DELETE", {}, row);
    }
    return removed;
}

void DataStore::seed(const QString &table, std::vector<QJsonObject> rows)
{
    m_rows.insert(table, std::move(rows));
    m_json.remove(table);
    touch(table);
}

QJsonObject DataStore::visible(const QJsonObject &row)
{
    QJsonObject out = row;
    // Only top-level keys are checked; a "_" key inside a nested object stays.
    for (const QString &key : row.keys()) {
        if (key.startsWith('_')) {
            out.remove(key);
        }
    }
    return out;
}

} // namespace vorda::testing
