/*
 * Loads the font files of one resource folder and then sets the application font, even after
 * failures. An empty folder is reported by its own path, so finding no fonts does not look like
 * success.
 */
#include "fonts.h"

#include "theme_data.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace vorda {

QStringList registerFonts()
{
    QStringList failed;
    const QDir dir(QStringLiteral(":/assets/fonts"));
    const QStringList files = dir.entryList({ QStringLiteral("*.woff"), QStringLiteral("*.ttf"), QStringLiteral("*.otf") }, QDir::Files, QDir::Name);
    if (files.isEmpty())
        failed.append(dir.path());
    for (const QString &file : files) {
        if (QFontDatabase::addApplicationFont(dir.filePath(file)) < 0)
            failed.append(file);
    }
    QFont font(kSansFamily);
    font.setPixelSize(13);
    QGuiApplication::setFont(font);
    return failed;
}

} // namespace vorda
