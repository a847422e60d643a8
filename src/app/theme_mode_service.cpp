/*
 * Keeps the theme choice, works out the brightness from it and stores it. The restore at start and
 * the user's choice both go through setMode, which decides what to signal; only the user's choice
 * is written to the preferences.
 */
#include "theme_mode_service.h"

#include "detach.h"
#include "enum_text.h"

namespace vorda {

ThemeModeService::ThemeModeService(PreferenceStore &preferences, SystemColorScheme *scheme, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_scheme(scheme)
{
    if (m_scheme) {
        // With a fixed light or dark choice, a change of the system's scheme alters nothing the
        // views show.
        connect(m_scheme.data(), &SystemColorScheme::darkChanged, this, [this] {
            if (m_mode == ThemeMode::system)
                emit darkChanged();
        });
    }
}

bool ThemeModeService::isDark() const
{
    switch (m_mode) {
    case ThemeMode::light:
        return false;
    case ThemeMode::dark:
        return true;
    case ThemeMode::system:
        break;
    }
    return m_scheme && m_scheme->isDark();
}

void ThemeModeService::setMode(ThemeMode mode)
{
    if (m_mode == mode)
        return;
    // Taken before the mode changes, to compare afterwards: from system with a dark scheme to
    // dark, themeModeChanged fires and darkChanged does not; from light to dark both do.
    const bool wasDark = isDark();
    m_mode = mode;
    emit themeModeChanged();
    if (isDark() != wasDark)
        emit darkChanged();
}

QCoro::Task<> ThemeModeService::restoreThemeMode()
{
    std::optional<QString> stored;
    try {
        stored = m_preferences.read(preferenceKey);
    } catch (const std::exception &) {
        // A failed read leaves the mode as it is, which is system at start.
        co_return;
    }
    if (!stored)
        co_return;
    ThemeMode mode = ThemeMode::system;
    for (ThemeMode candidate : { ThemeMode::system, ThemeMode::light, ThemeMode::dark }) {
        if (enumMember(candidate) == *stored) {
            mode = candidate;
            break;
        }
    }
    setMode(mode);
}

QCoro::Task<> ThemeModeService::setThemeMode(ThemeMode mode)
{
    if (mode == m_mode)
        co_return;
    setMode(mode);
    try {
        m_preferences.write(preferenceKey, enumMember(mode));
    } catch (const std::exception &) {
    }
}

void ThemeModeService::chooseThemeMode(ThemeMode mode)
{
    detach(QStringLiteral("theme mode"), setThemeMode(mode));
}

} // namespace vorda
