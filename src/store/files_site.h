#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace vorda {

class StorageClient;

// Where the waiting files and the seen pictures lie, and the storage they go to and come
// from. Both folders lie in the application-support folder, named after the environment.
struct FilesSite {
    QString waitingFilesFolder; // a data file waits while "<name>.waiting" stands beside it
    QString seenFilesFolder; // downloaded pictures, under "people-pictures/<object path>"
    StorageClient *storage = nullptr; // null: the backend client is not initialised

    [[nodiscard]] static QString waitingFolderName(const QString &envName); // vorda_<env>_files
    [[nodiscard]] static QString seenFolderName(const QString &envName); // vorda_<env>_seen
    [[nodiscard]] static FilesSite in(const QString &supportFolder, const QString &envName, StorageClient *storage);

    // The site of the configured repository; none while it is not configured.
    [[nodiscard]] static std::optional<FilesSite> ofRepository();
};

// Asked at each call, so that work started before configure finds nothing to do.
using FilesSiteSource = std::function<std::optional<FilesSite>()>;

} // namespace vorda
