#pragma once

#include "records/section/qel_invitation.h"
#include "records/section/qel_person.h"
#include "records/section/qel_role.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace vorda {

// The texts the people page builds from its records.
namespace people_texts {

// "3 people · 1 invitation waiting. Inspectors appear ..."; empty while the people are
// not loaded.
[[nodiscard]] QString description(std::optional<qsizetype> people, qsizetype invitations);
// "<rank> <name>", and " (you)" for the signed-in user's own row.
[[nodiscard]] QString personTitle(const QelPerson &person);
// The e-mail (when there is one) and the force number, joined by " · ".
[[nodiscard]] QString personDetail(const QelPerson &person);
// The role's name in capitals.
[[nodiscard]] QString roleChip(const QString &roleName);
// The person's name, or "They".
[[nodiscard]] QString nameOrThey(const QelPerson &person);
[[nodiscard]] QString roleChanged(const QelPerson &person, const QString &roleName);
[[nodiscard]] QString leftSection(const QelPerson &person);
[[nodiscard]] QString leavingQuestion(const QelPerson &person);

// "<rank> <first name> <surname>".
[[nodiscard]] QString invitationTitle(const QelInvitation &invitation);
// E-mail, role and "the link ran out" or "invited <day>" (local time), each without a
// breaking blank, joined by " · ".
[[nodiscard]] QString invitationDetail(const QelInvitation &invitation);
// After "Send again"; the link copied or not.
[[nodiscard]] QString sentAgain(const QString &email, bool linkCopied);
[[nodiscard]] QString withdrawn(const QString &email);

} // namespace people_texts

// One person's row on the people page, ready to lay out.
struct PersonRow {
    QString key;
    QString id;
    QString title;
    QString detail;
    QString initials;
    QString roleChip;
    bool canChange = false; // the user manages people, and this is someone else
    QString changeKey;
    QString changeText;
    bool open = false; // the row shows the roles to choose from
    QVariantList choices; // {id, key, label, selected, enabled}, in the roles' order; none while closed
    bool leaving = false; // the open row asks whether they left
    QString question;
    QString endKey;
    QString endYesKey;
    QString endNoKey;

    [[nodiscard]] QVariantMap toMap() const;
};
// manage: the user may manage people; openId and leavingId: the row open and the one whose
// leaving is asked about; busy: an action runs, and no role can be chosen meanwhile.
[[nodiscard]] PersonRow personRow(const QelPerson &person, const std::vector<QelRole> &roles, bool manage, const std::optional<QString> &openId,
    const std::optional<QString> &leavingId, bool busy);

// One invitation's row on the people page.
struct InvitationRow {
    QString key;
    QString id;
    QString title;
    QString detail;
    bool expired = false;
    bool canManage = false;
    QString againKey;
    QString cancelKey;

    [[nodiscard]] QVariantMap toMap() const;
};
[[nodiscard]] InvitationRow invitationRow(const QelInvitation &invitation, bool manage);

} // namespace vorda
