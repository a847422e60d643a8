#pragma once

#include <QString>

namespace vorda {

// A search box's text and the query made of it: the text trimmed of surrounding blanks
// and lower-cased. The lists keep each row's searched text lower-cased, so that the query
// is a plain piece of text to find in it.
class SearchQuery
{
public:
    // False when the text is the one already held; moved says whether the query changed.
    bool setText(const QString &text, bool *moved);
    [[nodiscard]] const QString &text() const
    {
        return m_text;
    }
    [[nodiscard]] const QString &query() const
    {
        return m_query;
    }
    [[nodiscard]] bool matches(const QString &searched) const
    {
        return m_query.isEmpty() || searched.contains(m_query);
    }

private:
    QString m_text;
    QString m_query;
};

} // namespace vorda
