#pragma once

#include <QString>
#include <optional>

namespace vorda {

// Object paths of the storage buckets ("u1/face.png") also name files on the device, and
// they come from server data. Each "/"-separated segment must be a plain file name on
// every system we run on: not empty, not "." or "..", no backslash, colon or control
// character (the URL checks of the storage client) and no name that Windows reserves
// for a device ("CON", "nul.txt", "COM1", ...).
class ObjectPath
{
public:
    [[nodiscard]] static bool isSafeSegment(const QString &segment);
    [[nodiscard]] static bool isSafe(const QString &path);
    // A name Windows keeps for a device, with or without an extension.
    [[nodiscard]] static bool isReservedName(const QString &segment);

    // The file that path names under folder; none when the path is not safe or leads out
    // of the folder, also through a link already on the disk. Creates nothing.
    [[nodiscard]] static std::optional<QString> localFile(const QString &folder, const QString &path);

    // The path for a log line, control characters shown as "?".
    [[nodiscard]] static QString printable(const QString &path);
};

} // namespace vorda
