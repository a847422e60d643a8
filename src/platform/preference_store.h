#pragma once

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

class QSettings;

namespace vorda {

class PreferenceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Key-value preferences (text values). Writes and removals that do not reach the
// disk throw PreferenceError, so callers can tell the failure; a failed one changes
// nothing, and the ones after it tell their own outcome.
class PreferenceStore
{
public:
    virtual ~PreferenceStore() = default;
    [[nodiscard]] virtual std::optional<QString> read(const QString &key) const = 0;
    virtual void write(const QString &key, const QString &value) = 0;
    virtual void remove(const QString &key) = 0;
};

// INI file through QSettings. Secrets never go here.
class SettingsPreferenceStore final : public PreferenceStore
{
public:
    explicit SettingsPreferenceStore(const QString &filePath);
    ~SettingsPreferenceStore() override;

    [[nodiscard]] std::optional<QString> read(const QString &key) const override;
    void write(const QString &key, const QString &value) override;
    void remove(const QString &key) override;

    // The INI file in the application's config location.
    static QString defaultFilePath();

private:
    // Makes the settings' status tell only what comes next; false when it cannot.
    bool clearStatus();
    // Writes the value (none: removes the key) and reaches the disk, or throws and
    // leaves the store as it was.
    void change(const char *what, const QString &key, const std::optional<QString> &value);

    QString m_filePath;
    std::unique_ptr<QSettings> m_settings;
};

// In memory, with a switch that makes every write and removal fail; for tests.
class MemoryPreferenceStore final : public PreferenceStore
{
public:
    [[nodiscard]] std::optional<QString> read(const QString &key) const override;
    void write(const QString &key, const QString &value) override;
    void remove(const QString &key) override;

    void setFailing(bool failing)
    {
        m_failing = failing;
    }
    [[nodiscard]] const std::map<QString, QString> &values() const
    {
        return m_values;
    }

private:
    std::map<QString, QString> m_values;
    bool m_failing = false;
};

} // namespace vorda
