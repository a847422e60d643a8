#pragma once

#include <QObject>

namespace vorda {

// Whether the system prefers dark colours. Qt 6.4 has no API for it, so this reads
// the platform's own setting: the Windows "apps use light theme" registry value, the
// desktop portal's colour scheme on Linux; light where neither answers.
class SystemColorScheme : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)

public:
    // Starts reading the platform's setting (answers may come later) unless told not to.
    explicit SystemColorScheme(bool readPlatform = true, QObject *parent = nullptr);

    [[nodiscard]] bool isDark() const
    {
        return m_dark;
    }
    void setDark(bool dark);

signals:
    void darkChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readWindowsSetting();
    void readPortal();
    bool m_dark = false;
};

} // namespace vorda
