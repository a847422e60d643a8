#pragma once

#include "files_site.h"
#include "people_pictures.h"
#include "picture_cache.h"
#include "waiting_files.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace vorda {

class Clock;

// The files of the device that belong to storage: waiting uploads and people's pictures,
// over one site and one picture cache. app() is the process's one, bound to the
// configured repository; before configure every call finds nothing to do (0, or none).
class VordaFiles
{
public:
    VordaFiles(FilesSiteSource site, PictureCache &cache, Clock &clock);

    // Over FilesSite::ofRepository(), PictureCache::app() and the system clock.
    static VordaFiles &app();

    QCoro::Task<int> uploadWaitingFiles()
    {
        return m_waiting.uploadWaitingFiles();
    }
    QCoro::Task<int> cleanWaitingFiles()
    {
        return m_waiting.cleanWaitingFiles();
    }
    QCoro::Task<std::optional<QString>> loadPeoplePicture(QString objectPath)
    {
        return m_pictures.loadPeoplePicture(std::move(objectPath));
    }

    // The cached load of the picture, or a new load stored under its key before it is
    // given, so that every avatar of one path shares one fetch.
    PictureLoad pictureFor(const QString &objectPath);

    [[nodiscard]] PictureCache &pictureCache()
    {
        return m_cache;
    }
    [[nodiscard]] WaitingFiles &waitingFiles()
    {
        return m_waiting;
    }

private:
    PictureCache &m_cache;
    WaitingFiles m_waiting;
    PeoplePictures m_pictures;
};

} // namespace vorda
