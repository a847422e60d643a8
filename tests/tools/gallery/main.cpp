// Renders the kit offscreen to PNG, light and dark, wide and narrow, so that a
// person can look at it: gallery [output folder].

#include "gallery_scene.h"
#include "ui/shell_state.h"
#include "ui/theme.h"
#include "ui/ui_hooks.h"
#include "ui/window_controls.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)

using namespace vorda;
using namespace vorda::testing;

namespace {

// A window that answers and does nothing, for the title bar.
class StillWindow : public WindowControls
{
public:
    bool maximised() const override
    {
        return false;
    }
    bool fullScreen() const override
    {
        return false;
    }
    void startMove() override
    {
    }
    void minimise() override
    {
    }
    void maximise() override
    {
    }
    void restore() override
    {
    }
    void close() override
    {
    }
};

void fillFixtures(StillWindow &window, UpdateState &updates, ThemeModes &modes)
{
    UiHooks *hooks = UiHooks::instance();
    hooks->setSplashVariant(1);
    ShellAccess::Record r;
    r.displayName = QStringLiteral("Ana Kovač");
    r.role = QStringLiteral("Inspector");
    r.place = QStringLiteral("Explosives Section North");
    r.placeId = QStringLiteral("p1");
    r.permissions
        = QStringList { QStringLiteral("qel.inspect"), QStringLiteral("qel.licences_all"), QStringLiteral("qel.people"), QStringLiteral("qel.settings") };
    r.places = QVariantList { QVariantMap {
                                  { QStringLiteral("id"), QStringLiteral("p1") }, { QStringLiteral("name"), r.place }, { QStringLiteral("role"), r.role } },
        QVariantMap { { QStringLiteral("id"), QStringLiteral("p2") }, { QStringLiteral("name"), QStringLiteral("Port Office") },
            { QStringLiteral("role"), QStringLiteral("Viewer") } } };
    hooks->access()->setGranted(r);
    hooks->setWindow(&window);
    updates.setReady(true);
    updates.setVersion(QStringLiteral("1.4.0"));
    hooks->setUpdates(&updates);
    hooks->setThemeModes(&modes);
}

QQuickItem *findItem(QQuickItem *item, const QString &key)
{
    if (item->objectName() == key)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, key))
            return found;
    }
    return nullptr;
}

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
    settle(300);
    // The menus sheet opens one panel: the person menu when wide, the drawer when narrow.
    if (sheet == QLatin1String("ShellMenusSheet")) {
        const QString key = width >= 600 ? QStringLiteral("app-bar-person") : QStringLiteral("shell-menu");
        if (auto *item = findItem(window.contentItem(), key))
            QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        settle(300);
    }
    const int height = std::max(200, int(root->implicitHeight()));
    root->setHeight(height);
    window.resize(width, height);
    settle(300);
    const bool saved = saveGrab(window, file);
    delete root;
    return saved;
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenSoftware();
    QGuiApplication app(argc, argv);
    const QString out = outputFolder(argc, argv, QStringLiteral("gallery-out"));
    // Time stands still past the splash's wait, so every picture is the same.
    GalleryScene scene;

    StillWindow stillWindow;
    UpdateState updates;
    ThemeModes modes;
    fillFixtures(stillWindow, updates, modes);

    bool ok = true;
    const QStringList sheets = argc > 2 ? QStringList { QString::fromLocal8Bit(argv[2]) }
                                        : QStringList { QStringLiteral("KitSheet"), QStringLiteral("IconSheet"), QStringLiteral("DetailSheet"),
                                              QStringLiteral("ShellSheet"), QStringLiteral("ShellMenusSheet") };
    for (const QString &sheet : sheets) {
        for (bool dark : { false, true }) {
            for (int width : { 1200, 420 }) {
                const QString name = QStringLiteral("%1/%2-%3-%4.png").arg(out, sheet, dark ? "dark" : "light", width >= 600 ? "wide" : "narrow");
                ok = render(scene.engine, scene.clock, sheet, dark, width, name) && ok;
            }
        }
    }
    return ok ? 0 : 1;
}
