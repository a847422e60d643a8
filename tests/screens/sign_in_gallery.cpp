// Renders the sign-in pages offscreen to PNG (both layouts, light and dark, in each
// state of the form) so that a person can look at them: sign_in_gallery [output folder].

#include "fake_sign_in_controller.h"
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
#include <functional>

Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)
Q_IMPORT_QML_PLUGIN(Vorda_ScreensPlugin)

using namespace vorda;
using namespace vorda::testing;

namespace {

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

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool render(QQmlEngine &engine, const State &state, bool dark, QSize size, const QString &file)
{
    Theme::current()->setDark(dark);
    FakeSignInController controller;
    state.fill(controller);
    QQmlComponent component(&engine);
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
    root->setParentItem(window.contentItem());
    root->setSize(size);
    window.show();
    settle(250);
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
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("sign-in-gallery");
    QDir().mkpath(out);
    for (const QString &f : registerFonts())
        std::fprintf(stderr, "font did not load: %s\n", qPrintable(f));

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

    const QList<QPair<QString, QSize>> layouts { { QStringLiteral("wide"), QSize(1280, 800) }, { QStringLiteral("smallest-wide"), QSize(900, 680) },
        { QStringLiteral("narrow"), QSize(420, 860) } };
    bool ok = true;
    for (const State &state : states()) {
        for (bool dark : { false, true }) {
            for (const auto &[layout, size] : layouts) {
                const QString name = QStringLiteral("%1/sign-in-%2-%3-%4.png").arg(out, state.name, dark ? "dark" : "light", layout);
                ok = render(engine, state, dark, size, name) && ok;
            }
        }
    }
    return ok ? 0 : 1;
}
