/*
 * Answers the shell's questions about the user by reading the source's access afresh on each call,
 * so no copy can go stale. Every text and list about the person or place passes through
 * grantedProfile(), which yields null unless access is granted; the refusal texts take the
 * opposite path through refused(). A change in the source is passed on as changed(), which tells
 * readers to ask again.
 */
#include "shell_state.h"

namespace vorda {

void ShellAccess::setSource(AccessSource *source)
{
    if (m_source == source)
        return;
    // Without this, a replaced source would go on announcing changes for an access no longer read
    // here.
    disconnect(m_watch);
    m_source = source;
    if (source)
        m_watch = connect(source, &AccessSource::accessChanged, this, &ShellAccess::changed);
    emit changed();
}

const AccessContext *ShellAccess::profile() const
{
    if (!m_source || !m_source->access())
        return nullptr;
    return &*m_source->access();
}

const AccessContext *ShellAccess::grantedProfile() const
{
    const AccessContext *access = profile();
    return access && access->isGranted() ? access : nullptr;
}

// Takes the getter as a member pointer, so that the granted check stands in one place for all the
// texts.
QString ShellAccess::grantedText(QString (AccessContext::*text)() const) const
{
    const AccessContext *access = grantedProfile();
    return access ? (access->*text)() : QString();
}

QString ShellAccess::refusalTitle() const
{
    // refused() is true only when a profile exists, so the dereference after it needs no null
    // check of its own.
    return refused() ? profile()->refusalTitleText() : QString();
}

QString ShellAccess::refusalText() const
{
    return refused() ? profile()->refusalTextText() : QString();
}

QString ShellAccess::displayName() const
{
    return grantedText(&AccessContext::nameText);
}

QString ShellAccess::role() const
{
    return grantedText(&AccessContext::roleText);
}

QString ShellAccess::place() const
{
    return grantedText(&AccessContext::placeText);
}

QString ShellAccess::placeId() const
{
    return grantedText(&AccessContext::placeIdText);
}

QString ShellAccess::placeState() const
{
    return grantedText(&AccessContext::placeStateText);
}

QVariantList ShellAccess::places() const
{
    QVariantList rows;
    if (const AccessContext *access = grantedProfile()) {
        for (const AccessPlace &place : access->places)
            rows.append(QVariantMap { { QStringLiteral("id"), place.id }, { QStringLiteral("name"), place.name }, { QStringLiteral("role"), place.role } });
    }
    return rows;
}

bool ShellAccess::severalPlaces() const
{
    const AccessContext *access = grantedProfile();
    return access && access->places.size() > 1;
}

} // namespace vorda
