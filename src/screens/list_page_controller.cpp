/*
 * Gives list pages their shared closing, permission tests and search text handling.
 */
#include "list_page_controller.h"

#include "app/access_context.h"
#include "app/access_source.h"

namespace vorda {

ListPageController::ListPageController(AccessSource *access, QObject *parent)
    : QObject(parent)
    , m_access(access)
{
    if (access)
        connect(access, &AccessSource::accessChanged, this, &ListPageController::accessChanged);
}

void ListPageController::close()
{
    if (m_closed)
        return;
    // Set before closing() runs, so a nested close() returns at once and the override already sees
    // isClosed() as true.
    m_closed = true;
    closing();
}

bool ListPageController::hasPermission(const QString &key) const
{
    return m_access && m_access->hasPermission(key);
}

QString ListPageController::placeName() const
{
    if (!m_access || !m_access->access())
        return {};
    return m_access->access()->place.value_or(QString());
}

bool SearchQuery::setText(const QString &text, bool *moved)
{
    if (m_text == text)
        return false;
    m_text = text;
    // Compared before m_query is overwritten. When the text is unchanged, moved isn't written, so
    // callers must initialise it.
    const QString query = text.trimmed().toLower();
    *moved = query != m_query;
    m_query = query;
    return true;
}

} // namespace vorda
