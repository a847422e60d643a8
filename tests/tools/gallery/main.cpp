// Renders the kit offscreen to PNG, light and dark, wide and narrow, so that a
// person can look at it: gallery [output folder].

#include "platform/clock.h"
#include "ui/fonts.h"
#include "ui/motion.h"
#include "ui/theme.h"
#include "ui/ui_clock.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)

using namespace vorda;

namespace {

bool render(QQmlEngine &engine, TestClock &clock, const QString &sheet, bool dark, int width, const QString &file)
{
    Theme::current()->setDark(dark);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/gallery/") + sheet + QStringLiteral(".qml")));
    auto *root = qobject_cast<QQuickItem *>(component.create());
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return false;
    }
    QQuickWindow window;
    root->setParentItem(window.contentItem());
    root->setWidth(width);
    window.resize(width, 400);
    window.show();
    clock.advance(4000); // past the splash's wait; tooltips shown after this stay
    // Lets layouts, fades and the first frames settle, then fits the window.
    auto settle = [] {
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
    };
    settle();
    const int height = std::max(200, int(root->implicitHeight()));
    root->setHeight(height);
    window.resize(width, height);
    settle();
    const QImage image = window.grabWindow();
    delete root;
    if (!image.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery-out");
    QDir().mkpath(out);

    const QStringList failedFonts = registerFonts();
    for (const QString &f : failedFonts)
        std::fprintf(stderr, "font did not load: %s\n", qPrintable(f));

    // Time stands still past the splash's wait, so every picture is the same.
    TestClock clock;
    setUiClock(&clock);
    Motion::instance()->setReduced(true);
    Theme theme(nullptr);
    Theme::setCurrent(&theme);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(&engine, &QQmlEngine::warnings, [](const QList<QQmlError> &list) {
        for (const QQmlError &e : list)
            std::fprintf(stderr, "%s\n", qPrintable(e.toString()));
    });

    bool ok = true;
    const QStringList sheets = argc > 2 ? QStringList { QString::fromLocal8Bit(argv[2]) }
                                        : QStringList { QStringLiteral("KitSheet"), QStringLiteral("IconSheet"), QStringLiteral("DetailSheet") };
    for (const QString &sheet : sheets) {
        for (bool dark : { false, true }) {
            for (int width : { 1200, 420 }) {
                const QString name = QStringLiteral("%1/%2-%3-%4.png").arg(out, sheet, dark ? "dark" : "light", width >= 600 ? "wide" : "narrow");
                ok = render(engine, clock, sheet, dark, width, name) && ok;
            }
        }
    }
    return ok ? 0 : 1;
}
