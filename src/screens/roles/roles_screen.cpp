/*
 * Gives QML the permission sentences from the shared table and the width at which roles are laid
 * out as a table.
 */
#include "roles_screen.h"

#include "role_texts.h"

namespace vorda {

QStringList RolesScreen::sentences()
{
    QStringList out;
    for (const PermissionSentence &row : permissionSentences())
        out.append(row.sentence);
    return out;
}

bool RolesScreen::asTable(qreal width)
{
    return width >= 900;
}

} // namespace vorda
