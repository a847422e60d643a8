/*
 * Drives the sign-in controller through whole sign-ins against a test backend and checks what the
 * user is told, which requests were sent and which page opens. A fresh fixture, session and
 * controller are made before each test and dropped after it, so planted faults and request counts
 * do not carry over. The usual path is to set e-mail and password, await signInSubmit, then read
 * the controller's texts, the session, the pages shown and the number of requests to a path.
 * Accounts that need a code go on to submitCode or abandonSecondStep, and a user with several
 * companies goes on to chooseCompany. Faults are planted in the backend before the step they
 * should hit.
 */
#include "enum_text.h"
#include "screens/sign_in/sign_in_controller.h"
#include "session_fixture.h"

#include <QTest>

using namespace vorda;
using namespace vorda::testing;

namespace {

// Shared by several tests because different failures must end in the same words: a 503, a dead
// backend, a reply that holds no session, and access that cannot be loaded.
const QString offlineText = QStringLiteral("We could not reach VORDA. Check your connection and try again.");
const QString sixDigitsText = QStringLiteral("Enter the 6 digits your authenticator app shows");

// A grant with two companies, of which "a" is set as the current one. Choosing "b" later is
// therefore a visible change, not the value that was there already.
QCoro::Task<AccessContext> grantWithTwoPlaces()
{
    AccessContext access;
    access.name = QStringLiteral("Thandi");
    access.placeId = QStringLiteral("a");
    for (const char *id : { "a", "b" })
        access.places.append(
            AccessPlace { QString::fromLatin1(id), QStringLiteral("Company ") + QLatin1String(id), QStringLiteral("Inspector"), std::nullopt, {} });
    co_return access;
}

// A code the authenticator does not show now, nor one step either side (all digits moved).
QString wrongCode(const QString &code)
{
    QString other;
    // Moving by 5 modulo 10 keeps each character a digit and changes all of them: 123456 becomes
    // 678901. The result passes the six-digit check and so reaches the backend.
    for (const QChar c : code)
        other.append(QChar(u'0' + (c.unicode() - u'0' + 5) % 10));
    return other;
}

} // namespace

class SignInControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The order matters: the session starts once the backend runs, and the controller is created
    // last, from that session and with the sign-in page as the current one. If the backend does
    // not start, QVERIFY leaves init and Qt Test does not run the test function.
    void init()
    {
        f = std::make_unique<SessionFixture>();
        QVERIFY(f->startBackend());
        f->startSession();
        f->pages.current = QStringLiteral("/sign-in");
        controller = SignInController::create(*f->session, f->pages);
    }
    // The controller goes first because it was created from the session and pages that belong to
    // the fixture.
    void cleanup()
    {
        controller.reset();
        f.reset();
    }

    void emailPattern_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "inspector@example.org" << true;
        // Letters outside ASCII are accepted on both sides of the at sign.
        QTest::newRow("non-Latin letters") << "tâm.nguyễn@bücher.example" << true;
        QTest::newRow("no dot after the at") << "inspector@example" << false;
        // A check for a dot anywhere in the text would accept this one; the dot has to come after
        // the at sign.
        QTest::newRow("dot only before the at") << "in.spector@example" << false;
        QTest::newRow("two at signs") << "a@b@example.org" << false;
        QTest::newRow("space inside") << "in spector@example.org" << false;
        QTest::newRow("no-break space inside") << "in\u00A0spector@example.org" << false;
        // The first line alone is a good address, so this row fails a pattern that is satisfied
        // with part of the text.
        QTest::newRow("line break before the end") << "inspector@example.org\nx" << false;
        QTest::newRow("empty") << "" << false;
    }

    void emailPattern()
    {
        QFETCH(QString, email);
        QFETCH(bool, valid);
        QCOMPARE(SignInController::isEmailAddress(email), valid);
    }

    void formCheckStopsBeforeTheBackend_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("passwordError");
        const QString enterEmail = QStringLiteral("Enter your email address, like name@example.org");
        QTest::newRow("both missing") << ""
                                      << "" << enterEmail << "Enter your password";
        // One space counts as a password: it is neither trimmed nor treated as missing. The
        // address still stops the form, so nothing is sent.
        QTest::newRow("no dot after the at, one-space password") << "a@b"
                                                                 << " " << enterEmail << "";
        // The blanks around the address cause no error, which leaves the missing password as the
        // one reason to stop.
        QTest::newRow("good address, no password") << "  inspector@example.org  "
                                                   << ""
                                                   << ""
                                                   << "Enter your password";
    }

    void formCheckStopsBeforeTheBackend()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, emailError);
        QFETCH(QString, passwordError);
        controller->setEmail(email);
        controller->setPassword(password);
        awaitTask(controller->signInSubmit());
        QCOMPARE(controller->emailErrorText(), emailError);
        QCOMPARE(controller->passwordErrorText(), passwordError);
        QVERIFY(!controller->formMessage());
        // Zero requests show that the form is checked before any network call, not merely that the
        // errors appear.
        QCOMPARE(f->requestsTo(QStringLiteral("/auth/v1/token")), 0);
        QVERIFY(!controller->busy());
    }

    void failedSignIns_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("faultStatus"); // -1: the backend is gone
        QTest::addColumn<QByteArray>("faultBody");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("passwordError");
        QTest::addColumn<QString>("formMessage");

        const QString inspector = QString::fromLatin1(demo::inspectorEmail);
        const QString password = QString::fromLatin1(demo::password);
        // A fault status of 0 plants nothing, so the backend itself judges the password.
        QTest::newRow("wrong password") << inspector << "not-it" << 0 << QByteArray() << "SignInOutcome.wrongPassword"
                                        << "The email or the password is not right."
                                        << "";
        QTest::newRow("e-mail not confirmed") << QString::fromLatin1(demo::unconfirmedEmail) << password << 0 << QByteArray()
                                              << "SignInOutcome.emailNotConfirmed"
                                              << ""
                                              << "This email is not confirmed yet. Finish making your account on the VORDA website first.";
        QTest::newRow("too many tries (429)") << inspector << password << 429 << QByteArray() << "SignInOutcome.rateLimited"
                                              << ""
                                              << "Too many tries. Wait a minute, then try again.";
        // A 503 counts as a lost connection, while the 403 further down counts as a failure on the
        // service's side; the two lead to different messages.
        QTest::newRow("server error (503)") << inspector << password << 503 << QByteArray() << "SignInOutcome.offline"
                                            << "" << offlineText;
        QTest::newRow("backend unreachable") << inspector << password << -1 << QByteArray() << "SignInOutcome.offline"
                                             << "" << offlineText;
        // The error code in the body names something else, yet a 400 on this path is still told as
        // a wrong password.
        QTest::newRow("400 without invalid_credentials")
            << inspector << password << 400 << QByteArray(R"({"code":"validation_failed","message":"x"})") << "SignInOutcome.wrongPassword"
            << "The email or the password is not right."
            << "";
        QTest::newRow("another refusal (403)") << inspector << password << 403 << QByteArray() << "SignInOutcome.failed"
                                               << ""
                                               << "Something went wrong on our side. Try again in a moment.";
        // Status 200 alone is not a success: the body has a token type but no session, and that is
        // handled like a lost connection.
        QTest::newRow("a success that is no session") << inspector << password << 200 << QByteArray(R"({"token_type":"bearer"})") << "SignInOutcome.offline"
                                                      << "" << offlineText;
    }

    void failedSignIns()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(int, faultStatus);
        QFETCH(QByteArray, faultBody);
        QFETCH(QString, outcome);
        QFETCH(QString, passwordError);
        QFETCH(QString, formMessage);
        const QString path = QStringLiteral("/auth/v1/token");
        // The fault is planted for 2 requests because the test signs in twice, once through
        // passwordSignIn and once through signInSubmit. With 1, the second sign-in would meet a
        // healthy backend and succeed.
        if (faultStatus == -1)
            f->backend.goDown();
        else if (faultStatus > 0)
            f->backend.failNext(path, faultStatus, 2, faultBody);

        // The bare sign-in reports an outcome, compared here by its name; the submit below runs
        // the same case again to check how that outcome is worded for the user.
        QCOMPARE(enumText(awaitTask(controller->passwordSignIn(email, password))), outcome);

        controller->setEmail(email);
        controller->setPassword(password);
        awaitTask(controller->signInSubmit());
        QCOMPARE(controller->passwordErrorText(), passwordError);
        QCOMPARE(controller->formMessageText(), formMessage);
        QVERIFY(!controller->emailError());
        QVERIFY(!controller->busy());
        QVERIFY(!f->session->isSignedIn());
        QCOMPARE(controller->password(), password); // kept for another try
        // No page may open after a failed sign-in.
        QVERIFY(f->pages.shown.isEmpty());
    }

    void signInLandsOnTheHomeRoute()
    {
        // Blanks and capitals are typed on purpose: the request checked at the end must hold the
        // address trimmed and in lower case.
        controller->setEmail(QStringLiteral("  Inspector@Example.ORG "));
        controller->setPassword(QString::fromLatin1(demo::password));
        awaitTask(controller->signInSubmit());
        QCOMPARE(f->pages.shown, QStringList { "/today" });
        QVERIFY(f->session->isSignedIn());
        QVERIFY(f->loader().hasPermission(permission::inspect));
        // Cleared on success, in contrast to a failed sign-in, which keeps the password for
        // another try.
        QVERIFY(controller->password().isEmpty());
        QVERIFY(!controller->secondStep());
        QVERIFY(!controller->busy());
        const QList<ReceivedRequest> requests = f->backend.receivedRequests();
        const auto token = std::find_if(requests.begin(), requests.end(), [](const ReceivedRequest &r) {
            return r.path == QLatin1String("/auth/v1/token");
        });
        // Has to come before the body is read, since QVERIFY leaves the test here and the end
        // iterator must not be dereferenced.
        QVERIFY(token != requests.end());
        QVERIFY(token->body.contains("\"email\":\"inspector@example.org\""));
    }

    void aSecondPressWhileBusyDoesNothing()
    {
        controller->setEmail(QString::fromLatin1(demo::inspectorEmail));
        controller->setPassword(QString::fromLatin1(demo::password));
        // A QCoro task runs at once up to its first suspension, so the controller is already busy
        // when the call returns. The task is kept so that it can be awaited later.
        auto first = controller->signInSubmit();
        QVERIFY(controller->busy());
        awaitTask(controller->signInSubmit());
        // The first submit must be finished before the requests are counted and before cleanup
        // destroys the controller. The task can be moved but not copied.
        awaitTask(std::move(first));
        QCOMPARE(f->requestsTo(QStringLiteral("/auth/v1/token")), 1);
        QVERIFY(!controller->busy());
    }

    void codeFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("digits");
        QTest::newRow("space in the middle") << "123 456"
                                             << "123456";
        QTest::newRow("dashes and letters") << "12-3a4 56"
                                            << "123456";
        // QChar::isDigit is true for these characters, so a filter built on it would keep them;
        // here nothing but 0 to 9 survives.
        QTest::newRow("Arabic-Indic digits") << "\u0661\u0662\u0663\u0664\u0665\u0666"
                                             << "";
        QTest::newRow("full-width digits") << "\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16"
                                           << "";
    }

    void codeFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, digits);
        QCOMPARE(SignInController::codeDigits(typed), digits);
    }

    void secondStepWithAWrongThenTheRightCode()
    {
        const QString email = QString::fromLatin1(demo::mfaEmail);
        controller->setEmail(email);
        controller->setPassword(QString::fromLatin1(demo::password));
        awaitTask(controller->signInSubmit());
        // The password was accepted, but the session does not count as signed in and no page opens
        // until the code is confirmed.
        QVERIFY(controller->secondStep());
        QVERIFY(!f->session->isSignedIn()); // not before the code
        QVERIFY(f->pages.shown.isEmpty());

        // Not six ASCII digits: told without asking the backend.
        for (const QString &typed : { QStringLiteral("12345"), QStringLiteral("1234567"), QStringLiteral("\u0661\u0662\u0663\u0664\u0665\u0666") }) {
            // The three codes have five digits, seven digits and none that count, so a code that
            // is too long is refused rather than cut to six.
            controller->setCode(typed);
            awaitTask(controller->submitCode());
            QCOMPARE(controller->codeErrorText(), sixDigitsText);
        }
        // The code check asks this path, so zero requests mean that all three codes were stopped
        // in the controller.
        QCOMPARE(f->requestsTo(QStringLiteral("/auth/v1/user")), 0);

        const QString wrong = wrongCode(f->backend.totpCode(email));
        controller->setCode(wrong);
        awaitTask(controller->submitCode());
        QCOMPARE(controller->codeErrorText(), QStringLiteral("That code is not right, or it changed. Enter the one the app shows now."));
        QVERIFY(controller->secondStep());
        // The wrong code stays in the field and the second step stays open, so the user can
        // correct it without signing in again.
        QCOMPARE(controller->code(), wrong);
        QVERIFY(!f->session->isSignedIn());

        // Asked for anew rather than reused from above, as the code changes with time. It is typed
        // as two groups of three, such as "123 456", which the digit filter has to join again.
        const QString code = f->backend.totpCode(email);
        controller->setCode(code.left(3) + QLatin1Char(' ') + code.mid(3));
        awaitTask(controller->submitCode());
        QVERIFY(!controller->codeError());
        QVERIFY(!controller->secondStep());
        QVERIFY(controller->code().isEmpty());
        QVERIFY(f->session->isSignedIn());
        QVERIFY(f->loader().access() && f->loader().access()->isGranted());
        QCOMPARE(f->pages.shown, QStringList { "/today" });
    }

    void codeCheckWithoutAConnectionIsNotAWrongCode()
    {
        controller->setEmail(QString::fromLatin1(demo::mfaEmail));
        controller->setPassword(QString::fromLatin1(demo::password));
        awaitTask(controller->signInSubmit());
        QVERIFY(controller->secondStep());
        // Planted after the password step, so the code check is what meets it.
        f->backend.failNext(QStringLiteral("/auth/v1/user"), 503);
        // Any six digits will do: they pass the local check, and the 503 comes back before the
        // code is judged.
        controller->setCode(QStringLiteral("123456"));
        awaitTask(controller->submitCode());
        QCOMPARE(controller->codeErrorText(), offlineText);
        QVERIFY(controller->secondStep());
        QVERIFY(!controller->busy());
    }

    void abandoningTheSecondStepSignsOut()
    {
        controller->setEmail(QString::fromLatin1(demo::mfaEmail));
        controller->setPassword(QString::fromLatin1(demo::password));
        awaitTask(controller->signInSubmit());
        controller->setCode(QStringLiteral("12"));
        // The password step has already left a session with the auth client. Giving up must end it
        // on the backend as well, hence the one logout request expected below.
        awaitTask(controller->abandonSecondStep());
        QVERIFY(!controller->secondStep());
        QVERIFY(controller->code().isEmpty());
        QVERIFY(!f->auth().currentSession());
        QCOMPARE(f->requestsTo(QStringLiteral("/auth/v1/logout")), 1);
    }

    void refusalIsShownAfterSigningOut()
    {
        controller->setEmail(QString::fromLatin1(demo::refusedEmail));
        controller->setPassword(QString::fromLatin1(demo::password));
        awaitTask(controller->signInSubmit());
        QVERIFY(controller->refusal());
        QCOMPARE(controller->refusal()->refusalTitle, std::optional(QStringLiteral("Not part of an Explosives Section")));
        QVERIFY(!f->session->isSignedIn());
        QVERIFY(!f->auth().currentSession());
        // The loaded access is dropped along with the session, although the refusal stays on the
        // controller for the page to show.
        QVERIFY(f->loader().access() == std::nullopt);
        QVERIFY(f->pages.shown.isEmpty());

        // This submit fails the form check, yet the old refusal is gone: it is cleared by every
        // new try, not just by one that reaches the backend.
        controller->setEmail(QStringLiteral("not an address"));
        awaitTask(controller->signInSubmit());
        QVERIFY(!controller->refusal());
    }

    void failedAccessLoadSignsOutWithTheConnectionMessage()
    {
        // The password of this account is accepted, but its access cannot be loaded. The session
        // must not be left half open, so the user is signed out and gets the connection message.
        controller->setEmail(QString::fromLatin1(demo::noUsersRowEmail));
        controller->setPassword(QString::fromLatin1(demo::password));
        awaitTask(controller->signInSubmit());
        QCOMPARE(controller->formMessageText(), offlineText);
        QVERIFY(!f->session->isSignedIn());
        QVERIFY(!f->auth().currentSession());
        QVERIFY(f->pages.shown.isEmpty());
    }

    void companyChoiceForSeveralPlaces()
    {
        // Replaces the fetch of access for this test and ignores both arguments, so the same two
        // companies come back whatever is asked for.
        f->fetchInstead = [](std::optional<QString>, std::optional<QString>) {
            return grantWithTwoPlaces();
        };
        controller->setEmail(QString::fromLatin1(demo::inspectorEmail));
        controller->setPassword(QString::fromLatin1(demo::password));
        // Written before the submit so that it can be found during it. A remembered company is
        // offered as the earlier choice but does not skip the question.
        f->preferences.write(QStringLiteral("vorda.chosen.00000000-0000-4000-8000-000000000001"), QStringLiteral("b"));
        awaitTask(controller->signInSubmit());
        QVERIFY(controller->companyChoice());
        QCOMPARE(controller->companyChoice()->places.size(), 2);
        QCOMPARE(controller->rememberedCompany(), std::optional(QStringLiteral("b")));
        QVERIFY(f->pages.shown.isEmpty());

        // Index 1 is "b", while the grant came with "a"; finding "b" afterwards proves that the
        // choice was applied. The home page opens at this point and not before.
        awaitTask(controller->chooseCompany(controller->companyChoice()->places.at(1)));
        QVERIFY(!controller->companyChoice());
        QCOMPARE(f->loader().access()->placeId, std::optional(QStringLiteral("b")));
        QCOMPARE(f->pages.shown, QStringList { "/today" });
    }

    void toggleObscured()
    {
        QVERIFY(controller->obscured());
        controller->toggleObscured();
        QVERIFY(!controller->obscured());
        controller->toggleObscured();
        QVERIFY(controller->obscured());
    }

private:
    // Declared before the controller, so that members destroyed in reverse order also let the
    // controller go first.
    std::unique_ptr<SessionFixture> f;
    std::shared_ptr<SignInController> controller;
};

QTEST_GUILESS_MAIN(SignInControllerTest)
#include "sign_in_controller_test.moc"
