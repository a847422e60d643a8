/*
 * Builds the upload and picture helpers over one site source and one cache, and looks in that
 * cache before it starts a picture load.
 */
#include "vorda_files.h"

#include "clock.h"

namespace vorda {

// The cache is held by reference, so it must outlive this object.
VordaFiles::VordaFiles(FilesSiteSource site, PictureCache &cache, Clock &clock)
    : m_cache(cache)
    , m_waiting(site, cache)
    , m_pictures(site, cache, clock)
{
}

VordaFiles &VordaFiles::app()
{
    static VordaFiles files(&FilesSite::ofRepository, PictureCache::app(), Clock::system());
    return files;
}

PictureLoad VordaFiles::pictureFor(const QString &objectPath)
{
    const QString key = PictureCache::keyFor(objectPath);
    if (std::optional<PictureLoad> cached = m_cache.find(key))
        return *cached;
    PictureLoad load(m_pictures.loadPeoplePicture(objectPath));
    m_cache.insert(key, load);
    return load;
}

} // namespace vorda
