#pragma once

#include "files_site.h"
#include "shared_task.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace vorda {

class PictureCache;

// Files that wait on the device until they reach storage. The path of a data file below
// the waiting folder names its destination: the first part is the bucket, the rest the
// object path. Uploads and clean-ups run one at a time: a caller that comes while one runs
// waits for its end and then runs itself, so no file is sent twice or deleted under a run.
class WaitingFiles
{
public:
    static constexpr const char *markerSuffix = ".waiting";
    static constexpr const char *cacheControl = "3600";

    WaitingFiles(FilesSiteSource site, PictureCache &cache);

    // Uploads every file that has its marker; gives how many reached storage. A file that
    // fails stays with its marker for the next run; nothing here throws.
    QCoro::Task<int> uploadWaitingFiles();
    // Deletes the data files that have no marker, then the emptied sub-folders; gives how
    // many files it deleted. Markers are never deleted here.
    QCoro::Task<int> cleanWaitingFiles();

    [[nodiscard]] bool isRunning() const
    {
        return m_current.isValid() && !m_current.isDone();
    }

    // "application/pdf", "image/png", "image/webp", else "image/jpeg", by the extension.
    [[nodiscard]] static QString contentTypeFor(const QString &objectPath);

private:
    QCoro::Task<> waitForTurn();
    QCoro::Task<int> uploadRun();
    QCoro::Task<int> cleanRun();
    QCoro::Task<> uploadOne(StorageClient &storage, QString folder, QString marker);

    FilesSiteSource m_site;
    PictureCache &m_cache;
    SharedTask<int> m_current; // the run under way
};

} // namespace vorda
