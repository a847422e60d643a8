/*
 * Drives the sign-in pages with real key and mouse events and reads back what the items show. Most
 * flows open a SignInScene, which joins the page to a test backend and a real session, so a check
 * can follow one submit from the typed text to the route and the session. States that are simpler
 * to set than to reach go through FormScene, where a FakeSignInController supplies the values and
 * records the actions. Tests ending in _data feed rows to the test of the same name. Fonts and
 * theme are set up once, while the UI clock is replaced before each test and unset after it.
 */
#include "fake_sign_in_controller.h"
#include "screens/sign_in/sign_in_texts.h"
#include "screens/sign_in/site_page.h"
#include "sign_in_scene.h"
#include "state_error.h"
#include "ui/fonts.h"
#include "ui/motion.h"
#include "ui/theme.h"
#include "ui/tooltip.h"
#include "ui/ui_clock.h"

#include <QDesktopServices>
#include <QtQml/qqmlextensionplugin.h>

// In a static build nothing refers to the plugin classes by name, so the linker would drop them
// and the QML imports of these modules would fail. The macro creates that reference.
Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)
Q_IMPORT_QML_PLUGIN(Vorda_ScreensPlugin)

using namespace vorda;
using namespace vorda::testing;

// Takes the URLs the app hands the system's browser.
class BrowserSpy : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Has to stay a slot with a QUrl parameter: QDesktopServices finds it at run time by the name
    // "open" passed to setUrlHandler, so renaming it still compiles but the URLs no longer arrive.
    void open(const QUrl &url)
    {
        opened.append(url);
    }
};

// The form alone in a window, over a stand-in controller.
struct FormScene : RouteWindow {
    explicit FormScene(FakeSignInController &controller)
        : RouteWindow(QSize(600, 800))
    {
        // The form gets the controller as a bare QObject pointer and doesn't own it. Declare the
        // controller before the scene, as the tests below do, so that it is destroyed after the
        // QML that reads it.
        shown = showQml("import QtQuick\nimport Vorda.Screens\nSignInForm { width: 420 }",
            { { QStringLiteral("controller"), QVariant::fromValue<QObject *>(&controller) } });
        form = root;
    }
    QQuickItem *form = nullptr;
    bool shown = false;
};

class SignInPagesTest : public QObject
{
    Q_OBJECT

private:
    // Gives null when the scene fails to start, because QVERIFY can't be used in a function that
    // returns a value. Callers check the pointer themselves before using it.
    std::unique_ptr<SignInScene> openScene(QSize size = QSize(1280, 800))
    {
        auto scene = std::make_unique<SignInScene>(size);
        if (!scene->start())
            return nullptr;
        return scene;
    }

    // Types the e-mail, Enter, the password, Enter: the keyboard alone.
    static void signInWithKeys(SignInScene &scene, const QString &email, const QString &password)
    {
        // The QVERIFY macros in this helper return from the helper and not from the test that
        // called it. That is why callers ask QTest::currentTestFailed() right after the call and
        // leave if it is true.
        QQuickItem *emailField = scene.find("sign-in-email");
        QVERIFY(emailField);
        // Keys go to whatever item has the focus, so typing must wait until the page has given it
        // to the e-mail field.
        QTRY_VERIFY(emailField->hasActiveFocus());
        scene.type(email);
        scene.pressEnter();
        QQuickItem *passwordField = scene.find("sign-in-password");
        // Checked without waiting: Enter in the e-mail field has to move the focus at once, or the
        // first letters of the password would land in the wrong field.
        QVERIFY(passwordField->hasActiveFocus());
        scene.type(password);
        scene.pressEnter();
    }

    static QString textOf(QQuickItem *item)
    {
        // A missing item gives a marker text instead of a crash, so a QTRY_COMPARE can poll for an
        // item that is not there yet, and a failure report tells a missing item from one with
        // empty text.
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(registerFonts().isEmpty());
        // Hands over a pointer to a member, so the theme lives as long as the test object and
        // outlasts the scenes the tests open.
        Theme::setCurrent(&m_theme);
    }
    void init()
    {
        // Each scene empties the registry when it goes, the kit's services with it.
        Motion::registered().setReduced(true);
        // A new clock for each test starts the tooltip timing afresh. The old one is destroyed by
        // this assignment, after cleanup() has already taken it out of use.
        m_clock = std::make_unique<TestClock>();
        setUiClock(m_clock.get());
        TooltipController::forgetLastHide();
    }
    void cleanup()
    {
        // Must come before the next init() replaces m_clock, or the UI code would be left with a
        // pointer to a destroyed clock.
        setUiClock(nullptr);
    }

