#pragma once

#include "backend_harness.h"
#include "store/files_site.h"
#include "store/picture_cache.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace vorda::testing {

// A support folder, the demo inspector signed in on the backend harness's client, a
// picture cache and the files site over them.
struct FilesFixture : BackendHarness {
    QTemporaryDir dir;
    PictureCache cache;
    FilesSite site;

    bool start() override
    {
        if (!dir.isValid() || !BackendHarness::start())
            return false;
        signIn();
        site = FilesSite::in(dir.path(), QStringLiteral("devl"), &client().storage());
        return true;
    }

    [[nodiscard]] FilesSiteSource source()
    {
        return [this]() -> std::optional<FilesSite> {
            return site;
        };
    }

    // Writes a file below folder, its folders made as needed.
    static void write(const QString &folder, const QString &relative, const QByteArray &bytes)
    {
        const QString path = QDir(folder).filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    // A waiting file with its marker, below the waiting folder.
    void wait(const QString &relative, const QByteArray &bytes)
    {
        write(site.waitingFilesFolder, relative, bytes);
        write(site.waitingFilesFolder, relative + QStringLiteral(".waiting"), {});
    }
    [[nodiscard]] bool waiting(const QString &relative) const
    {
        return QFile::exists(QDir(site.waitingFilesFolder).filePath(relative));
    }

    // The storage requests the backend received, as "<method> <path>".
    [[nodiscard]] QStringList storageRequests() const
    {
        QStringList out;
        for (const ReceivedRequest &r : backend.receivedRequests()) {
            if (r.path.startsWith(QLatin1String("/storage/")))
                out.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path);
        }
        return out;
    }
    // Every entry below the support folder, relative to it.
    [[nodiscard]] QStringList diskEntries() const;
};

inline QStringList FilesFixture::diskEntries() const
{
    QStringList out;
    QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(dir.path()).relativeFilePath(it.next()));
    out.sort();
    return out;
}

} // namespace vorda::testing
