/*
 * Joins a path to the site's base address as plain text, adding no slash between them, and opens
 * the result.
 */
#include "site_page.h"

#include "app/env.h"
#include "vorda_log.h"

#include <QDesktopServices>

namespace vorda {

QUrl sitePageUrl(const QString &path)
{
    return QUrl(Env::siteBase() + path);
}

void openSitePage(const QString &path)
{
    const QUrl url = sitePageUrl(path);
    if (!QDesktopServices::openUrl(url))
        vordaLog(QStringLiteral("site page"), QStringLiteral("no browser opened ") + url.toString());
}

} // namespace vorda
