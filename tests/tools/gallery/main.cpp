// Renders the kit, the shell and the sign-in pages offscreen to PNG, light and dark, in
// their layouts, so that a person can look at them: gallery [output folder] [sheet].
// The sheets: KitSheet, IconSheet, DetailSheet, ShellSheet, ShellMenusSheet, SignIn,
// ListPages (over the demo data; always the last).

#include "app/theme_mode_service.h"
#include "app/update_service.h"
#include "await_task.h"
#include "fake_sign_in_controller.h"
#include "gallery_scene.h"
#include "list_pages_sheet.h"
#include "platform/preference_store.h"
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

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenSoftware();
    QGuiApplication app(argc, argv);
    const QString out = outputFolder(argc, argv, QStringLiteral("gallery-out"));
    // Time stands still past the splash's wait, so every picture is the same.
    GalleryScene scene;
    ShellFixtures fixtures(scene.clock);

    const QStringList sheets = argc > 2
        ? QStringList { QString::fromLocal8Bit(argv[2]) }
        : QStringList { QStringLiteral("KitSheet"), QStringLiteral("IconSheet"), QStringLiteral("DetailSheet"), QStringLiteral("ShellSheet"),
              QStringLiteral("ShellMenusSheet"), QStringLiteral("SignIn"), QStringLiteral("ListPages") };
    bool ok = true;
    for (const QString &sheet : sheets) {
        if (sheet == QLatin1String("ListPages")) {
            ok = renderListPages(out) && ok;
            continue;
        }
        for (bool dark : { false, true }) {
            const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
            const QList<Picture> pictures = sheet == QLatin1String("SignIn") ? signInPictures(out, theme) : sheetPictures(out, sheet, theme);
            for (const Picture &picture : pictures)
                ok = render(scene, picture, dark) && ok;
        }
    }
    return ok ? 0 : 1;
}
