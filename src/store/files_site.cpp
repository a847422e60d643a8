/*
 * Derives the two folder paths from the environment's name and pairs them with a storage client
 * that the site does not own. Nothing is created on disk here.
 */
#include "files_site.h"

#include "backend/backend_client.h"
#include "vorda_repository.h"

#include <QDir>

namespace vorda {

QString FilesSite::waitingFolderName(const QString &envName)
{
    return QStringLiteral("vorda_%1_files").arg(envName);
}

QString FilesSite::seenFolderName(const QString &envName)
{
    return QStringLiteral("vorda_%1_seen").arg(envName);
}

FilesSite FilesSite::in(const QString &supportFolder, const QString &envName, StorageClient *storage)
{
    const QDir folder(supportFolder);
    return FilesSite { folder.filePath(waitingFolderName(envName)), folder.filePath(seenFolderName(envName)), storage };
}

std::optional<FilesSite> FilesSite::ofRepository()
{
    // Tested first, so that early callers get an empty answer instead of reaching
    // requireRepository() without a repository.
    if (!VordaRepository::isConfigured())
        return std::nullopt;
    VordaRepository &repository = VordaRepository::requireRepository();
    return in(repository.supportFolder(), repository.environment().name, &repository.backend().storage());
}

} // namespace vorda
