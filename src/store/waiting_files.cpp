#include "waiting_files.h"

#include "backend/storage_client.h"
#include "detach.h"
#include "object_path.h"
#include "picture_cache.h"
#include "vorda_log.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

namespace vorda {

namespace {

const QString kArea = QStringLiteral("VordaFiles");

[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

QString markerSuffixText()
{
    return QString::fromLatin1(WaitingFiles::markerSuffix);
}

// The bucket and the object path that a data file's place below the folder names.
struct Destination {
    QString bucket;
    QString objectPath;
};

Destination destinationOf(const QString &relativePath)
{
    return Destination { relativePath.section(QLatin1Char('/'), 0, 0), relativePath.section(QLatin1Char('/'), 1) };
}

} // namespace

WaitingFiles::WaitingFiles(FilesSiteSource site, PictureCache &cache)
    : m_site(std::move(site))
    , m_cache(cache)
{
}

QString WaitingFiles::contentTypeFor(const QString &objectPath)
{
    const QString name = objectPath.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    if (extension == QLatin1String("pdf"))
        return QStringLiteral("application/pdf");
    if (extension == QLatin1String("png"))
        return QStringLiteral("image/png");
    if (extension == QLatin1String("webp"))
        return QStringLiteral("image/webp");
    return QStringLiteral("image/jpeg");
}

QCoro::Task<> WaitingFiles::waitForTurn()
{
    // A loop, not a single wait: every waiter wakes at the same end, and the first one
    // to resume takes the next turn before the others look again.
    while (isRunning()) {
        SharedTask<int> running = m_current;
        try {
            co_await running;
        } catch (...) {
            // That run's caller hears of its failure.
        }
    }
}

QCoro::Task<int> WaitingFiles::uploadWaitingFiles()
{
    auto turn = waitForTurn();
    co_await std::move(turn);
    m_current = SharedTask<int>(uploadRun());
    SharedTask<int> mine = m_current;
    co_return co_await mine;
}

QCoro::Task<int> WaitingFiles::cleanWaitingFiles()
{
    // Under the same turn as uploads: an upload deletes its marker before its data file,
    // and a clean-up in between would count that file as its own.
    auto turn = waitForTurn();
    co_await std::move(turn);
    m_current = SharedTask<int>(cleanRun());
    SharedTask<int> mine = m_current;
    co_return co_await mine;
}

QCoro::Task<int> WaitingFiles::uploadRun()
{
    const std::optional<FilesSite> site = m_site ? m_site() : std::nullopt;
    if (!site)
        co_return 0;
    const QDir folder(site->waitingFilesFolder);
    if (!folder.exists() || !site->storage)
        co_return 0;

    QStringList markers;
    QDirIterator it(folder.absolutePath(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(markerSuffixText()))
            markers.append(path);
    }
    markers.sort();

    int uploaded = 0;
    for (const QString &marker : markers) {
        const QString relative = folder.relativeFilePath(marker.chopped(markerSuffixText().size()));
        const Destination destination = destinationOf(relative);
        const QString shown = ObjectPath::printable(destination.objectPath.isEmpty() ? relative : destination.objectPath);
        try {
            auto one = uploadOne(*site->storage, folder.absolutePath(), marker);
            co_await std::move(one);
            ++uploaded;
        } catch (...) {
            vordaLog(kArea, shown + QStringLiteral(" waits for the next try: ") + detail::describeException(std::current_exception()));
            continue;
        }
        // Already sent and no longer waiting; the next start's clean-up deletes it.
        if (QFile::exists(folder.absoluteFilePath(relative)) && !QFile::remove(folder.absoluteFilePath(relative)))
            vordaLog(kArea, shown + QStringLiteral(" stays on the device until the next start: the file could not be deleted"));
    }
    co_return uploaded;
}

QCoro::Task<> WaitingFiles::uploadOne(StorageClient &storage, QString folder, QString marker)
{
    const QString dataPath = marker.chopped(markerSuffixText().size());
    const QString relative = QDir(folder).relativeFilePath(dataPath);
    const Destination destination = destinationOf(relative);
    if (!relative.contains(QLatin1Char('/')) || !ObjectPath::isSafeSegment(destination.bucket) || !ObjectPath::isSafe(destination.objectPath)
        || ObjectPath::localFile(folder, relative) != QDir::cleanPath(dataPath))
        fail(QStringLiteral("bad object path"));

    QFile data(dataPath);
    if (!data.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read the file: ") + data.errorString());
    QByteArray bytes = data.readAll();
    if (data.error() != QFileDevice::NoError)
        fail(QStringLiteral("cannot read the file: ") + data.errorString());
    data.close();

    UploadOptions options;
    options.contentType = contentTypeFor(destination.objectPath);
    options.cacheControl = QString::fromLatin1(cacheControl);
    options.upsert = true;
    auto uploading = storage.upload(destination.bucket, destination.objectPath, std::move(bytes), options);
    co_await std::move(uploading);

    // The next display reads the stored picture anew.
    m_cache.forgetCachedPicture(destination.bucket + QLatin1Char('/') + destination.objectPath);
    // The marker goes first: should the process end between the two, a data file without
    // marker is left, which the next start deletes; the other way round a marker without
    // data would fail on every run.
    if (!QFile::remove(marker))
        fail(QStringLiteral("uploaded, but its marker could not be deleted"));
}

QCoro::Task<int> WaitingFiles::cleanRun()
{
    const std::optional<FilesSite> site = m_site ? m_site() : std::nullopt;
    if (!site)
        co_return 0;
    const QDir folder(site->waitingFilesFolder);
    if (!folder.exists())
        co_return 0;

    QStringList files;
    QStringList folders;
    QDirIterator it(folder.absolutePath(), QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir() && !info.isSymLink())
            folders.append(path);
        else
            files.append(path);
    }

    int deleted = 0;
    for (const QString &file : std::as_const(files)) {
        if (file.endsWith(markerSuffixText()) || QFileInfo::exists(file + markerSuffixText()))
            continue;
        if (QFile::remove(file))
            ++deleted;
        else
            vordaLog(kArea, ObjectPath::printable(folder.relativeFilePath(file)) + QStringLiteral(" could not be deleted"));
    }

    // Longest path first, so that emptied sub-folders go before their parents.
    std::stable_sort(folders.begin(), folders.end(), [](const QString &a, const QString &b) {
        return a.size() > b.size();
    });
    for (const QString &path : std::as_const(folders)) {
        const QDir sub(path);
        if (sub.exists() && sub.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            QDir().rmdir(path);
    }
    co_return deleted;
}

} // namespace vorda
