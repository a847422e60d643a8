#pragma once

#include <QString>
#include <QUrl>

namespace vorda {

// The product web site's address followed by path. A state error when no
// environment is selected.
[[nodiscard]] QUrl sitePageUrl(const QString &path);

// Opens sitePageUrl(path) in the system's browser. A state error when no
// environment is selected; a browser that does not open is logged, nothing more.
void openSitePage(const QString &path);

} // namespace vorda
