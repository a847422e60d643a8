#include "object_path.h"

#include "backend/storage_client.h"

#include <QDir>
#include <QFileInfo>

namespace vorda {

namespace {

bool isInside(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

bool ObjectPath::isReservedName(const QString &segment)
{
    // Windows ignores the extension and trailing blanks and dots: "nul.txt" and "CON ."
    // are the devices too.
    QString base = segment.section(QLatin1Char('.'), 0, 0);
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    base = base.toUpper();
    static const QStringList names { QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"), QStringLiteral("NUL"), QStringLiteral("CONIN$"),
        QStringLiteral("CONOUT$") };
    if (names.contains(base))
        return true;
    if (base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT")))) {
        const QChar n = base.at(3);
        // Digits, and the superscripts 1, 2 and 3 that Windows also takes for port numbers.
        return (n >= QLatin1Char('0') && n <= QLatin1Char('9')) || n == QChar(0x00b9) || n == QChar(0x00b2) || n == QChar(0x00b3);
    }
    return false;
}

bool ObjectPath::isSafeSegment(const QString &segment)
{
    return !segment.contains(QLatin1Char('/')) && StorageClient::isSafePath(segment) && !isReservedName(segment);
}

bool ObjectPath::isSafe(const QString &path)
{
    if (!StorageClient::isSafePath(path))
        return false;
    for (const QString &segment : path.split(QLatin1Char('/'))) {
        if (isReservedName(segment))
            return false;
    }
    return true;
}

std::optional<QString> ObjectPath::localFile(const QString &folder, const QString &path)
{
    if (!isSafe(path))
        return std::nullopt;
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QString file = QDir::cleanPath(root + QLatin1Char('/') + path);
    if (file == root || !isInside(file, root))
        return std::nullopt;

    // The nearest part of the path that is on the disk (a link counts, even a broken one)
    // must resolve inside the folder; a link to elsewhere would lead reads and writes out.
    QString probe = file;
    while (probe.size() > root.size()) {
        const QFileInfo info(probe);
        if (info.exists() || info.isSymLink()) {
            const QString rootReal = QFileInfo(root).canonicalFilePath();
            const QString real = info.canonicalFilePath();
            if (rootReal.isEmpty() || real.isEmpty() || !isInside(real, rootReal))
                return std::nullopt;
            break;
        }
        probe = info.path();
    }
    return file;
}

QString ObjectPath::printable(const QString &path)
{
    QString out = path;
    for (QChar &c : out) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('?');
    }
    return out;
}

} // namespace vorda
