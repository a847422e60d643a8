#pragma once

#include "desktop/system_color_scheme.h"
#include "preference_store.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

namespace vorda {

// The user's choice between the system's theme, the light one and the dark one,
// kept across runs under "theme_mode".
class ThemeModeService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ThemeMode themeMode READ themeMode NOTIFY themeModeChanged)
    // The brightness the views use: the choice, or the system's scheme for system.
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)

public:
    enum class ThemeMode { system, light, dark };
    Q_ENUM(ThemeMode)

    static inline const QString preferenceKey = QStringLiteral("theme_mode");

    // scheme: the system's colour scheme (light when none is given or it is gone).
    explicit ThemeModeService(PreferenceStore &preferences, SystemColorScheme *scheme = nullptr, QObject *parent = nullptr);

    [[nodiscard]] ThemeMode themeMode() const
    {
        return m_mode;
    }
    [[nodiscard]] bool isDark() const;

    // The service's start: takes the stored choice; a text that names no mode is system.
    QCoro::Task<> restoreThemeMode();
    // Switches the running views at once, then stores the choice; a store failure
    // is swallowed.
    QCoro::Task<> setThemeMode(ThemeMode mode);
    // The person menu's choice.
    Q_INVOKABLE void chooseThemeMode(vorda::ThemeModeService::ThemeMode mode);

signals:
    void themeModeChanged();
    void darkChanged();

private:
    void setMode(ThemeMode mode);

    PreferenceStore &m_preferences;
    // May go before the service does (it belongs to the window).
    QPointer<SystemColorScheme> m_scheme;
    ThemeMode m_mode = ThemeMode::system;
};

} // namespace vorda
