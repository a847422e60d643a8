#include "preference_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace vorda {

SettingsPreferenceStore::SettingsPreferenceStore(const QString &filePath)
    : m_filePath(filePath)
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

bool SettingsPreferenceStore::clearStatus()
{
    // A QSettings keeps the first error it meets for as long as it lives. One made while
    // the old one still lives shares its view of the file and reads the file again only
    // when it changed since; twice is enough for a file that was read malformed once.
    for (int i = 0; i < 2 && m_settings->status() != QSettings::NoError; ++i) {
        auto fresh = std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
        m_settings = std::move(fresh);
    }
    return m_settings->status() == QSettings::NoError;
}

void SettingsPreferenceStore::change(const char *what, const QString &key, const std::optional<QString> &value)
{
    const bool told = clearStatus();
    const QVariant before = m_settings->value(key);
    if (value)
        m_settings->setValue(key, *value);
    else
        m_settings->remove(key);
    m_settings->sync();
    // A write that reads the file malformed still writes it whole; only an access error
    // stops it. Without a clear status before, the outcome cannot be told: a failure.
    const QSettings::Status status = m_settings->status();
    if (told && status != QSettings::AccessError)
        return;
    // Undone, so that a later write does not carry this one to the disk.
    if (before.isValid())
        m_settings->setValue(key, before);
    else
        m_settings->remove(key);
    if (status == QSettings::FormatError)
        throw PreferenceError(std::string(what) + " failed: the preference file is malformed");
    throw PreferenceError(std::string(what) + " failed: the preference file cannot be written");
}

void SettingsPreferenceStore::write(const QString &key, const QString &value)
{
    change("preference write", key, value);
}

void SettingsPreferenceStore::remove(const QString &key)
{
    change("preference removal", key, std::nullopt);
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
