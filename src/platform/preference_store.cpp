#include "preference_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace vorda {

SettingsPreferenceStore::SettingsPreferenceStore(const QString &filePath)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    m_settings = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
    // The file holds the cached access profile: keep it to the user.
    if (!QFileInfo::exists(filePath)) {
        QFile f(filePath);
        if (f.open(QIODevice::WriteOnly))
            f.close();
    }
    QFile::setPermissions(filePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

SettingsPreferenceStore::~SettingsPreferenceStore() = default;

QString SettingsPreferenceStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/preferences.ini");
}

std::optional<QString> SettingsPreferenceStore::read(const QString &key) const
{
    const QVariant v = m_settings->value(key);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

void SettingsPreferenceStore::syncOrThrow(const char *what)
{
    m_settings->sync();
    switch (m_settings->status()) {
    case QSettings::NoError:
        return;
    case QSettings::AccessError:
        throw PreferenceError(std::string(what) + " failed: the preference file cannot be written");
    case QSettings::FormatError:
        throw PreferenceError(std::string(what) + " failed: the preference file is malformed");
    }
}

void SettingsPreferenceStore::write(const QString &key, const QString &value)
{
    m_settings->setValue(key, value);
    syncOrThrow("preference write");
}

void SettingsPreferenceStore::remove(const QString &key)
{
    m_settings->remove(key);
    syncOrThrow("preference removal");
}

std::optional<QString> MemoryPreferenceStore::read(const QString &key) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

void MemoryPreferenceStore::write(const QString &key, const QString &value)
{
    if (m_failing)
        throw PreferenceError("preference write failed: the store is not available");
    m_values[key] = value;
}

void MemoryPreferenceStore::remove(const QString &key)
{
    if (m_failing)
        throw PreferenceError("preference removal failed: the store is not available");
    m_values.erase(key);
}

} // namespace vorda
