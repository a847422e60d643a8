#include "shell_state.h"

namespace vorda {

void ShellAccess::setSource(AccessSource *source)
{
    if (m_source == source)
        return;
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

QString ShellAccess::refusalTitle() const
{
    return refused() ? profile()->refusalTitleText() : QString();
}

QString ShellAccess::refusalText() const
{
    return refused() ? profile()->refusalTextText() : QString();
}

QString ShellAccess::displayName() const
{
    const AccessContext *access = grantedProfile();
    return access ? access->nameText() : QString();
}

QString ShellAccess::role() const
{
    const AccessContext *access = grantedProfile();
    return access ? access->roleText() : QString();
}

QString ShellAccess::place() const
{
    const AccessContext *access = grantedProfile();
    return access ? access->placeText() : QString();
}

QString ShellAccess::placeId() const
{
    const AccessContext *access = grantedProfile();
    return access ? access->placeIdText() : QString();
}

QString ShellAccess::placeState() const
{
    const AccessContext *access = grantedProfile();
    return access ? access->placeStateText() : QString();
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
