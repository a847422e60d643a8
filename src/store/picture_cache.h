#pragma once

#include "shared_task.h"

#include <QHash>
#include <QString>
#include <optional>

namespace vorda {

// The load of one picture: the local file, or none when it could not be had.
using PictureLoad = SharedTask<std::optional<QString>>;

// The app-wide map from a picture's key to its pending or finished load, so that every
// avatar of one person shares one fetch. The key is the bucket, "/" and the object path.
class PictureCache
{
public:
    static constexpr const char *bucket = "people-pictures";

    static PictureCache &app();

    // "people-pictures/<objectPath>".
    [[nodiscard]] static QString keyFor(const QString &objectPath);

    [[nodiscard]] std::optional<PictureLoad> find(const QString &key) const;
    [[nodiscard]] bool contains(const QString &key) const
    {
        return m_loads.contains(key);
    }
    void insert(const QString &key, PictureLoad load);
    // Nothing when the key is absent.
    void forgetCachedPicture(const QString &key);

private:
    QHash<QString, PictureLoad> m_loads;
};

} // namespace vorda
