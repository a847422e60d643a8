/*
 * Holds the shell's tables and its wording and layout decisions as free functions, with ShellRules
 * packing the structured results into maps for QML. One navigation table drives both the visible
 * entries and the redirect, so the two cannot disagree about who may see a page. The functions
 * keep no state besides tables built on first use; permissions come in through the test the caller
 * passes.
 */
#include "shell_rules.h"

namespace vorda {

// Row order matters: visibleNavItems() keeps it, and the first visible row is where redirectFor()
// sends a user. The "/today" row has no permissions, which keeps the visible list from ever being
// empty.
const std::vector<NavItem> &navItems()
{
    static const std::vector<NavItem> items {
        { QStringLiteral("Today"), QStringLiteral("audit"), QStringLiteral("/today"), {}, false },
        { QStringLiteral("Inspections"), QStringLiteral("receive"), QStringLiteral("/inspections"),
            { QStringLiteral("qel.inspect"), QStringLiteral("qel.licences_all") }, false },
        { QStringLiteral("Licences"), QStringLiteral("magazines"), QStringLiteral("/licences"),
            { QStringLiteral("qel.licences_own"), QStringLiteral("qel.licences_all") }, false },
        { QStringLiteral("People"), QStringLiteral("people"), QStringLiteral("/people"), { QStringLiteral("qel.people") }, true },
        { QStringLiteral("The section"), QStringLiteral("company"), QStringLiteral("/section"), { QStringLiteral("qel.settings") }, true },
    };
    return items;
}

namespace {
// One held key is enough. With only qel.licences_all, both "/inspections" and "/licences" are
// visible, since each lists that key.
bool visible(const NavItem &item, const PermissionTest &hasPermission)
{
    if (item.permissions.isEmpty())
        return true;
    for (const QString &key : item.permissions) {
        if (hasPermission(key))
            return true;
    }
    return false;
}
} // namespace

std::vector<NavItem> visibleNavItems(const PermissionTest &hasPermission)
{
    std::vector<NavItem> out;
    for (const NavItem &item : navItems()) {
        if (visible(item, hasPermission))
            out.push_back(item);
    }
    return out;
}

std::optional<QString> redirectFor(const QString &route, const PermissionTest &hasPermission)
{
    for (const NavItem &item : navItems()) {
        // The match is exact, so "/inspections/inspection" matches no row and falls through to no
        // redirect.
        if (item.route != route)
            continue;
        if (visible(item, hasPermission))
            return std::nullopt;
        // front() needs a non-empty list, which the row without permissions guarantees. A user on
        // "/people" without qel.people gets "/today".
        return visibleNavItems(hasPermission).front().route;
    }
    return std::nullopt;
}

const std::vector<ThemeModeRow> &themeModeRows()
{
    using Mode = ThemeModeService::ThemeMode;
    static const std::vector<ThemeModeRow> rows {
        { Mode::system, QStringLiteral("System theme"), QStringLiteral("theme_system") },
        { Mode::light, QStringLiteral("Light theme"), QStringLiteral("theme_light") },
        { Mode::dark, QStringLiteral("Dark theme"), QStringLiteral("theme_dark") },
    };
    return rows;
}

// Each limit belongs to the wider step: 599 gives side padding of 16, 600 gives 32, and 900 gives
// 56. The first limit has the same value as kWideFrom in the header, so a change to one concerns
// the other.
QMarginsF paddingFor(qreal width)
{
    if (width < 600)
        return { 16, 20, 16, 32 };
    if (width < 900)
        return { 32, 32, 32, 48 };
    return { 56, 40, 56, 48 };
}

std::optional<StateBadge> stateBadgeFor(const QString &placeState)
{
    if (placeState == QLatin1String("setting_up"))
        return StateBadge { QStringLiteral("SETTING UP"), QStringLiteral("cautionBackground"), QStringLiteral("cautionText") };
    if (placeState == QLatin1String("restricted"))
        return StateBadge { QStringLiteral("RESTRICTED"), QStringLiteral("badBackground"), QStringLiteral("badText") };
    // A state other than these two, an empty one included, has no badge.
    return std::nullopt;
}

QString personTooltip(const QString &name, const QString &role)
{
    return name + QStringLiteral(", ") + role;
}

QString profileLine(const QString &role, const QString &place)
{
    return role + QStringLiteral(" · ") + place;
}

QString companyTooltip(const QString &name, const QString &place, const QString &role, bool severalPlaces)
{
    QString text = name + QStringLiteral(" · working in ") + place + QStringLiteral(" as ") + role;
    if (severalPlaces)
        text += QStringLiteral("\nSwitch company: Ctrl+Shift+S");
    return text;
}

QString bellTooltip(int count)
{
    // Zero and negative counts take the plain label, so no number below 1 is shown.
    return count > 0 ? QString::number(count) + QStringLiteral(" waiting on you") : QStringLiteral("Notifications");
}

QString bellHeader(int count)
{
    return count > 0 ? QStringLiteral("YOUR TURN · ") + QString::number(count) : QStringLiteral("NOTIFICATIONS");
}

QString updateStripText(const QString &version, bool applying, const QString &message)
{
    // The order sets the priority: a running download hides the message, and a message hides the
    // "is ready" text. The version is used only in that last text.
    if (applying)
        return QStringLiteral("Downloading the update. VORDA restarts when it is done.");
    if (!message.isEmpty())
        return message;
    return QStringLiteral("VORDA ") + version + QStringLiteral(" is ready. Save what you are doing: VORDA restarts to put it in.");
}

CaptionFace middleCaption(bool maximised)
{
    if (maximised)
        return { QStringLiteral("Restore"), QStringLiteral("window_restore"), 12 };
    return { QStringLiteral("Maximise"), QStringLiteral("window_maximise"), 14 };
}

QVariantMap ShellRules::padding(qreal width) const
{
    const QMarginsF m = paddingFor(width);
    return { { QStringLiteral("left"), m.left() }, { QStringLiteral("top"), m.top() }, { QStringLiteral("right"), m.right() },
        { QStringLiteral("bottom"), m.bottom() } };
}

QVariantMap ShellRules::stateBadge(const QString &placeState) const
{
    const auto badge = stateBadgeFor(placeState);
    // An empty map lets QML tell "no badge" from a badge without handling an optional.
    if (!badge)
        return {};
    return { { QStringLiteral("text"), badge->text }, { QStringLiteral("background"), badge->background },
        { QStringLiteral("foreground"), badge->foreground } };
}

QVariantMap ShellRules::middleCaption(bool maximised) const
{
    // The namespace is spelled out because the member of the same name hides the free function
    // here.
    const CaptionFace face = vorda::middleCaption(maximised);
    return { { QStringLiteral("label"), face.label }, { QStringLiteral("icon"), face.icon }, { QStringLiteral("iconSize"), face.iconSize } };
}

} // namespace vorda
