#pragma once

#include "sql_value.h"

#include <QString>
#include <QStringView>
#include <initializer_list>
#include <utility>
#include <vector>

namespace vorda {

// One row of a local table: column names with their values, in order. toLocalRow
// gives the columns in the record's order; a row read back from the database holds
// whatever columns the query returned, in its order.
class LocalRow
{
public:
    using Entry = std::pair<QString, SqlValue>;

    LocalRow() = default;
    LocalRow(std::initializer_list<Entry> entries)
        : m_entries(entries)
    {
    }

    void reserve(qsizetype n)
    {
        m_entries.reserve(std::size_t(n));
    }
    void append(QString column, SqlValue value)
    {
        m_entries.emplace_back(std::move(column), std::move(value));
    }

    // The value under a column, or nullptr when the row has no such column. The hint
    // is where the column is expected; rows in the record's order find it at once.
    [[nodiscard]] const SqlValue *find(QStringView column, qsizetype hint = -1) const;
    // The value under a column; null when the row has no such column.
    [[nodiscard]] SqlValue value(QStringView column) const;
    [[nodiscard]] bool contains(QStringView column) const
    {
        return find(column) != nullptr;
    }

    [[nodiscard]] qsizetype size() const
    {
        return qsizetype(m_entries.size());
    }
    [[nodiscard]] bool isEmpty() const
    {
        return m_entries.empty();
    }
    [[nodiscard]] const Entry &at(qsizetype i) const
    {
        return m_entries[std::size_t(i)];
    }
    [[nodiscard]] auto begin() const
    {
        return m_entries.begin();
    }
    [[nodiscard]] auto end() const
    {
        return m_entries.end();
    }
    [[nodiscard]] std::vector<QString> columns() const;
    // The values alone, in order: what a prepared statement binds.
    [[nodiscard]] std::vector<SqlValue> values() const;

    friend bool operator==(const LocalRow &, const LocalRow &) = default;

private:
    std::vector<Entry> m_entries;
};

} // namespace vorda
