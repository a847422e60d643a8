#pragma once

#include <QString>

namespace vorda {

// The file beside the mirror that names the environment and the server its data came
// from ("<name> <backend base>", no line end). A mirror of another server must not be
// opened: its refresh would delete rows the new server lacks and send it the rest.
class EnvStamp
{
public:
    [[nodiscard]] static QString fileName(const QString &envName); // "vorda_<name>.env"

    // Passes when the stamp (trimmed) names this environment and server; writes it
    // (folders first) when there is none; otherwise throws StateError with the sentence
    // that names the stamp's server, this build's server and the mirror's path.
    static void check(const QString &folder, const QString &envName, const QString &backendBase, const QString &mirrorPath);
};

} // namespace vorda
