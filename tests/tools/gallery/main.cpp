// Renders the kit, the shell and the sign-in pages offscreen to PNG, light and dark, in
// their layouts, so that a person can look at them: gallery [output folder] [sheet].
// The sheets: KitSheet, IconSheet, DetailSheet, ShellSheet, ShellMenusSheet, SignIn, BoxScan,
// Section (the section's pages over the test backend's demo data, signed in as its admin),
// Inspection and ListPages (last: they run over test backends of their own).

#include "app/theme_mode_service.h"
#include "app/update_service.h"
#include "await_task.h"
#include "box_scan_pictures.h"
#include "fake_sign_in_controller.h"
#include "find_item.h"
#include "gallery_scene.h"
#include "inspection_sheet.h"
#include "list_pages_sheet.h"
#include "platform/preference_store.h"
#include "section_scene.h"
#include "shell_fakes.h"
#include "ui/theme.h"
#include "ui/ui_hooks.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)
Q_IMPORT_QML_PLUGIN(Vorda_ScreensPlugin)

using namespace vorda;
using namespace vorda::testing;

namespace {

// What the shell sheets show: a signed-in inspector of two places, an update ready,
// the theme choice, and a window that stands still.
struct ShellFixtures {
    explicit ShellFixtures(Clock &clock)
        : framework(std::make_shared<FakeUpdateFramework>(clock))
        , updates(DesktopUpdates { true, QStringLiteral("1.3.0"), framework }, clock)
        , modes(preferences)
    {
        UiHooks &hooks = UiHooks::registered();
        hooks.setSplashVariant(1);
        access.setAccess(accessWith({ permission::inspect, permission::licencesAll, permission::people, permission::settings },
            { placeOf(QStringLiteral("p1"), QStringLiteral("Explosives Section North"), QStringLiteral("Inspector")),
                placeOf(QStringLiteral("p2"), QStringLiteral("Port Office"), QStringLiteral("Viewer")) }));
        hooks.access()->setSource(&access);
        hooks.setWindow(&window);
        framework->found = QStringLiteral("1.4.0");
        awaitTask(updates.checkForUpdate());
        hooks.setUpdates(&updates);
        hooks.setThemeModes(&modes);
    }

