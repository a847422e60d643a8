/*
 * Publishes the sign-in flow to QML as properties, signals and invokable actions. QML writes the
 * email, password and code, and calls the invokables; these start the coroutines, which change the
 * private state through setters that emit the matching signal. Messages, refusal and company
 * choice are optionals inside C++ and are flattened to strings or QVariants for QML.
 */
#pragma once

#include "app/access_context.h"
#include "screens/page_lifetime.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <memory>
#include <optional>

namespace vorda {

// Forward declarations are enough here, as the class only holds references to both.
class PageStack;
class SessionService;

// The controller of the sign-in route: checks the form, signs in with e-mail and
// password, asks for the authenticator code when the account needs it, loads the
// access, shows a refusal or the company choice, and leads to the home route. Its
// lifetime is every page's (PageLifetime); its messages are its own fields.
class SignInController : public PageLifetime
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sign-in route's binding makes it")
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool obscured READ obscured NOTIFY obscuredChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString emailError READ emailErrorText NOTIFY messagesChanged)
    Q_PROPERTY(QString passwordError READ passwordErrorText NOTIFY messagesChanged)
    Q_PROPERTY(QString formMessage READ formMessageText NOTIFY messagesChanged)
    Q_PROPERTY(QVariant refusal READ refusalValue NOTIFY refusalChanged)
    Q_PROPERTY(bool secondStep READ secondStep NOTIFY secondStepChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(QString codeError READ codeErrorText NOTIFY messagesChanged)
    Q_PROPERTY(QVariant companyChoice READ companyChoiceValue NOTIFY companyChoiceChanged)
    Q_PROPERTY(QString rememberedCompany READ rememberedCompanyText NOTIFY companyChoiceChanged)

public:
    // outcomeOf never gives ok; that value comes from passwordSignIn when the request succeeds.
    enum class SignInOutcome { ok, offline, emailNotConfirmed, rateLimited, wrongPassword, failed };
    Q_ENUM(SignInOutcome)

    static inline const QString landingRoute = QStringLiteral("/today");

    // Made and started (it starts nothing of its own).
    static std::shared_ptr<SignInController> create(SessionService &session, PageStack &pages);
    // Empties the typed password and code.
    ~SignInController() override;

    // "^[^@\s]+@[^@\s]+\.[^@\s]+$" over the whole text, white space in the Unicode sense.
    [[nodiscard]] static bool isEmailAddress(const QString &trimmedEmail);
    // The digits 0 to 9 of the text; every other character (also other scripts' digits) dropped.
    [[nodiscard]] static QString codeDigits(const QString &text);
    // How a failed password sign-in is told.
    [[nodiscard]] static SignInOutcome outcomeOf(const std::exception_ptr &failure);
    // The address the e-mail message offers as an example.
    [[nodiscard]] static QString exampleAddress();

    // The actions; each awaitable, each started from QML by its invokable below.
    QCoro::Task<> signInSubmit();
    // The parameters are taken by value because a coroutine can outlive its caller's arguments.
    // Failures of the request come back as an outcome, not as an exception.
    QCoro::Task<SignInOutcome> passwordSignIn(QString email, QString password);
    // Meaningful once the password was accepted; signInSubmit asks it right after ok.
    [[nodiscard]] bool needsSecondFactor() const;
    QCoro::Task<> submitCode();
    // False for an AuthError or when the account has no verified authenticator factor; other
    // failures are thrown on to submitCode.
    QCoro::Task<bool> verifyTotpCode(QString code);
    // Leaves the code step or the company choice and ends the session.
    QCoro::Task<> abandonSecondStep();
    // Needs a signed-in session; both the password path and the code path end in it.
    QCoro::Task<> afterSignIn();
    // Takes its place by value, since the list it was picked from is cleared on the way.
    QCoro::Task<> chooseCompany(AccessPlace place);

    // QML cannot await a QCoro task, so these return at once and report through the properties.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void continueWithCode();
    Q_INVOKABLE void signInAsSomeoneElse();
    // Takes an id instead of a place, and looks it up in the current company choice.
    Q_INVOKABLE void choosePlace(const QString &placeId);
    Q_INVOKABLE void toggleObscured();

    // The plain getters return the C++ state, where an empty optional means that there is nothing
    // to show.
    [[nodiscard]] const QString &email() const
    {
        return m_email;
    }
    void setEmail(const QString &text);
    [[nodiscard]] const QString &password() const
    {
        return m_password;
    }
    void setPassword(const QString &text);
    [[nodiscard]] const QString &code() const
    {
        return m_code;
    }
    void setCode(const QString &text);
    [[nodiscard]] bool obscured() const
    {
        return m_obscured;
    }
    [[nodiscard]] bool busy() const
    {
        return m_busy;
    }
    [[nodiscard]] const std::optional<QString> &emailError() const
    {
        return m_emailError;
    }
    [[nodiscard]] const std::optional<QString> &passwordError() const
    {
        return m_passwordError;
    }
    [[nodiscard]] const std::optional<QString> &formMessage() const
    {
        return m_formMessage;
    }
    [[nodiscard]] const std::optional<AccessContext> &refusal() const
    {
        return m_refusal;
    }
    [[nodiscard]] bool secondStep() const
    {
        return m_secondStep;
    }
    [[nodiscard]] const std::optional<QString> &codeError() const
    {
        return m_codeError;
    }
    [[nodiscard]] const std::optional<AccessContext> &companyChoice() const
    {
        return m_companyChoice;
    }
    [[nodiscard]] const std::optional<QString> &rememberedCompany() const
    {
        return m_rememberedCompany;
    }

    // The text getters are the READ side for QML: an absent message becomes an empty string.
    [[nodiscard]] QString emailErrorText() const
    {
        return m_emailError.value_or(QString());
    }
    [[nodiscard]] QString passwordErrorText() const
    {
        return m_passwordError.value_or(QString());
    }
    [[nodiscard]] QString formMessageText() const
    {
        return m_formMessage.value_or(QString());
    }
    [[nodiscard]] QString codeErrorText() const
    {
        return m_codeError.value_or(QString());
    }
    // An absent value is an invalid QVariant, which QML sees as undefined.
    [[nodiscard]] QVariant refusalValue() const
    {
        return m_refusal ? QVariant::fromValue(*m_refusal) : QVariant();
    }
    [[nodiscard]] QVariant companyChoiceValue() const
    {
        return m_companyChoice ? QVariant::fromValue(*m_companyChoice) : QVariant();
    }
    [[nodiscard]] QString rememberedCompanyText() const
    {
        return m_rememberedCompany.value_or(QString());
    }

Q_SIGNALS:
    void emailChanged();
    void passwordChanged();
    void obscuredChanged();
    void busyChanged();
    // Covers the email, password, form and code messages together.
    void messagesChanged();
    void refusalChanged();
    void secondStepChanged();
    void codeChanged();
    // Also announces rememberedCompany, which has no signal of its own, so that field must be set
    // before the choice.
    void companyChoiceChanged();

private:
    // Private, so that create is the way to a controller and start is not skipped.
    SignInController(SessionService &session, PageStack &pages);
    // Nothing to load: the page waits for the person to type.
    void start() override
    {
    }

    // Each setter emits only when the value differs; writing a field directly would leave QML with
    // the old one.
    void setBusy(bool busy);
    void setMessage(std::optional<QString> &field, std::optional<QString> value);
    void setRefusal(std::optional<AccessContext> refusal);
    void setSecondStep(bool on);
    void setCompanyChoice(std::optional<AccessContext> choice);

    // References, not owned: both objects must outlive the controller.
    SessionService &m_session;
    PageStack &m_pages;

    // Kept as typed; trimming happens on submit, so the input field is not changed under the
    // cursor.
    QString m_email;
    QString m_password;
    bool m_obscured = true;
    // True from a checked submit until its coroutine ends, and the guard against a second one.
    bool m_busy = false;
    std::optional<QString> m_emailError;
    std::optional<QString> m_passwordError;
    std::optional<QString> m_formMessage;
    // Stays after the sign-out that follows it, until the next submit clears it.
    std::optional<AccessContext> m_refusal;
    bool m_secondStep = false;
    // May hold spaces or other characters; submitCode takes the digits out.
    QString m_code;
    std::optional<QString> m_codeError;
    // Present while the person still has to pick a company; choosePlace searches its places.
    std::optional<AccessContext> m_companyChoice;
    // Written by afterSignIn just before the choice is shown, and not cleared with it.
    std::optional<QString> m_rememberedCompany;
};

using SignInOutcome = SignInController::SignInOutcome;

} // namespace vorda
