/*
 * Turns people, roles and invitations into sentences, and from these builds row structs whose
 * toMap hands QML plain named values. personRow and invitationRow call the text functions for
 * their titles and details. No state is kept between calls: which row is open, which is being
 * asked about and whether an action runs all come in as arguments.
 */
#include "people_texts.h"

#include "ui/formats.h"

#include <QStringList>

namespace vorda::people_texts {

namespace {

const QString dot = QStringLiteral(" \u00B7 ");

// one and many are read as Latin-1. Only 1 takes the singular, so a count of 0 gives "0 people".
QString counted(qsizetype n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

} // namespace

QString description(std::optional<qsizetype> people, qsizetype invitations)
{
    // No value means not loaded yet, which differs from a loaded count of 0: that still gives the
    // full sentence.
    if (!people)
        return {};
    QString text = counted(*people, "person", "people");
    if (invitations > 0)
        text += dot + counted(invitations, "invitation", "invitations") + QStringLiteral(" waiting");
    return text + QStringLiteral(". Inspectors appear in VORDA Registry for companies to choose as the inspector who signed a licence.");
}

QString personTitle(const QelPerson &person)
{
    return person.rank + QLatin1Char(' ') + person.name.value_or(QString()) + (person.me ? QStringLiteral(" (you)") : QString());
}

QString personDetail(const QelPerson &person)
{
    QStringList parts;
    // An empty e-mail is treated like a missing one, so that the line does not begin with a dot.
    if (person.email && !person.email->isEmpty())
        parts.append(*person.email);
    parts.append(person.forceNumber);
    return parts.join(dot);
}

QString roleChip(const QString &roleName)
{
    return roleName.toUpper();
}

QString nameOrThey(const QelPerson &person)
{
    return person.name.value_or(QStringLiteral("They"));
}

QString roleChanged(const QelPerson &person, const QString &roleName)
{
    return nameOrThey(person) + QStringLiteral(" is now ") + roleName + QLatin1Char('.');
}

QString leftSection(const QelPerson &person)
{
    return nameOrThey(person) + QStringLiteral(" left the section.");
}

QString leavingQuestion(const QelPerson &person)
{
    return nameOrThey(person) + QStringLiteral(" no longer sign or inspect. Kept in the history.");
}

QString invitationTitle(const QelInvitation &invitation)
{
    return invitation.rank + QLatin1Char(' ') + invitation.givenNameOne + QLatin1Char(' ') + invitation.lastName;
}

QString invitationDetail(const QelInvitation &invitation)
{
    // The day is taken after the change to local time: 22:30 UTC on the 4th shows as the 5th for a
    // user two hours ahead.
    const QString when = invitation.expired ? QStringLiteral("the link ran out")
                                            : QStringLiteral("invited ") + formatDay(invitation.createdAt.toQDateTime().toLocalTime().date());
    // The separating dots keep their ordinary blanks, so a narrow row can wrap between the parts
    // but not inside one.
    return noBreakBlanks(invitation.email) + dot + noBreakBlanks(invitation.roleName) + dot + noBreakBlanks(when);
}

QString sentAgain(const QString &email, bool linkCopied)
{
    const QString sent = QStringLiteral("Sent again to ") + email + QStringLiteral(". The old link stops working.");
    // A failed copy adds a sentence and does not replace the first: the invitation was sent either
    // way.
    return linkCopied ? sent : sent + QStringLiteral(" The new link could not be copied.");
}

QString withdrawn(const QString &email)
{
    return QStringLiteral("The invitation to ") + email + QStringLiteral(" is withdrawn.");
}

} // namespace vorda::people_texts

namespace vorda {

QVariantMap PersonRow::toMap() const
{
    // QML reserves the word id for naming objects, so the record's id goes out as recordId.
    return {
        { QStringLiteral("key"), key },
        { QStringLiteral("recordId"), id },
        { QStringLiteral("title"), title },
        { QStringLiteral("detail"), detail },
        { QStringLiteral("initials"), initials },
        { QStringLiteral("roleChip"), roleChip },
        { QStringLiteral("canChange"), canChange },
        { QStringLiteral("changeKey"), changeKey },
        { QStringLiteral("changeText"), changeText },
        { QStringLiteral("open"), open },
        { QStringLiteral("choices"), choices },
        { QStringLiteral("leaving"), leaving },
        { QStringLiteral("question"), question },
        { QStringLiteral("endKey"), endKey },
        { QStringLiteral("endYesKey"), endYesKey },
        { QStringLiteral("endNoKey"), endNoKey },
    };
}

PersonRow personRow(const QelPerson &person, const std::vector<QelRole> &roles, bool manage, const std::optional<QString> &openId,
    const std::optional<QString> &leavingId, bool busy)
{
    const QString &force = person.forceNumber;
    PersonRow row;
    // The key rests on the force number and not on whether the row is open, so a list that
    // compares keys can change the row in place when it opens or closes.
    row.key = QStringLiteral("person-") + force;
    row.id = person.id;
    row.title = people_texts::personTitle(person);
    row.detail = people_texts::personDetail(person);
    row.initials = rowInitials(person.name.value_or(QString()));
    row.roleChip = people_texts::roleChip(person.roleName);
    // The row's other states hang on this: when it is false, open and leaving are false and
    // choices stays empty, whatever openId and leavingId hold.
    row.canChange = manage && !person.me;
    row.changeKey = QStringLiteral("person-change-") + force;
    // An openId without a value equals no id, so no row is open then.
    row.open = row.canChange && openId == person.id;
    row.changeText = row.open ? QStringLiteral("Close") : QStringLiteral("Change");
    if (row.open) {
        for (const QelRole &role : roles) {
            // The role held now is shown selected but disabled. With roles a, b and c and a person
            // in b, a and c can be chosen, and none of the three while busy.
            const bool present = role.id == person.roleId;
            row.choices.append(QVariantMap { { QStringLiteral("id"), role.id }, { QStringLiteral("key"), QStringLiteral("person-role-") + role.id },
                { QStringLiteral("label"), role.name }, { QStringLiteral("selected"), present }, { QStringLiteral("enabled"), !present && !busy } });
        }
    }
    // leavingId counts only on the open row: with openId "p1" and leavingId "p2", neither row asks
    // the question.
    row.leaving = row.open && leavingId == person.id;
    // Filled for closed rows too, so a view must go by leaving, not by whether this text is empty.
    row.question = people_texts::leavingQuestion(person);
    row.endKey = QStringLiteral("person-end-") + force;
    row.endYesKey = QStringLiteral("person-end-yes-") + force;
    row.endNoKey = QStringLiteral("person-end-no-") + force;
    return row;
}

QVariantMap InvitationRow::toMap() const
{
    return {
        { QStringLiteral("key"), key },
        { QStringLiteral("recordId"), id },
        { QStringLiteral("title"), title },
        { QStringLiteral("detail"), detail },
        { QStringLiteral("expired"), expired },
        { QStringLiteral("canManage"), canManage },
        { QStringLiteral("againKey"), againKey },
        { QStringLiteral("cancelKey"), cancelKey },
    };
}

// An expired invitation keeps both its action keys; expired changes the detail text and the flag,
// not canManage.
InvitationRow invitationRow(const QelInvitation &invitation, bool manage)
{
    const QString &force = invitation.forceNumber;
    InvitationRow row;
    row.key = QStringLiteral("invitation-") + force;
    row.id = invitation.id;
    row.title = people_texts::invitationTitle(invitation);
    row.detail = people_texts::invitationDetail(invitation);
    row.expired = invitation.expired;
    row.canManage = manage;
    row.againKey = QStringLiteral("invitation-again-") + force;
    row.cancelKey = QStringLiteral("invitation-cancel-") + force;
    return row;
}

} // namespace vorda
