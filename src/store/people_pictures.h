#pragma once

#include "clock.h"
#include "files_site.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <optional>

namespace vorda {

class PictureCache;

// People's pictures of the storage bucket "people-pictures", fetched once and kept in
// the seen folder. A picture still waiting for upload shows from its waiting copy.
class PeoplePictures
{
public:
    static constexpr qint64 forgetFailedAfterMs = 30000;

    PeoplePictures(FilesSiteSource site, PictureCache &cache, Clock &clock);
    ~PeoplePictures();
    PeoplePictures(const PeoplePictures &) = delete;
    PeoplePictures &operator=(const PeoplePictures &) = delete;

    // The local file of the picture, or none; never throws. After a failed fetch the
    // picture's cache entry is forgotten 30 s later, so that a later display tries again.
    QCoro::Task<std::optional<QString>> loadPeoplePicture(QString objectPath);

private:
    QCoro::Task<QString> fetch(QString objectPath);
    void forgetLater(const QString &key);

    FilesSiteSource m_site;
    PictureCache &m_cache;
    Clock &m_clock;
    QHash<QString, Clock::TimerId> m_forgets;
};

} // namespace vorda
