#pragma once

#include "records/section/qel_invitation.h"
#include "records/section/qel_person.h"

#include <QString>
#include <optional>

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

} // namespace vorda
