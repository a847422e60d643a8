#pragma once

#include "records/section/qel_role.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace vorda {

// A permission key the application explains, with its sentence.
struct PermissionSentence {
    QString key;
    QString sentence;
};

// The seven keys in the order every list and table of roles shows them.
[[nodiscard]] const QList<PermissionSentence> &permissionSentences();

// Whether the role grants the key: its permissions hold that exact text (none holds nothing).
[[nodiscard]] bool roleHas(const QelRole &role, const QString &key);

// One role as its card and its column of the table show it: {id, key ("role-" + id), name,
// title (the name in capitals and " MAY"), may and mayNot (the lines, in the table's
// order), has (one truth value per key of the table)}. Keys the table does not list
// show nowhere.
[[nodiscard]] QVariantMap roleCard(const QelRole &role);
[[nodiscard]] QVariantList roleCards(const std::vector<QelRole> &roles);

} // namespace vorda
