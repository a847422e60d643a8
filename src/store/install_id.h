#pragma once

#include <QString>

namespace vorda {

class PreferenceStore;

// The installation's one random id (a version-4 UUID text), made on first use and kept
// under "vorda.install". It names the live channel and marks that syncing started.
class InstallId
{
public:
    static constexpr const char *key = "vorda.install";

    // The stored id as it stands, or a new one, written before it is returned
    // (a failed write throws PreferenceError).
    static QString installId(PreferenceStore &preferences);
    // 16 bytes of the system's secure random source in 8-4-4-4-12 lower-case hex.
    static QString newInstallId();
    // The formatting step alone, for any 16 bytes.
    static QString format(QByteArray bytes);
};

} // namespace vorda
