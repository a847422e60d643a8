/*
 * Takes a person from typed credentials to the landing route, or to a message that says why not.
 * signInSubmit checks the form and signs in, then goes on to afterSignIn directly, or by way of
 * the second step, where submitCode does it. afterSignIn loads the access profile and ends in an
 * offline message, a refusal, a company choice or the landing route. The invokables at the end
 * start these coroutines through run, and m_busy turns away a second submit while one is under
 * way.
 */
#include "sign_in_controller.h"

#include "app/session_service.h"
#include "backend/backend_client.h"
#include "backend/backend_errors.h"
#include "routes/route.h"
#include "screens/form_rules.h"

namespace vorda {

namespace {

// Ends in a space because signInSubmit appends the example address to it.
const QString enterEmailText = QStringLiteral("Enter your email address, like ");
const QString enterPasswordText = QStringLiteral("Enter your password");
const QString wrongPasswordText = QStringLiteral("The email or the password is not right.");
const QString notConfirmedText = QStringLiteral("This email is not confirmed yet. Finish making your account on the VORDA website first.");
const QString rateLimitedText = QStringLiteral("Too many tries. Wait a minute, then try again.");
// Shared by the password step, the code step and a failed load of the access profile.
const QString offlineText = QStringLiteral("We could not reach VORDA. Check your connection and try again.");
const QString failedText = QStringLiteral("Something went wrong on our side. Try again in a moment.");
const QString sixDigitsText = QStringLiteral("Enter the 6 digits your authenticator app shows");
const QString wrongCodeText = QStringLiteral("That code is not right, or it changed. Enter the one the app shows now.");

} // namespace

std::shared_ptr<SignInController> SignInController::create(SessionService &session, PageStack &pages)
{
    // The constructor is private, so std::make_shared could not reach it; the new object goes
    // straight to started.
    return started(new SignInController(session, pages));
}

SignInController::SignInController(SessionService &session, PageStack &pages)
    : PageLifetime(QStringLiteral("sign in"))
    , m_session(session)
    , m_pages(pages)
{
}

SignInController::~SignInController()
{
    // The typed secrets go with the page.
    m_password.clear();
    m_code.clear();
}

bool SignInController::isEmailAddress(const QString &trimmedEmail)
{
    // The namespace is spelled out because the plain name would find this member again and recurse
    // without end.
    return vorda::isEmailAddress(trimmedEmail);
}

QString SignInController::codeDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        // A range test instead of QChar::isDigit, which also accepts the digits of other scripts.
        // "123 456" gives "123456".
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

QString SignInController::exampleAddress()
{
    return vorda::exampleAddress();
}

// The order of the tests decides the outcome: an email_not_confirmed error with status 400 is told
// as such, because its code is looked at before the general 400 test. failure must not be null,
// since it is rethrown to find its type.
SignInOutcome SignInController::outcomeOf(const std::exception_ptr &failure)
{
    if (isRetryable(failure))
        return SignInOutcome::offline;
    try {
        std::rethrow_exception(failure);
    } catch (const AuthError &e) {
        if (e.code() == QLatin1String("email_not_confirmed"))
            return SignInOutcome::emailNotConfirmed;
        if (e.status() == 429)
            return SignInOutcome::rateLimited;
        if (e.code() == QLatin1String("invalid_credentials") || e.status() == 400)
            return SignInOutcome::wrongPassword;
        return SignInOutcome::failed;
    } catch (...) {
        // Anything that is not an AuthError is told as a connection problem.
        return SignInOutcome::offline;
    }
}

void SignInController::setEmail(const QString &text)
{
    // An equal text emits nothing, which keeps a two-way binding with the input field from
    // looping.
    if (text == m_email)
        return;
    m_email = text;
    Q_EMIT emailChanged();
}

void SignInController::setPassword(const QString &text)
{
    if (text == m_password)
        return;
    m_password = text;
    Q_EMIT passwordChanged();
}

void SignInController::setCode(const QString &text)
{
    if (text == m_code)
        return;
    m_code = text;
    Q_EMIT codeChanged();
}

void SignInController::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

// field is one of this object's own message members. They share one signal, so a change to one
// makes QML read all of them again.
void SignInController::setMessage(std::optional<QString> &field, std::optional<QString> value)
{
    if (field == value)
        return;
    field = std::move(value);
    Q_EMIT messagesChanged();
}

void SignInController::setRefusal(std::optional<AccessContext> refusal)
{
    if (refusal == m_refusal)
        return;
    m_refusal = std::move(refusal);
    Q_EMIT refusalChanged();
}

void SignInController::setSecondStep(bool on)
{
    if (on == m_secondStep)
        return;
    m_secondStep = on;
    Q_EMIT secondStepChanged();
}

void SignInController::setCompanyChoice(std::optional<AccessContext> choice)
{
    if (choice == m_companyChoice)
        return;
    m_companyChoice = std::move(choice);
    Q_EMIT companyChoiceChanged();
}

void SignInController::toggleObscured()
{
    m_obscured = !m_obscured;
    Q_EMIT obscuredChanged();
}

QCoro::Task<> SignInController::signInSubmit()
{
    // A second press while a sign-in is running, or a start after the page closed, does nothing.
    if (m_busy || isClosed())
        co_return;
    const QString email = m_email.trimmed();
    // Both fields are checked before returning, so an empty form shows both errors at once. Each
    // call also removes an error left by an earlier try.
    setMessage(m_emailError, isEmailAddress(email) ? std::nullopt : std::optional(enterEmailText + exampleAddress()));
    setMessage(m_passwordError, m_password.isEmpty() ? std::optional(enterPasswordText) : std::nullopt);
    setMessage(m_formMessage, std::nullopt);
    setRefusal(std::nullopt);
    if (m_emailError || m_passwordError)
        co_return;

    setBusy(true);
    // Held in a named variable so that busy is reset when the coroutine ends, whether by return or
    // by exception; a discarded temporary would reset it at once.
    const auto idle = undoAtEnd([this] {
        setBusy(false);
    });
    auto signingIn = stillOpen(passwordSignIn(m_email, m_password));
    const SignInOutcome outcome = co_await std::move(signingIn);
    switch (outcome) {
    case SignInOutcome::ok:
        // The password has done its work once the server accepts it, so it is emptied before the
        // second step or the profile load begins.
        setPassword(QString());
        if (needsSecondFactor()) {
            setSecondStep(true);
        } else {
            // Awaited here, not started apart, so the page stays busy until the access is settled.
            auto after = stillOpen(afterSignIn());
            co_await std::move(after);
        }
        break;
    case SignInOutcome::wrongPassword:
        setMessage(m_passwordError, wrongPasswordText);
        break;
    case SignInOutcome::emailNotConfirmed:
        setMessage(m_formMessage, notConfirmedText);
        break;
    case SignInOutcome::rateLimited:
        setMessage(m_formMessage, rateLimitedText);
        break;
    case SignInOutcome::offline:
        setMessage(m_formMessage, offlineText);
        break;
    case SignInOutcome::failed:
        setMessage(m_formMessage, failedText);
        break;
    }
}

QCoro::Task<SignInOutcome> SignInController::passwordSignIn(QString email, QString password)
{
    try {
        co_await m_session.backendClient().auth().signInWithPassword(email.trimmed().toLower(), password);
        co_return SignInOutcome::ok;
    } catch (...) {
        // Failures become an outcome here, so the caller can switch over one value and needs no
        // catch for the request.
        co_return outcomeOf(std::current_exception());
    }
}

bool SignInController::needsSecondFactor() const
{
    return m_session.backendClient().auth().needsSecondFactor();
}

QCoro::Task<> SignInController::submitCode()
{
    if (m_busy || isClosed())
        co_return;
    // Spaces and dashes are dropped before counting: "123-456" goes on as six digits, while
    // "12345" is refused without a request.
    const QString code = codeDigits(m_code);
    if (code.size() != 6) {
        setMessage(m_codeError, sixDigitsText);
        co_return;
    }
    setBusy(true);
    const auto idle = undoAtEnd([this] {
        setBusy(false);
    });
    setMessage(m_codeError, std::nullopt);
    bool ok = false;
    try {
        auto verified = stillOpen(verifyTotpCode(code));
        // False means the code was not accepted; a failure other than an AuthError arrives as an
        // exception and is sorted below.
        ok = co_await std::move(verified);
    } catch (...) {
        // No connection is not a wrong code: say so, and keep the page.
        if (!isRetryable(std::current_exception()))
            throw;
        // The second step and the typed code are left as they are, so the same code can be sent
        // again.
        setMessage(m_codeError, offlineText);
        co_return;
    }
    if (ok) {
        // Cleared before afterSignIn, whose messages, refusal and company choice belong to the
        // page outside the code step.
        setCode(QString());
        setSecondStep(false);
        auto after = stillOpen(afterSignIn());
        co_await std::move(after);
    } else {
        setMessage(m_codeError, wrongCodeText);
    }
}

QCoro::Task<bool> SignInController::verifyTotpCode(QString code)
{
    AuthClient &auth = m_session.backendClient().auth();
    try {
        const QList<AuthFactor> factors = co_await auth.listFactors();
        std::optional<AuthFactor> factor;
        // The first verified authenticator factor is used; unverified ones are passed over.
        // Without one there is nothing to challenge, and the answer is false.
        for (const AuthFactor &f : factors) {
            if (f.isVerifiedTotp()) {
                factor = f;
                break;
            }
        }
        if (!factor)
            co_return false;
        // The verification must name the challenge it answers, so the challenge is requested
        // first.
        const QString challenge = co_await auth.challengeFactor(factor->id);
        co_await auth.verifyFactor(factor->id, challenge, code.trimmed());
        co_return true;
    } catch (const AuthError &) {
        co_return false;
    }
}

QCoro::Task<> SignInController::abandonSecondStep()
{
    // The page state is reset before the sign-out is awaited, so the form returns without waiting
    // for the network. The sign-out is needed because the password was already accepted and a
    // session exists.
    setCompanyChoice(std::nullopt);
    setSecondStep(false);
    setCode(QString());
    auto signingOut = stillOpen(m_session.signOut());
    co_await std::move(signingOut);
}

QCoro::Task<> SignInController::afterSignIn()
{
    auto loading = stillOpen(m_session.accessLoader().loadAccessProfile());
    const std::optional<AccessContext> access = co_await std::move(loading);
    // No profile means the access is unknown, so the session is ended and the person starts again
    // from the form.
    if (!access) {
        setMessage(m_formMessage, offlineText);
        auto signingOut = stillOpen(m_session.signOut());
        co_await std::move(signingOut);
        co_return;
    }
    if (access->isRefusal()) {
        // Set before the sign-out, so the reason shows while that is still running.
        setRefusal(access);
        auto signingOut = stillOpen(m_session.signOut());
        co_await std::move(signingOut);
        co_return;
    }
    // One place, or a choice confirmed earlier, needs no question. With two places and no
    // confirmed choice the coroutine ends here, and choosePlace carries on.
    if (access->places.size() > 1 && !m_session.accessLoader().choiceConfirmed()) {
        // Stored before setCompanyChoice, because that setter's signal is also the one that tells
        // QML to read rememberedCompany.
        m_rememberedCompany = m_session.accessLoader().storedCompanyChoice();
        setCompanyChoice(access);
        co_return;
    }
    m_pages.replaceAll(landingRoute);
}

QCoro::Task<> SignInController::chooseCompany(AccessPlace place)
{
    // place is this coroutine's own copy. The caller's reference points into m_companyChoice,
    // which is emptied below. If the switch throws, the choice stays on the page.
    auto switching = stillOpen(m_session.accessLoader().switchCompany(std::move(place)));
    co_await std::move(switching);
    setCompanyChoice(std::nullopt);
    m_pages.replaceAll(landingRoute);
}

void SignInController::submit()
{
    run(signInSubmit());
}

void SignInController::continueWithCode()
{
    run(submitCode());
}

void SignInController::signInAsSomeoneElse()
{
    run(QStringLiteral("sign out"), abandonSecondStep());
}

void SignInController::choosePlace(const QString &placeId)
{
    // With no open choice, or an id that is not in its list, nothing happens.
    if (!m_companyChoice)
        return;
    for (const AccessPlace &place : m_companyChoice->places) {
        if (place.id == placeId) {
            run(QStringLiteral("company"), chooseCompany(place));
            return;
        }
    }
}

} // namespace vorda