    FakeAccess access;
    FakeWindow window;
    std::shared_ptr<FakeUpdateFramework> framework;
    UpdateService updates;
    MemoryPreferenceStore preferences;
    ThemeModeService modes;
};

// One picture: a view in a window of a size, fitted to the view's height when asked.
struct Picture {
    QString file;
    QSize size;
    bool fitHeight = false;
    // Makes the view; the object it binds to, if any, is parented to it.
    std::function<QQuickItem *(QQmlEngine &)> make;
    // Once the view settled: what to open before the picture.
    std::function<void(QQuickWindow &)> prepare;
};

bool render(GalleryScene &scene, const Picture &picture, bool dark)
{
    Theme::current()->setDark(dark);
    QQuickItem *root = picture.make(scene.engine);
    if (!root)
        return false;
    QQuickWindow window;
    root->setParentItem(window.contentItem());
    if (picture.fitHeight)
        root->setWidth(picture.size.width());
    else
        root->setSize(picture.size);
    window.resize(picture.size);
    window.show();
    if (!picture.fitHeight) {
        settle(250);
        if (picture.prepare) {
            picture.prepare(window);
            settle(300);
        }
    } else {
        scene.clock.advance(4000); // past the splash's wait; tooltips shown after this stay
        // Lets layouts, fades and the first frames settle, then fits the window.
        settle(300);
        if (picture.prepare) {
            picture.prepare(window);
            settle(300);
        }
        const int height = std::max(200, int(root->implicitHeight()));
        root->setHeight(height);
        window.resize(picture.size.width(), height);
        settle(300);
    }
    const bool saved = saveGrab(window, picture.file);
    delete root;
    return saved;
}

QQuickItem *loaded(QQmlComponent &component, QObject *made)
{
    auto *root = qobject_cast<QQuickItem *>(made);
    if (!root) {
        delete made;
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    }
    return root;
}

// The kit and shell sheets, 1200 and 420 wide; the menus sheet opens one panel: the
// person menu when wide, the drawer when narrow.
QList<Picture> sheetPictures(const QString &out, const QString &sheet, const QString &theme)
{
    QList<Picture> pictures;
    for (int width : { 1200, 420 }) {
        Picture picture;
        picture.file = QStringLiteral("%1/%2-%3-%4.png").arg(out, sheet, theme, width >= 600 ? "wide" : "narrow");
        picture.size = QSize(width, 400);
        picture.fitHeight = true;
        picture.make = [sheet](QQmlEngine &engine) {
            QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/gallery/") + sheet + QStringLiteral(".qml")));
            return loaded(component, component.create());
        };
        if (sheet == QLatin1String("ShellMenusSheet")) {
            const QString key = width >= 600 ? QStringLiteral("app-bar-person") : QStringLiteral("shell-menu");
            picture.prepare = [key](QQuickWindow &window) {
                if (QQuickItem *item = findItem(window.contentItem(), key))
                    QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
            };
        }
        pictures.append(picture);
    }
    return pictures;
}

struct SignInState {
    QString name;
    std::function<void(FakeSignInController &)> fill;
};

QList<SignInState> signInStates()
{
    return {
        { QStringLiteral("form"),
            [](FakeSignInController &c) {
                c.email = QStringLiteral("inspector@example.org");
                c.password = QStringLiteral("secret");
            } },
        { QStringLiteral("refused"),
            [](FakeSignInController &c) {
                c.email = QStringLiteral("outsider@example");
                c.emailError = QStringLiteral("Enter your email address, like name@example.org");
                c.passwordError = QStringLiteral("The email or the password is not right.");
                c.formMessage = QStringLiteral("We could not reach VORDA. Check your connection and try again.");
                AccessContext refusal = AccessContext::notInSection();
                c.refusal = QVariant::fromValue(refusal);
            } },
        { QStringLiteral("busy"),
            [](FakeSignInController &c) {
                c.email = QStringLiteral("inspector@example.org");
                c.password = QStringLiteral("secret");
                c.obscured = false;
                c.busy = true;
            } },
        { QStringLiteral("second-step"),
            [](FakeSignInController &c) {
                c.secondStep = true;
                c.code = QStringLiteral("123 45");
                c.codeError = QStringLiteral("Enter the 6 digits your authenticator app shows");
            } },
        { QStringLiteral("choice"),
            [](FakeSignInController &c) {
                using F = FakeSignInController;
                c.companyChoice = QVariant::fromValue(F::choiceOf(QStringLiteral("Thandi Mokoena"),
                    { F::place(QStringLiteral("p1"), QStringLiteral("Gauteng Explosives Section"), QStringLiteral("Inspector")),
                        F::place(
                            QStringLiteral("p2"), QStringLiteral("Port of Durban office"), QStringLiteral("Senior inspector"), QStringLiteral("setting_up")),
                        F::place(QStringLiteral("p3"), QStringLiteral("Northern Cape magazines"), QStringLiteral("Viewer"), QStringLiteral("restricted")) }));
                c.rememberedCompany = QStringLiteral("p2");
            } },
    };
}

// The sign-in pages in each state of the form, in both layouts and the smallest wide one.
QList<Picture> signInPictures(const QString &out, const QString &theme)
{
    const QList<QPair<QString, QSize>> layouts { { QStringLiteral("wide"), QSize(1280, 800) }, { QStringLiteral("smallest-wide"), QSize(900, 680) },
        { QStringLiteral("narrow"), QSize(420, 860) } };
    QList<Picture> pictures;
    for (const SignInState &state : signInStates()) {
        for (const auto &[layout, size] : layouts) {
            Picture picture;
            picture.file = QStringLiteral("%1/sign-in-%2-%3-%4.png").arg(out, state.name, theme, layout);
            picture.size = size;
            picture.make = [fill = state.fill](QQmlEngine &engine) -> QQuickItem * {
                auto *controller = new FakeSignInController;
                fill(*controller);
                QQmlComponent component(&engine);
                component.setData("import QtQuick\nimport Vorda.Ui\nimport Vorda.Screens\nRectangle { property alias controller: view.controller; color: "
                                  "Theme.pageBackground; SignInView { id: view; anchors.fill: parent } }",
                    QUrl(QStringLiteral("qrc:/sign_in_gallery/Sheet.qml")));
                QQuickItem *root = loaded(
                    component, component.createWithInitialProperties({ { QStringLiteral("controller"), QVariant::fromValue<QObject *>(controller) } }));
                if (!root) {
                    delete controller;
                    return nullptr;
                }
                controller->setParent(root);
                return root;
            };
            pictures.append(picture);
        }
    }
    return pictures;
}

// The camera page on a phone in each of its states and the gate's, and scanning in a
// desktop window.
QList<Picture> boxScanPictures(const QString &out, const QString &theme, const QString &still)
{
    QList<Picture> pictures;
    for (const BoxScanShot &shot : boxScanShots()) {
        for (const QSize size : { QSize(390, 844), QSize(1200, 800) }) {
            const bool phone = size.width() < 600;
            if (!phone && shot.name != QLatin1String("scanning"))
                continue;
            Picture picture;
            picture.file = QStringLiteral("%1/box-scan-%2-%3-%4.png").arg(out, shot.name, theme, phone ? "phone" : "desktop");
            picture.size = size;
            picture.make = [shot, still](QQmlEngine &engine) {
                return makeBoxScanSheet(engine, shot, still);
            };
            picture.prepare = [shot](QQuickWindow &window) {
                prepareBoxScanShot(window, shot, findItem);
            };
            pictures.append(picture);
        }
    }
    return pictures;
}

// The section's settings, its people, the roles and the invite page as the demo admin
// sees them, wide and narrow; each in a scene of its own over the demo data.
bool renderSectionPages(const QString &out, const QString &theme, bool dark)
{
    struct View {
        QString name;
        QString route;
        QString open; // a key to click once the page shows
    };
    const QList<View> views { { QStringLiteral("section"), QStringLiteral("/section"), {} }, { QStringLiteral("people"), QStringLiteral("/people"), {} },
        { QStringLiteral("roles"), QStringLiteral("/people"), QStringLiteral("tab-roles") },
        { QStringLiteral("invite"), QStringLiteral("/people"), QStringLiteral("people-invite") } };
    bool ok = true;
    for (const View &view : views) {
        for (const QSize size : { QSize(1280, 1080), QSize(420, 1700) }) {
            Theme::current()->setDark(dark);
            SectionScene scene(size);
            if (!scene.open(demo::adminEmail, view.route)) {
                std::fprintf(stderr, "%s did not open: %s\n", qPrintable(view.route), qPrintable(scene.warnings.join('\n')));
                ok = false;
                continue;
            }
            Motion::registered().setReduced(true);
            settle(600);
            if (!view.open.isEmpty() && !scene.click(view.open))
                std::fprintf(stderr, "%s: no %s\n", qPrintable(view.name), qPrintable(view.open));
            // The avatar's picture, the lists and the page's entry.
            settle(900);
            for (const QString &w : std::as_const(scene.warnings))
                std::fprintf(stderr, "%s\n", qPrintable(w));
            const QString file = QStringLiteral("%1/section-%2-%3-%4.png").arg(out, view.name, theme, size.width() >= 600 ? "wide" : "narrow");
            ok = saveGrab(scene.window, file) && ok;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenSoftware();
    QGuiApplication app(argc, argv);
    const QString out = outputFolder(argc, argv, QStringLiteral("gallery-out"));
    // Time stands still past the splash's wait, so every picture is the same.
    GalleryScene scene;
    ShellFixtures fixtures(scene.clock);

    const QStringList sheets = argc > 2 ? QStringList { QString::fromLocal8Bit(argv[2]) }
                                        : QStringList { QStringLiteral("KitSheet"), QStringLiteral("IconSheet"), QStringLiteral("DetailSheet"),
                                              QStringLiteral("ShellSheet"), QStringLiteral("ShellMenusSheet"), QStringLiteral("SignIn"),
                                              QStringLiteral("BoxScan"), QStringLiteral("Section"), QStringLiteral("Inspection"), QStringLiteral("ListPages") };
    const QString still = writeCameraStill(out);
    bool ok = true;
    for (const QString &sheet : sheets) {
        if (sheet == QLatin1String("ListPages")) {
            ok = renderListPages(out) && ok;
            continue;
        }
        if (sheet == QLatin1String("Inspection")) {
            ok = renderInspectionSheet(scene, out) && ok;
            continue;
        }
        for (bool dark : { false, true }) {
            const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
            if (sheet == QLatin1String("Section")) {
                ok = renderSectionPages(out, theme, dark) && ok;
                continue;
            }
            const QList<Picture> pictures = sheet == QLatin1String("SignIn") ? signInPictures(out, theme)
                : sheet == QLatin1String("BoxScan")                          ? boxScanPictures(out, theme, still)
                                                                             : sheetPictures(out, sheet, theme);
            for (const Picture &picture : pictures)
                ok = render(scene, picture, dark) && ok;
        }
    }
    return ok ? 0 : 1;
}
