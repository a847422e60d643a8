/*
 * Compares the stamp file with the environment and server of this build, and writes it where none
 * exists. The check has to come before the mirror is opened, as the refusal is meant to prevent
 * just that.
 */
#include "env_stamp.h"

#include "state_error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace vorda {

QString EnvStamp::fileName(const QString &envName)
{
    return QStringLiteral("vorda_%1.env").arg(envName);
}

void EnvStamp::check(const QString &folder, const QString &envName, const QString &backendBase, const QString &mirrorPath)
{
    const QString path = QDir(folder).filePath(fileName(envName));
    // The whole line is compared, so another environment name is refused just like another server.
    const QString expected = envName + QLatin1Char(' ') + backendBase;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            throw StateError(QStringLiteral("reading %1: %2").arg(path, existing.errorString()));
        const QString stamp = QString::fromUtf8(existing.readAll()).trimmed();
        if (stamp == expected)
            return;
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        const QStringList words = stamp.split(blanks, Qt::SkipEmptyParts);
        // The second word is the server; a stamp of fewer than two words still gives a readable
        // message.
        const QString server = words.size() >= 2 ? words.at(1) : QStringLiteral("another server");
        throw StateError(
            QStringLiteral("This device holds a %1 copy of the data from %2, and this build points at %3. Opening it would delete rows the new server does "
                           "not have and send the rest to it. Move or remove %4 if the data is not wanted, or build against the server it came from.")
                .arg(envName, server, backendBase, mirrorPath));
    }
    if (!QDir().mkpath(folder))
        throw StateError(QStringLiteral("creating the folder %1 failed").arg(folder));
    // QSaveFile puts the file in place at commit(), so an interrupted write leaves no partial
    // stamp for the next start to refuse.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(expected.toUtf8()) != expected.toUtf8().size() || !file.commit())
        throw StateError(QStringLiteral("writing %1: %2").arg(path, file.errorString()));
}

} // namespace vorda
