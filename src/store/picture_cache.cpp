/*
 * Keeps picture loads in a hash under bucket and object path; find() returns the entry by value,
 * so its result does not point into the hash.
 */
#include "picture_cache.h"

namespace vorda {

PictureCache &PictureCache::app()
{
    static PictureCache cache;
    return cache;
}

QString PictureCache::keyFor(const QString &objectPath)
{
    return QLatin1String(bucket) + QLatin1Char('/') + objectPath;
}

std::optional<PictureLoad> PictureCache::find(const QString &key) const
{
    const auto it = m_loads.constFind(key);
    if (it == m_loads.constEnd())
        return std::nullopt;
    return *it;
}

// A second insert under one key replaces the first load.
void PictureCache::insert(const QString &key, PictureLoad load)
{
    m_loads.insert(key, std::move(load));
}

void PictureCache::forgetCachedPicture(const QString &key)
{
    m_loads.remove(key);
}

} // namespace vorda
