/*
 * Keeps the typed text and its normalised query apart, so a list can skip searching again when
 * only case or outer blanks changed.
 */
#include "search_query.h"

namespace vorda {

bool SearchQuery::setText(const QString &text, bool *moved)
{
    if (m_text == text)
        return false;
    m_text = text;
    // Going from "Abc" to "abc " changes the text but leaves the query "abc", so moved is false
    // while the result is true.
    const QString query = text.trimmed().toLower();
    *moved = query != m_query;
    m_query = query;
    return true;
}

} // namespace vorda
