#pragma once

#include <QStringList>

namespace vorda {

// Registers the bundled IBM Plex faces with the application's font database and
// makes IBM Plex Sans 13 px the application font. Returns the files that failed
// to load (empty when all did). Call after the QGuiApplication exists, before the
// first engine loads.
QStringList registerFonts();

} // namespace vorda
