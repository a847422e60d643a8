/*
 * Holds the table of permission keys with their sentences and builds each role's card by walking
 * that table, not the role's own list. The lines of different roles therefore come in the same
 * order, and a row added to the table reaches the cards and the sentence list together.
 */
#include "role_texts.h"

#include "app/access_context.h"

namespace vorda {

const QList<PermissionSentence> &permissionSentences()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    // The order of the rows is the order shown.
    static const QList<PermissionSentence> table {
        { permission::listed, QStringLiteral("Be chosen as the inspector who signed a licence") },
        { permission::licencesOwn, QStringLiteral("See the licences they signed, and those registers") },
        { permission::licencesAll, QStringLiteral("See every licence the section has on VORDA") },
        { permission::inspect, QStringLiteral("Inspect a magazine, scan its boxes and sign the verdict") },
        { permission::suspendRequest, QStringLiteral("Ask VORDA to suspend a company") },
        { permission::people, QStringLiteral("Invite people and change their roles") },
        { permission::settings, QStringLiteral("Change the section's settings") },
    };
    return table;
}

bool roleHas(const QelRole &role, const QString &key)
{
    return role.permissions && role.permissions->contains(key);
}

QVariantMap roleCard(const QelRole &role)
{
    QStringList may;
    QStringList mayNot;
    QVariantList has;
    // Each row goes to either may or mayNot, and to has in both cases. A role with only the first
    // and sixth keys gets 2 lines in may, 5 in mayNot, and 7 values in has, true at positions 0
    // and 5.
    for (const PermissionSentence &row : permissionSentences()) {
        const bool held = roleHas(role, row.key);
        has.append(held);
        if (held)
            may.append(QStringLiteral("\u2713  ") + row.sentence);
        else
            mayNot.append(QStringLiteral("\u2014  ") + row.sentence);
    }
    return {
        { QStringLiteral("id"), role.id },
        { QStringLiteral("key"), QStringLiteral("role-") + role.id },
        { QStringLiteral("name"), role.name },
        { QStringLiteral("title"), role.name.toUpper() + QStringLiteral(" MAY") },
        { QStringLiteral("may"), may },
        { QStringLiteral("mayNot"), mayNot },
        { QStringLiteral("has"), has },
    };
}

QVariantList roleCards(const std::vector<QelRole> &roles)
{
    QVariantList cards;
    for (const QelRole &role : roles)
        cards.append(roleCard(role));
    return cards;
}

} // namespace vorda
