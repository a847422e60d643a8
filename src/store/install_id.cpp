/*
 * Reads the stored id or makes and stores one; fresh random bytes and given ones pass through the
 * same format().
 */
#include "install_id.h"

#include "preference_store.h"

#include <QRandomGenerator>
#include <array>

namespace vorda {

QString InstallId::installId(PreferenceStore &preferences)
{
    const QString name = QString::fromLatin1(key);
    if (const auto stored = preferences.read(name))
        return *stored;
    const QString id = newInstallId();
    preferences.write(name, id);
    return id;
}

QString InstallId::newInstallId()
{
    std::array<quint32, 4> words {};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return format(QByteArray(reinterpret_cast<const char *>(words.data()), 16));
}

QString InstallId::format(QByteArray bytes)
{
    Q_ASSERT(bytes.size() == 16);
    // Sets the version and variant bits: byte 6 of 0xAB becomes 0x4B, so the third group starts
    // with 4, and byte 8 of 0xFF becomes 0xBF.
    bytes[6] = char((quint8(bytes[6]) & 0x0F) | 0x40);
    bytes[8] = char((quint8(bytes[8]) & 0x3F) | 0x80);
    const QByteArray hex = bytes.toHex();
    return QString::fromLatin1(hex.mid(0, 8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) + '-' + hex.mid(20, 12));
}

} // namespace vorda