    void demoUserSignsInWithTheKeyboard()
    {
        auto scene = openScene();
        QVERIFY2(scene, qPrintable(scene ? QString() : QStringLiteral("scene did not start")));
        QCOMPARE(scene->route(), QStringLiteral("/sign-in"));
        // Spaces around the address and capitals do not matter.
        signInWithKeys(*scene, QStringLiteral(" Inspector@Example.org "), QString::fromLatin1(demo::password));
        if (QTest::currentTestFailed())
            return;
        // The sign-in takes several asynchronous steps against the backend, so these waits allow
        // 10 seconds instead of Qt's default of 5. A passing run goes on as soon as the route
        // changes.
        QTRY_COMPARE_WITH_TIMEOUT(scene->route(), QStringLiteral("/today"), 10000);
        QVERIFY(scene->session->isSignedIn());
        QVERIFY(!scene->find("sign-in-page"));
        QVERIFY2(scene->warnings.isEmpty(), qPrintable(scene->warnings.join('\n')));
    }

    // While a sign-in runs the button shows the spinner and stays enabled; a second press
    // (or Enter) starts nothing.
    void secondPressWhileBusyDoesNothing()
    {
        auto scene = openScene();
        QVERIFY(scene);
        // Slow answers keep the sign-in running long enough to see the spinner and press again.
        // Set after the scene has started, so the start itself isn't delayed.
        scene->backend.setLatency(300);
        // Drops what the start-up sent, so that the count at the end covers this sign-in alone.
        scene->backend.clearReceivedRequests();
        signInWithKeys(*scene, QString::fromLatin1(demo::inspectorEmail), QString::fromLatin1(demo::password));
        if (QTest::currentTestFailed())
            return;
        QQuickItem *submit = scene->find("sign-in-submit");
        QTRY_VERIFY(scene->find("sign-in-submit-spinner"));
        QVERIFY(submit->isEnabled());
        scene->click(submit);
        scene->pressEnter();
        // Arriving on the next page shows that the first sign-in ran to its end. Counting earlier
        // could miss a request still on its way.
        QTRY_COMPARE_WITH_TIMEOUT(scene->route(), QStringLiteral("/today"), 10000);
        int grants = 0;
        // Adds 1 for a request to the token path and 0 for others. Had the click or the Enter
        // started another sign-in, the sum would be above 1.
        for (const ReceivedRequest &r : scene->backend.receivedRequests())
            grants += r.path == QLatin1String("/auth/v1/token") ? 1 : 0;
        QCOMPARE(grants, 1);
    }

