/*
 * Looks up columns by name in an ordered list of entries, and splits that list into names or
 * values.
 */
#include "local_row.h"

namespace vorda {

// The hint is only a shortcut: a wrong or out-of-range one leads to a scan that returns the first
// match. The pointer refers into m_entries, so an append may invalidate it.
const SqlValue *LocalRow::find(QStringView column, qsizetype hint) const
{
    if (hint >= 0 && hint < size() && m_entries[std::size_t(hint)].first == column)
        return &m_entries[std::size_t(hint)].second;
    for (const Entry &e : m_entries) {
        if (e.first == column)
            return &e.second;
    }
    return nullptr;
}

SqlValue LocalRow::value(QStringView column) const
{
    const SqlValue *v = find(column);
    // A stored null and a missing column look alike here; use find or contains to tell them apart.
    return v ? *v : SqlValue();
}

std::vector<QString> LocalRow::columns() const
{
    std::vector<QString> out;
    out.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        out.push_back(e.first);
    return out;
}

// Keeps the order of columns(), so index i in both results belongs to the same entry.
std::vector<SqlValue> LocalRow::values() const
{
    std::vector<SqlValue> out;
    out.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        out.push_back(e.second);
    return out;
}

} // namespace vorda
