/*
 * Runs the form that invites a person: it loads the roles on start, keeps the typed fields, checks
 * them and sends the invitation. Field messages stay hidden until the first attempt to send and
 * then follow each edit. A successful send copies the invitation's link and closes the page with a
 * sentence for whoever opened it; a failed one leaves the form in place with a problem shown. The
 * sending flag covers the whole request, so only one can run at a time.
 */
#include "invite_controller.h"

#include "app/session_ports.h"
#include "desktop/clipboard.h"
#include "screens/data/section_data.h"
#include "screens/form_rules.h"
#include "screens/page_routes.h"
#include "screens/roles/role_texts.h"
#include "vorda_log.h"

#include <QRegularExpression>

namespace vorda {

// Returns one message per faulty field under the field's name; an empty map means the form may be
// sent. The second given name and the role are not checked, so either may be left empty. Values
// are trimmed as in invitationMap(), so what is checked is what is sent.
QMap<QString, QString> InviteController::inviteErrors(const InviteForm &form)
{
    // Anchored so that the whole text has to match: "12345" passes, while "1234" and "12345x"
    // fail.
    static const QRegularExpression forceNumber(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{5,10}")));
    QMap<QString, QString> errors;
    if (form.rank.trimmed().size() < 2)
        errors.insert(QStringLiteral("rank"), QStringLiteral("Their rank, like Warrant Officer or Captain."));
    if (form.given.trimmed().isEmpty())
        errors.insert(QStringLiteral("given"), QStringLiteral("Their first name."));
    if (form.last.trimmed().isEmpty())
        errors.insert(QStringLiteral("last"), QStringLiteral("Their surname."));
    if (!isEmailAddress(form.email.trimmed()))
        errors.insert(QStringLiteral("email"), QStringLiteral("Their work email, like ") + exampleAddress() + QLatin1Char('.'));
    if (!forceNumber.match(form.force.trimmed()).hasMatch())
        errors.insert(QStringLiteral("force"), QStringLiteral("Their force number: 5 to 10 digits."));
    return errors;
}

QString InviteController::sentSentence(const QString &email, bool linkCopied)
{
    return QStringLiteral("Invitation sent to ") + email
        + (linkCopied ? QStringLiteral(". Its link is copied too, to send another way.") : QStringLiteral(". Its link could not be copied."));
}

QString InviteController::emailPlaceholder()
{
    return QStringLiteral("e.g. ") + exampleAddress();
}

std::shared_ptr<InviteController> InviteController::create(Services services)
{
    return started(new InviteController(services));
}

InviteController::InviteController(Services services)
    : PageController(QStringLiteral("invite"), nullptr, &SectionData::sectionErrorText)
    , m_services(services)
{
}

InviteController::~InviteController() = default;

void InviteController::start()
{
    run(loadRoles());
}

QCoro::Task<> InviteController::loadRoles()
{
    auto read = stillOpen(m_services.data->loadRoles());
    m_roles = co_await std::move(read);
    // Emitted although the chosen id is the same, because roleChoices() and chosenCard() are
    // worked out from the roles just read.
    emit roleChanged();
}

QCoro::Task<> InviteController::sendInvitation()
{
    if (isClosed())
        co_return;
    // Set before the check below, so that a first attempt with faulty fields makes their messages
    // appear.
    if (!m_tried) {
        m_tried = true;
        emit triedChanged();
        emit errorsChanged();
    }
    setProblem(std::nullopt);
    // Nothing waits between this test and setSending(true), so a second call can't slip in and
    // send the invitation twice.
    if (!inviteErrors(m_form).isEmpty() || m_sending)
        co_return;
    setSending(true);
    // Taken before the wait: the field may be edited while the request runs, and the sentence has
    // to name the address that was used.
    const QString email = m_form.email.trimmed();
    try {
        const QJsonObject invitation = invitationMap();
        // The invitation went out. Once the page closed this touches nothing, not the
        // clipboard either: the log tells what went.
        auto sent = stillOpen(m_services.data->invite(invitation), sentSentence(email, false));
        const QString token = co_await std::move(sent);
        // A clipboard that refuses the link only changes the sentence.
        bool copied = true;
        // Has its own try because the outer catch reports a failed sending, which would be untrue
        // once the invitation has gone out.
        try {
            m_services.clipboard->copyText(SectionData::inviteLink(token));
        } catch (const std::exception &e) {
            vordaLog(area(), QStringLiteral("the link was not copied: ") + QString::fromUtf8(e.what()));
            copied = false;
        }
        // Only this page goes back: another may stand over it meanwhile.
        if (m_services.pages->currentRoute() == page_routes::invite)
            m_services.pages->back(QVariant(sentSentence(email, copied)));
        else
            tellAfterClose(sentSentence(email, copied));
    } catch (...) {
        setProblemFor(std::current_exception(), connectionSentence);
    }
    // Reached after success and after failure alike, so the form can be sent again after a
    // problem.
    setSending(false);
}

// The fields are trimmed here, as they are stored the way they were typed. An unused second given
// name goes out as an empty string, and so does the role if none was chosen.
QJsonObject InviteController::invitationMap() const
{
    return {
        { QStringLiteral("email"), m_form.email.trimmed() },
        { QStringLiteral("given_name_one"), m_form.given.trimmed() },
        { QStringLiteral("given_name_two"), m_form.given2.trimmed() },
        { QStringLiteral("last_name"), m_form.last.trimmed() },
        { QStringLiteral("rank"), m_form.rank.trimmed() },
        { QStringLiteral("force_number"), m_form.force.trimmed() },
        { QStringLiteral("role_id"), m_role },
    };
}

void InviteController::send()
{
    run(sendInvitation());
}

void InviteController::chooseRole(const QString &roleId)
{
    if (assign(m_role, roleId))
        emit roleChanged();
}

void InviteController::cancel()
{
    // With another page on top, back() would act on that page instead. The empty result sets a
    // cancelled form apart from a sent one, which hands back its sentence.
    if (!isClosed() && m_services.pages->currentRoute() == page_routes::invite)
        m_services.pages->back(std::nullopt);
}

void InviteController::setRank(const QString &text)
{
    setField(m_form.rank, text);
}

void InviteController::setGiven(const QString &text)
{
    setField(m_form.given, text);
}

void InviteController::setGiven2(const QString &text)
{
    setField(m_form.given2, text);
}

void InviteController::setLast(const QString &text)
{
    setField(m_form.last, text);
}

void InviteController::setEmail(const QString &text)
{
    setField(m_form.email, text);
}

void InviteController::setForce(const QString &text)
{
    setField(m_form.force, text);
}

QVariantMap InviteController::errorsShown() const
{
    QVariantMap shown;
    if (!m_tried)
        return shown;
    // Worked out anew on each call, so a corrected field loses its message at the next read.
    const QMap<QString, QString> errors = inviteErrors(m_form);
    for (auto it = errors.cbegin(); it != errors.cend(); ++it)
        shown.insert(it.key(), it.value());
    return shown;
}

QVariantList InviteController::roleChoices() const
{
    QVariantList choices;
    for (const QelRole &role : m_roles) {
        // "selected" compares ids, so no choice is marked while m_role matches none of the loaded
        // roles.
        choices.append(QVariantMap { { QStringLiteral("id"), role.id }, { QStringLiteral("key"), QStringLiteral("invite-role-") + role.id },
            { QStringLiteral("name"), role.name }, { QStringLiteral("description"), role.description }, { QStringLiteral("selected"), role.id == m_role } });
    }
    return choices;
}

QVariant InviteController::chosenCard() const
{
    for (const QelRole &role : m_roles) {
        if (role.id == m_role)
            return roleCard(role);
    }
    // No card while the roles are still being read or none of them is chosen.
    return {};
}

void InviteController::setField(QString &field, const QString &text)
{
    if (field == text)
        return;
    field = text;
    emit fieldsChanged();
    // Before the first attempt errorsShown() is empty whatever the fields hold, so there is no
    // change to announce.
    if (m_tried)
        emit errorsChanged();
}

void InviteController::setSending(bool on)
{
    if (assign(m_sending, on))
        emit sendingChanged();
}

} // namespace vorda
