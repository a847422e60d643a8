#pragma once

#include "await_task.h"
#include "backend/backend_client.h"
#include "clock.h"
#include "demo_users.h"
#include "http/nam_http_client.h"
#include "store/files_site.h"
#include "store/picture_cache.h"
#include "test_backend.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace vorda::testing {

// A support folder, a signed-in backend client against the test backend, a picture
// cache and a test clock. The clock starts at the real time, so that the server's token
// expiry means the same to both sides.
struct FilesFixture {
    QTemporaryDir dir;
    TestBackend backend;
    NamHttpClient http;
    TestClock clock { QDateTime::currentMSecsSinceEpoch() };
    std::unique_ptr<BackendClient> client;
    PictureCache cache;
    FilesSite site;

    bool start()
    {
        if (!dir.isValid() || !backend.start())
            return false;
        client = std::make_unique<BackendClient>(http, backend.baseUrl(), TestBackend::publicKey(), BackendOptions { QStringLiteral("devl"), nullptr, &clock });
        awaitTask(client->auth().signInWithPassword(QString::fromLatin1(demo::inspectorEmail), QString::fromLatin1(demo::password)));
        site = FilesSite::in(dir.path(), QStringLiteral("devl"), &client->storage());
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
