// Renders the sign-in pages offscreen to PNG (both layouts, light and dark, in each
// state of the form) so that a person can look at them: sign_in_gallery [output folder].

#include "fake_sign_in_controller.h"
#include "gallery_scene.h"
#include "ui/theme.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <functional>

// Links the static QML modules into the program; without these lines the imports in the sheet's
// QML text would not find them.
Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)
Q_IMPORT_QML_PLUGIN(Vorda_ScreensPlugin)

using namespace vorda;
using namespace vorda::testing;

namespace {

// One picture subject: the name becomes part of the file name, and the function sets up a
// controller that starts from its defaults.
struct State {
    QString name;
    std::function<void(FakeSignInController &)> fill;
};

QList<State> states()
{
    return {
        { QStringLiteral("form"),
            [](FakeSignInController &c) {
                c.email = QStringLiteral("inspector@example.org");
                c.password = QStringLiteral("secret");
            } },
        { QStringLiteral("refused"),
            [](FakeSignInController &c) {
                // Sets every error the form can carry at once, so that one picture shows them
                // together with the refusal, even though a real sign-in would not produce this
                // mix.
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
                // Shows the password in plain text, so the picture covers the unmasked field as
                // well as the busy form.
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
                // The three places differ in their last argument: none, "setting_up" and
                // "restricted". The second is also the remembered one, so both marks meet in one
                // row.
                c.companyChoice = QVariant::fromValue(F::choiceOf(QStringLiteral("Thandi Mokoena"),
                    { F::place(QStringLiteral("p1"), QStringLiteral("Gauteng Explosives Section"), QStringLiteral("Inspector")),
                        F::place(
                            QStringLiteral("p2"), QStringLiteral("Port of Durban office"), QStringLiteral("Senior inspector"), QStringLiteral("setting_up")),
                        F::place(QStringLiteral("p3"), QStringLiteral("Northern Cape magazines"), QStringLiteral("Viewer"), QStringLiteral("restricted")) }));
                c.rememberedCompany = QStringLiteral("p2");
            } },
    };
}

bool render(QQmlEngine &engine, const State &state, bool dark, QSize size, const QString &file)
{
    // The theme is shared by all pictures, so it is set for every one; otherwise the setting of
    // the previous picture would remain.
    Theme::current()->setDark(dark);
    FakeSignInController controller;
    state.fill(controller);
    QQmlComponent component(&engine);
    // The alias lets the controller be passed as an initial property of the outer rectangle, which
    // puts it in place before the bindings are first evaluated.
    component.setData("import QtQuick\nimport Vorda.Ui\nimport Vorda.Screens\nRectangle { property alias controller: view.controller; color: "
                      "Theme.pageBackground; SignInView { id: view; anchors.fill: parent } }",
        QUrl(QStringLiteral("qrc:/sign_in_gallery/Sheet.qml")));
    QQuickWindow window;
    window.resize(size);
    auto *root
        = qobject_cast<QQuickItem *>(component.createWithInitialProperties({ { QStringLiteral("controller"), QVariant::fromValue<QObject *>(&controller) } }));
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return false;
    }
    // The root is a plain item, not a window, so it has to be placed in one and given a size
    // before it can be drawn.
    root->setParentItem(window.contentItem());
    root->setSize(size);
    window.show();
    settle(250);
    const bool saved = saveGrab(window, file);
    // The caller owns the created object, and a visual parent does not delete it. It goes before
    // the local controller that its bindings read.
    delete root;
    return saved;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to run before the application object exists, because Qt picks its platform when that
    // object is constructed.
    useOffscreenSoftware();
    QGuiApplication app(argc, argv);
    const QString out = outputFolder(argc, argv, QStringLiteral("sign-in-gallery"));
    GalleryScene scene;

    const QList<QPair<QString, QSize>> layouts { { QStringLiteral("wide"), QSize(1280, 800) }, { QStringLiteral("smallest-wide"), QSize(900, 680) },
        { QStringLiteral("narrow"), QSize(420, 860) } };
    bool ok = true;
    for (const State &state : states()) {
        for (bool dark : { false, true }) {
            for (const auto &[layout, size] : layouts) {
                // Gives names such as sign-in-busy-dark-narrow.png. Five states, two themes and
                // three layouts make 30 files.
                const QString name = QStringLiteral("%1/sign-in-%2-%3-%4.png").arg(out, state.name, dark ? "dark" : "light", layout);
                // render stands before the && so that it is still called after a failure: the
                // other pictures are made, and the exit code reports the failure.
                ok = render(scene.engine, state, dark, size, name) && ok;
            }
        }
    }
    return ok ? 0 : 1;
}
