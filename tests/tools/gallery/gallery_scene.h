#pragma once

// What the picture tools share: an offscreen software window, a still world to draw in,
// and the grab of a window to a PNG file.

#include "platform/clock.h"
#include "ui/fonts.h"
#include "ui/motion.h"
#include "ui/theme.h"
#include "ui/ui_clock.h"

#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

namespace vorda::testing {

// Before the application exists: draw in software, offscreen unless told otherwise.
inline void useOffscreenSoftware()
{
    qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The folder named first on the command line, or the fallback; made if missing.
inline QString outputFolder(int argc, char *argv[], const QString &fallback)
{
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : fallback;
    QDir().mkpath(out);
    return out;
}

// Lets layouts, fades and the first frames settle.
inline void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Fonts, a clock that stands still, reduced motion, a current theme and an engine that
// prints its warnings, so that every picture is the same.
struct GalleryScene {
    TestClock clock;
    Theme theme { nullptr };
    QQmlEngine engine;

    GalleryScene()
    {
        for (const QString &f : registerFonts())
            std::fprintf(stderr, "font did not load: %s\n", qPrintable(f));
        setUiClock(&clock);
        Motion::registered().setReduced(true);
        Theme::setCurrent(&theme);
        engine.addImportPath(QStringLiteral("qrc:/"));
        QObject::connect(&engine, &QQmlEngine::warnings, [](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                std::fprintf(stderr, "%s\n", qPrintable(e.toString()));
        });
    }
};

// Writes the window's picture to file and names the file on stdout.
inline bool saveGrab(QQuickWindow &window, const QString &file)
{
    const QImage image = window.grabWindow();
    if (!image.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

} // namespace vorda::testing
