#include "shell_state.h"

namespace vorda {

void ShellAccess::clear()
{
    m_known = false;
    m_refusalTitle.clear();
    m_refusalText.clear();
    m_record = {};
    emit changed();
}

void ShellAccess::setRefusal(const QString &title, const QString &text)
{
    m_known = true;
    m_refusalTitle = title;
    m_refusalText = text;
    m_record = {};
    emit changed();
}

void ShellAccess::setGranted(const Record &record)
{
    m_known = true;
    m_refusalTitle.clear();
    m_refusalText.clear();
    m_record = record;
    emit changed();
}

void UpdateState::setReady(bool v)
{
    if (m_ready == v)
        return;
    m_ready = v;
    emit changed();
}

void UpdateState::setVersion(const QString &v)
{
    if (m_version == v)
        return;
    m_version = v;
    emit changed();
}

void UpdateState::setApplying(bool v)
{
    if (m_applying == v)
        return;
    m_applying = v;
    emit changed();
}

void UpdateState::setMessage(const QString &v)
{
    if (m_message == v)
        return;
    m_message = v;
    emit changed();
}

void ThemeModes::setMode(const QString &mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

void ThemeModes::choose(const QString &mode)
{
    if (mode == m_mode)
        return;
    emit modeRequested(mode);
}

} // namespace vorda