    // Each refused form shows its message in the element named by key (the field's own
    // error line, or the page's message for a refused account), and stays on the page
    // with nobody signed in and the focus in the password field.
    void refusedFormTellsWhy_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << demo::inspectorEmail << "not-the-password"
                                        << "sign-in-password-error"
                                        << "The email or the password is not right.";
        // The password is a single letter so that it counts as filled in, leaving the address as
        // the only thing to refuse. Enter moves on from the e-mail field even with this address,
        // which is why the focus ends in the password field here too.
        QTest::newRow("no dot after @") << "name@example"
                                        << "x"
                                        << "sign-in-email-error"
                                        << "Enter your email address, like name@example.org";
        // Typing an empty text leaves the field as it is, so the second Enter submits the form
        // with no password.
        QTest::newRow("no password") << demo::inspectorEmail << ""
                                     << "sign-in-password-error"
                                     << "Enter your password";
        QTest::newRow("not confirmed") << demo::unconfirmedEmail << demo::password << "sign-in-message-text"
                                       << "This email is not confirmed yet. Finish making your account on the VORDA website first.";
    }
    void refusedFormTellsWhy()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, key);
        QFETCH(QString, message);
        auto scene = openScene();
        QVERIFY(scene);
        signInWithKeys(*scene, email, password);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(textOf(scene->find(key)), message, 10000);
        // Polled separately, since the message and the end of the busy state need not appear in
        // the same moment.
        QTRY_VERIFY(!scene->find("sign-in-submit-spinner"));
        QCOMPARE(scene->route(), QStringLiteral("/sign-in"));
        QVERIFY(!scene->session->isSignedIn());
        // The refused field keeps the focus, so the user can type again at once.
        QVERIFY(scene->window.activeFocusItem() == scene->find("sign-in-password"));
    }

    void secondStepTakesTheAuthenticatorCode()
    {
        auto scene = openScene();
        QVERIFY(scene);
        signInWithKeys(*scene, QString::fromLatin1(demo::mfaEmail), QString::fromLatin1(demo::password));
        if (QTest::currentTestFailed())
            return;
        // The right password alone leads here: the code form takes the place of the e-mail form,
        // and the session must not count as signed in until the code is accepted.
        QTRY_VERIFY_WITH_TIMEOUT(scene->find("sign-in-second-step"), 10000);
        QVERIFY(!scene->find("sign-in-email"));
        QQuickItem *code = scene->find("sign-in-code");
        QTRY_VERIFY(code->hasActiveFocus());
        // Still no signed-in user while the second step is open.
        QVERIFY(!scene->session->isSignedIn());

        const QString real = scene->backend.totpCode(QString::fromLatin1(demo::mfaEmail));
        QCOMPARE(real.size(), 6);
        // Half the range away from the real code, so the two can't be equal, and padded to six
        // digits. For example 731204 becomes 1231204 and then 231204, while 500042 becomes 42 and
        // is written 000042.
        const QString wrong = QStringLiteral("%1").arg((real.toInt() + 500000) % 1000000, 6, 10, QLatin1Char('0'));
        scene->type(wrong);
        scene->pressEnter();
        QTRY_COMPARE_WITH_TIMEOUT(
            textOf(scene->find("sign-in-code-error")), QStringLiteral("That code is not right, or it changed. Enter the one the app shows now."), 10000);
        // The refused code stays in the field for the user to correct, and the step stays open.
        QCOMPARE(textOf(code), wrong);
        QVERIFY(scene->find("sign-in-second-step"));

        // The real code, typed in two groups as the app shows it.
        QTest::keyClick(&scene->window, Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A has selected the refused code, so the first key replaces it; without that the
        // digits would be added to the old ones. A code 123456 is typed as "123 456", so the space
        // must not count as a digit.
        scene->type(real.left(3) + QLatin1Char(' ') + real.mid(3));
        scene->pressEnter();
        QTRY_COMPARE_WITH_TIMEOUT(scene->route(), QStringLiteral("/today"), 10000);
        QVERIFY(scene->session->isSignedIn());
    }

    void notYouLeavesTheSecondStep()
    {
        auto scene = openScene();
        QVERIFY(scene);
        signInWithKeys(*scene, QString::fromLatin1(demo::mfaEmail), QString::fromLatin1(demo::password));
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(scene->find("sign-in-code-not-me"), 10000);
        scene->click(scene->find("sign-in-code-not-me"));
        QTRY_VERIFY_WITH_TIMEOUT(scene->find("sign-in-email"), 10000);
        QVERIFY(!scene->find("sign-in-second-step"));
        // Looks at the client's own session and not only at the page: leaving the step must also
        // drop the session begun with the password. It may end a little after the form returns,
        // hence the wait.
        QTRY_VERIFY(scene->client().auth().currentSession() == std::nullopt);
    }

    void refusalShowsTheCardUntilTheNextSubmit()
    {
        auto scene = openScene();
        QVERIFY(scene);
        signInWithKeys(*scene, QString::fromLatin1(demo::refusedEmail), QString::fromLatin1(demo::password));
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(scene->find("sign-in-denied"), 10000);
        QCOMPARE(textOf(scene->find("sign-in-denied-title")), QStringLiteral("Not part of an Explosives Section"));
        QCOMPARE(textOf(scene->find("sign-in-denied-text")),
            QStringLiteral("VORDA Inspect is for the Explosives Section's people. Your section's admin invites you by email."));
        QCOMPARE(scene->route(), QStringLiteral("/sign-in"));
        // The card can be up before the sign-out has finished, so both the session and the spinner
        // are waited for.
        QTRY_VERIFY(!scene->session->isSignedIn());
        QTRY_VERIFY(!scene->find("sign-in-submit-spinner"));

        // A new press clears the card (the password went with the sign-in).
        scene->click(scene->find("sign-in-submit"));
        QTRY_VERIFY(!scene->find("sign-in-denied"));
        // This message proves two things: the press was handled as a new submit, and the password
        // field had been emptied, since a kept password would have been sent again.
        QCOMPARE(textOf(scene->find("sign-in-password-error")), QStringLiteral("Enter your password"));
    }

    void layoutFollowsTheSpace_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("layout");
        // Two columns need at least 900 px of width and 680 px of height together. The next two
        // rows are each one pixel short in one direction and must fall back to one column.
        QTest::newRow("900 x 680") << QSize(900, 680) << "sign-in-two-columns";
        QTest::newRow("900 x 679") << QSize(900, 679) << "sign-in-one-column";
        QTest::newRow("899 x 680") << QSize(899, 680) << "sign-in-one-column";
        QTest::newRow("1440 x 900") << QSize(1440, 900) << "sign-in-two-columns";
        QTest::newRow("narrow 400 x 800") << QSize(400, 800) << "sign-in-one-column";
    }
    void layoutFollowsTheSpace()
    {
        QFETCH(QSize, size);
        QFETCH(QString, layout);
        // Starts at a size that has room for two columns and then resizes, so the one-column rows
        // check that an open page changes its layout, not just that it picks one when it opens.
        auto scene = openScene(QSize(1000, 800));
        QVERIFY(scene);
        scene->resize(size);
        QTRY_VERIFY(scene->find(layout));
        const bool two = layout == QLatin1String("sign-in-two-columns");
        // The brand panel belongs to two columns and the brand row to one, so exactly one of them
        // may be found. Both present would mean that the old layout was left behind.
        QCOMPARE(scene->find("sign-in-brand-panel") != nullptr, two);
        QCOMPARE(scene->find("sign-in-brand-row") != nullptr, !two);
        QCOMPARE(
            textOf(scene->find("sign-in-heading")), two ? QStringLiteral("Welcome back.") : QStringLiteral("For the Explosives Section and its inspectors."));
        // The form never overflows the window, and is at most 420 (two columns) or 440 wide.
        QQuickItem *submit = scene->find("sign-in-submit");
        // The button may be 420 px wide in two columns and 440 - 40 = 400 px in one.
        QVERIFY(submit->width() <= (two ? 420 : 440 - 40));
        // The button's own x is relative to its parent, so its rectangle is mapped to the scene
        // before it is compared with the window's edges.
        const QRectF bounds = submit->mapRectToScene(QRectF(0, 0, submit->width(), submit->height()));
        QVERIFY2(bounds.left() >= 0 && bounds.right() <= size.width(), qPrintable(QString::number(bounds.right())));
        QVERIFY2(scene->warnings.isEmpty(), qPrintable(scene->warnings.join('\n')));
    }

    void showButtonRevealsThePasswordAndSaysSo()
    {
        auto scene = openScene();
        QVERIFY(scene);
        QQuickItem *password = scene->find("sign-in-password");
        QVERIFY(password);
        QCOMPARE(password->property("echoMode").toInt(), 2); // TextInput.Password
        QCOMPARE(password->property("passwordCharacter").toString(), QStringLiteral("•"));
        QQuickItem *show = scene->find("sign-in-show");
        QTest::mouseMove(&scene->window, scene->centreOf(show));
        // The tooltip is due after 500 ms of hovering. The test clock moves only when told to, so
        // 499 must show nothing and one more millisecond must show it, however slow the machine
        // is.
        m_clock->advance(499);
        QVERIFY(!scene->find("vorda-tooltip"));
        m_clock->advance(1);
        QTRY_COMPARE(textOf(scene->find("vorda-tooltip-text")), QStringLiteral("Show password"));

        scene->click(show);
        QCOMPARE(password->property("echoMode").toInt(), 0); // TextInput.Normal
        // Leaving the button hides the tooltip, so the second hover opens a new one, whose text
        // must follow the changed state of the field.
        QTest::mouseMove(&scene->window, QPoint(5, 5));
        QTRY_VERIFY(!scene->find("vorda-tooltip"));
        QTest::mouseMove(&scene->window, scene->centreOf(show));
        m_clock->advance(2000);
        QTRY_COMPARE(textOf(scene->find("vorda-tooltip-text")), QStringLiteral("Hide password"));
    }

    void linksOpenTheSitePages_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("url");
        // The expected addresses are SignInScene::siteBase, which the scene puts into Env,
        // followed by the path of the page.
        QTest::newRow("forgot it") << "sign-in-forgot"
                                   << "https://site.vorda.test/register/forgot";
        QTest::newRow("privacy policy") << "sign-in-privacy"
                                        << "https://site.vorda.test/privacy";
    }
    void linksOpenTheSitePages()
    {
        QFETCH(QString, key);
        QFETCH(QString, url);
        BrowserSpy browser;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        auto scene = openScene();
        QVERIFY(scene);
        scene->click(scene->find(key));
        // Unset before the comparisons: a failing QCOMPARE returns from the test, and the handler
        // would then stay registered for a local object that is gone.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(browser.opened, QList<QUrl> { QUrl(url) });
        QCOMPARE(scene->route(), QStringLiteral("/sign-in"));
    }

    void sitePageNeedsAnEnvironment()
    {
        // Env is shared by the whole process, so it is emptied here instead of relying on which
        // test ran before.
        Env::clearForTests();
        try {
            openSitePage(QStringLiteral("/privacy"));
            QFAIL("no state error");
        } catch (const StateError &e) {
            QCOMPARE(e.sentence(), QStringLiteral("Env not selected: call Env.useDev() or Env.useProd() first."));
        }
    }

    void companyChoiceListsThePlaces()
    {
        FakeSignInController controller;
        controller.companyChoice = QVariant::fromValue(FakeSignInController::choiceOf(QStringLiteral("Thandi Mokoena"),
            { FakeSignInController::place(QStringLiteral("p1"), QStringLiteral("North <b>Office</b>"), QStringLiteral("Inspector")),
                FakeSignInController::place(QStringLiteral("p2"), QStringLiteral("Port Office"), QStringLiteral("Viewer"), QStringLiteral("restricted")) }));
        // The remembered company is the second in the list, so the mark and the focus can't be
        // right merely by falling on the first row.
        controller.rememberedCompany = QStringLiteral("p2");
        controller.secondStep = true; // the choice comes first

        FormScene scene(controller);
        QQuickItem *form = scene.form;
        QVERIFY2(scene.shown, qPrintable(scene.warnings.join('\n')));
        QQuickWindow &window = scene.window;

        QCOMPARE(textOf(findShownItem(form, "sign-in-choose-text")),
            QStringLiteral("Thandi Mokoena, you work in 2 companies. Your role is set by each. Switch at any time from the company name at the top, or "
                           "Ctrl+Shift+S."));
        QVERIFY(!findShownItem(form, "sign-in-second-step"));
        QQuickItem *first = findShownItem(form, "sign-in-choose-p1");
        QQuickItem *second = findShownItem(form, "sign-in-choose-p2");
        QVERIFY(first && second);
        QVERIFY(first->y() < second->y());
        QVERIFY(!findShownItem(first, "sign-in-last-used"));
        QVERIFY(findShownItem(second, "sign-in-last-used"));
        QTRY_VERIFY(second->hasActiveFocus());

        QTest::mouseClick(&window, Qt::LeftButton, {}, first->mapToScene(QPointF(first->width() / 2, first->height() / 2)).toPoint());
        QTest::mouseClick(&window, Qt::LeftButton, {}, findShownItem(form, "sign-in-not-me")->mapToScene(QPointF(5, 5)).toPoint());
        // The fake notes each call as text in the order it came, so this checks the place's id,
        // the order, and that no click fired twice.
        QCOMPARE(controller.actions, (QStringList { QStringLiteral("choosePlace p1"), QStringLiteral("signInAsSomeoneElse") }));
    }

    // The refusal card and a form message show together, and text from outside stays text.
    void refusalAndMessageShowTogether()
    {
        FakeSignInController controller;
        AccessContext refusal = AccessContext::notInSection();
        refusal.refusalTitle = QStringLiteral("<b>Not</b> part of an Explosives Section");
        controller.refusal = QVariant::fromValue(refusal);
        controller.formMessage = QStringLiteral("We could not reach VORDA. Check your connection and try again.");
        FormScene scene(controller);
        QVERIFY2(scene.shown, qPrintable(scene.warnings.join('\n')));
        QQuickItem *title = findShownItem(scene.form, "sign-in-denied-title");
        QVERIFY(findShownItem(scene.form, "sign-in-denied") && findShownItem(scene.form, "sign-in-message"));
        QCOMPARE(textOf(title), QStringLiteral("<b>Not</b> part of an Explosives Section"));
        // The text property holds the same string whether or not the tags are rendered, so the
        // comparison above can't tell. Only the plain-text format shows that the tags appear as
        // typed characters.
        QCOMPARE(title->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY(findShownItem(scene.form, "sign-in-denied")->y() < findShownItem(scene.form, "sign-in-message")->y());

        controller.refusal = QVariant();
        controller.formMessage.clear();
        // The controller's fields are plain members and setting them tells nobody; the bindings
        // read them again on this signal. They do so during the emit, which is why the next check
        // needs no wait.
        Q_EMIT controller.changed();
        QVERIFY(!findShownItem(scene.form, "sign-in-denied") && !findShownItem(scene.form, "sign-in-message"));
    }

    void rulesOfThePage_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        QTest::newRow("caption registry") << editionCaption(VordaMarkVariant::registry) << "REGISTRY";
        QTest::newRow("caption inspect") << editionCaption(VordaMarkVariant::inspect) << "INSPECT";
        QTest::newRow("caption field") << editionCaption(VordaMarkVariant::field) << "FIELD";
        // The column holds text, so the bool goes through QString::number and reads "1" for true
        // and "0" for false.
        QTest::newRow("enter hint on windows") << QString::number(showsEnterHint(QStringLiteral("windows"))) << "1";
        QTest::newRow("enter hint on linux") << QString::number(showsEnterHint(QStringLiteral("linux"))) << "1";
        QTest::newRow("no enter hint on android") << QString::number(showsEnterHint(QStringLiteral("android"))) << "0";
        QTest::newRow("no enter hint on ios") << QString::number(showsEnterHint(QStringLiteral("ios"))) << "0";
        using F = FakeSignInController;
        QTest::newRow("place plain") << placeLine(F::place("a", "A", "Inspector")) << "Inspector";
        QTest::newRow("place setting up") << placeLine(F::place("a", "A", "Admin", QStringLiteral("setting_up"))) << "Admin · setting up";
        QTest::newRow("place restricted") << placeLine(F::place("a", "A", "Viewer", QStringLiteral("restricted"))) << "Viewer · restricted";
        // A state without a wording of its own adds nothing after the role, unlike the two rows
        // above.
        QTest::newRow("place other state") << placeLine(F::place("a", "A", "Viewer", QStringLiteral("active"))) << "Viewer";
        QTest::newRow("choice without a name") << companyChoiceText(F::choiceOf(QString(), { F::place("a", "A", "x"), F::place("b", "B", "y") }))
                                               << "You work in 2 companies. Your role is set by each. Switch at any time from the company name at the "
                                                  "top, or Ctrl+Shift+S.";
    }
    void rulesOfThePage()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    // The remembered place is marked and takes the first focus; without one the first does.
    void companyRowsMarkTheRememberedPlace_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QList<bool>>("marked");
        QTest::addColumn<QList<bool>>("initial");
        QTest::newRow("second remembered") << "b" << QList<bool> { false, true, false } << QList<bool> { false, true, false };
        QTest::newRow("none remembered") << "" << QList<bool> { false, false, false } << QList<bool> { true, false, false };
        // "zz" is the id of no listed place, as when the user has since left that company. It must
        // act like nothing remembered: no row is marked, and the first still takes the focus.
        QTest::newRow("remembered gone") << "zz" << QList<bool> { false, false, false } << QList<bool> { true, false, false };
    }
    void companyRowsMarkTheRememberedPlace()
    {
        QFETCH(QString, remembered);
        QFETCH(QList<bool>, marked);
        QFETCH(QList<bool>, initial);
        using F = FakeSignInController;
        const QVariantList rows = companyRows(F::choiceOf("N", { F::place("a", "A", "x"), F::place("b", "B", "y"), F::place("c", "C", "z") }), remembered);
        QCOMPARE(rows.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(rows[i].toMap().value("remembered").toBool(), marked[i]);
            QCOMPARE(rows[i].toMap().value("initial").toBool(), initial[i]);
        }
        QCOMPARE(rows[0].toMap().value("id").toString(), QStringLiteral("a"));
    }

private:
    Theme m_theme { nullptr };
    std::unique_ptr<TestClock> m_clock;
};

// Creates the GUI application that the windows need. The moc file is included below because the
// classes with Q_OBJECT are defined in this .cpp file.
QTEST_MAIN(SignInPagesTest)
#include "sign_in_pages_test.moc"
