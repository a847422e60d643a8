/*
 * Turns a record's field list into column maps, a select list and a key query, once in the
 * constructor; everything afterwards only reads them. Name lookups scan linearly and return the
 * first match. Both primaryKeyForId overloads send the same query and leave the answer to
 * keyFromRows, so the direct and the awaitable path agree on what counts as not found.
 */
#include "record_adapter.h"

#include "field_rules.h"

namespace vorda {

RecordAdapter::RecordAdapter(QString viewName, QString tableName, std::vector<FieldInfo> fields)
    : m_viewName(std::move(viewName))
    , m_tableName(std::move(tableName))
    , m_fields(std::move(fields))
{
    m_serverColumns.reserve(m_fields.size());
    m_localColumns.reserve(m_fields.size() + 1);
    // The local key is not part of m_fields, so it is put in by hand. This shifts the local map by
    // one: field i sits at m_localColumns[i + 1], but at m_serverColumns[i].
    m_localColumns.push_back({ QStringLiteral("primaryKey"), QStringLiteral("_local_id"), false, false, FieldKind::wholeNumber });
    QStringList select;
    for (const FieldInfo &f : m_fields) {
        m_serverColumns.push_back({ f.name, f.serverColumn, false });
        const bool list = f.kind == FieldKind::textList;
        m_localColumns.push_back({ f.name, f.localColumn, false, list, list ? FieldKind::text : f.kind });
        select.append(f.serverColumn);
        // Pushed in field order, so that the position serverFieldIndex finds here is also the
        // index into m_fields.
        m_serverColumnsUtf8.push_back(f.serverColumn.toUtf8());
    }
    m_selectList = select.join(QLatin1Char(','));
    m_primaryKeyQuery = QStringLiteral("        SELECT * FROM `") + m_tableName + QStringLiteral("` WHERE id = ? LIMIT 1");
}

std::optional<QString> RecordAdapter::serverColumnOf(QStringView fieldName) const
{
    for (const ServerColumn &c : m_serverColumns) {
        if (c.field == fieldName)
            return c.column;
    }
    return std::nullopt;
}

std::optional<QString> RecordAdapter::localColumnOf(QStringView fieldName) const
{
    for (const LocalColumn &c : m_localColumns) {
        if (c.field == fieldName)
            return c.column;
    }
    return std::nullopt;
}

std::optional<std::size_t> RecordAdapter::serverFieldIndex(std::string_view utf8Column) const
{
    for (std::size_t i = 0; i < m_serverColumnsUtf8.size(); ++i) {
        if (std::string_view(m_serverColumnsUtf8[i].constData(), std::size_t(m_serverColumnsUtf8[i].size())) == utf8Column)
            return i;
    }
    return std::nullopt;
}

std::optional<qint64> RecordAdapter::keyFromRows(const std::vector<LocalRow> &rows) const
{
    // Only a lone row without columns counts as nothing; with two or more rows the first is
    // converted even if it is empty.
    if (rows.empty() || (rows.size() == 1 && rows.front().isEmpty()))
        return std::nullopt;
    return localIdFromLocal(rows.front().find(u"_local_id", 0), m_tableName);
}

std::optional<qint64> RecordAdapter::primaryKeyForId(const QString &id, QueryRunner &runner) const
{
    return keyFromRows(runner.rawQuery(m_primaryKeyQuery, { SqlValue::text(id) }));
}

// The id is taken by value so that the coroutine owns it while suspended. The runner is a
// reference and the adapter is reached through this, so both must outlive the task.
QCoro::Task<std::optional<qint64>> RecordAdapter::primaryKeyForId(QString id, AsyncQueryRunner &runner) const
{
    std::vector<SqlValue> arguments;
    arguments.push_back(SqlValue::text(std::move(id)));
    const std::vector<LocalRow> rows = co_await runner.rawQuery(m_primaryKeyQuery, std::move(arguments));
    co_return keyFromRows(rows);
}

} // namespace vorda
