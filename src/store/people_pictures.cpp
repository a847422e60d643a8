/*
 * Finds the local file for a person's picture and downloads it only when neither the waiting nor
 * the seen folder holds it. loadPeoplePicture() runs fetch() and turns its failures into an empty
 * result: a refused path leaves the cache entry alone, while other failures go to forgetLater().
 * That keeps one timer per key, and the timer removes the cache entry so that a new load can
 * start.
 */
#include "people_pictures.h"

#include "backend/storage_client.h"
#include "detach.h"
#include "object_path.h"
#include "picture_cache.h"
#include "vorda_log.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace vorda {

namespace {

const QString kArea = QStringLiteral("VordaFiles");

// A type of its own, so that loadPeoplePicture() can tell a path that will be refused every time
// from a failure worth another try.
class BadObjectPath : public std::runtime_error
{
public:
    BadObjectPath()
        : std::runtime_error("bad object path")
    {
    }
};

QString bucketFolder(const QString &folder)
{
    return QDir(folder).filePath(QLatin1String(PictureCache::bucket));
}

} // namespace

PeoplePictures::PeoplePictures(FilesSiteSource site, PictureCache &cache, Clock &clock)
    : m_site(std::move(site))
    , m_cache(cache)
    , m_clock(clock)
{
}

PeoplePictures::~PeoplePictures()
{
    // The timer callbacks capture this, so none may fire once the object is gone.
    for (const Clock::TimerId id : std::as_const(m_forgets))
        m_clock.cancel(id);
}

QCoro::Task<std::optional<QString>> PeoplePictures::loadPeoplePicture(QString objectPath)
{
    try {
        auto fetching = fetch(objectPath);
        co_return co_await std::move(fetching);
    } catch (const BadObjectPath &e) {
        // Nothing was asked or touched, and the same path would be refused again: the
        // entry stays, so the refusal is not logged anew every 30 s.
        vordaLog(kArea, ObjectPath::printable(objectPath) + QStringLiteral(" not fetched: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        vordaLog(kArea, ObjectPath::printable(objectPath) + QStringLiteral(" not fetched: ") + detail::describeException(std::current_exception()));
        forgetLater(PictureCache::keyFor(objectPath));
    }
    co_return std::nullopt;
}

QCoro::Task<QString> PeoplePictures::fetch(QString objectPath)
{
    const std::optional<FilesSite> site = m_site ? m_site() : std::nullopt;
    if (!site)
        throw std::runtime_error("the offline store is not configured");
    const std::optional<QString> waitingCopy = ObjectPath::localFile(bucketFolder(site->waitingFilesFolder), objectPath);
    const std::optional<QString> seenCopy = ObjectPath::localFile(bucketFolder(site->seenFilesFolder), objectPath);
    // Both paths must resolve before the disk or the network is touched.
    if (!waitingCopy || !seenCopy)
        throw BadObjectPath();

    // The waiting copy wins when both files exist.
    if (QFileInfo(*waitingCopy).isFile())
        co_return *waitingCopy;
    if (QFileInfo(*seenCopy).isFile())
        co_return *seenCopy;
    if (!site->storage)
        throw std::runtime_error("the backend client is not initialised");
    // Written to "<name>.part" and moved into place, so that a broken download never
    // stands under the final name.
    auto downloading = site->storage->downloadToFile(QLatin1String(PictureCache::bucket), objectPath, *seenCopy);
    co_await std::move(downloading);
    co_return *seenCopy;
}

void PeoplePictures::forgetLater(const QString &key)
{
    // A new failure restarts the wait: failures at 0 s and 20 s leave one timer, which fires at 50
    // s.
    if (const auto it = m_forgets.constFind(key); it != m_forgets.constEnd())
        m_clock.cancel(*it);
    m_forgets.insert(key, m_clock.schedule(forgetFailedAfterMs, [this, key] {
        // The fired timer's id goes first, so that neither the destructor nor a later failure
        // cancels it.
        m_forgets.remove(key);
        m_cache.forgetCachedPicture(key);
    }));
}

} // namespace vorda
