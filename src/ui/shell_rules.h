#pragma once

#include "app/theme_mode_service.h"

#include <QMarginsF>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <vector>

namespace vorda {

// One entry of the navigation.
struct NavItem {
    QString label;
    QString icon; // an AppIcon name, also in the entry's keys
    QString route;
    QStringList permissions; // empty: every signed-in user
    bool bottom = false;
};

// Whether the signed-in user holds a permission key (the published access decides).
using PermissionTest = std::function<bool(const QString &key)>;

[[nodiscard]] const std::vector<NavItem> &navItems();
// The entries the user may see, in table order ("Today" always first).
[[nodiscard]] std::vector<NavItem> visibleNavItems(const PermissionTest &hasPermission);
// Where a page of `route` must send a user who may not see its entry; none when
// the route belongs to no entry or the entry is visible.
[[nodiscard]] std::optional<QString> redirectFor(const QString &route, const PermissionTest &hasPermission);
// The body's padding for the width beside the sidebar (left, top, right, bottom).
[[nodiscard]] QMarginsF paddingFor(qreal width);
inline constexpr qreal kWideFrom = 600;

struct StateBadge {
    QString text;
    QString background; // a token name
    QString foreground;
};
[[nodiscard]] std::optional<StateBadge> stateBadgeFor(const QString &placeState);

[[nodiscard]] QString personTooltip(const QString &name, const QString &role);
[[nodiscard]] QString profileLine(const QString &role, const QString &place);
[[nodiscard]] QString companyTooltip(const QString &name, const QString &place, const QString &role, bool severalPlaces);
[[nodiscard]] QString bellTooltip(int count);
[[nodiscard]] QString bellHeader(int count);
[[nodiscard]] QString updateStripText(const QString &version, bool applying, const QString &message);

// The person menu's theme rows, in their order.
struct ThemeModeRow {
    ThemeModeService::ThemeMode mode;
    QString label;
    QString icon;
};
[[nodiscard]] const std::vector<ThemeModeRow> &themeModeRows();

// How long the start-up splash waits before it says the start takes long.
inline constexpr int kSplashSlowMs = 4000;

// The middle caption button follows the window's maximised state.
struct CaptionFace {
    QString label;
    QString icon;
    qreal iconSize;
};
[[nodiscard]] CaptionFace middleCaption(bool maximised);

// The shell's rules for QML.
class ShellRules : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Shell)
    QML_SINGLETON
    Q_PROPERTY(int splashSlowMs READ splashSlowMs CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] int splashSlowMs() const
    {
        return kSplashSlowMs;
    }
    Q_INVOKABLE QVariantMap padding(qreal width) const;
    // {text, background, foreground} colours resolved by the caller; empty without a badge.
    Q_INVOKABLE QVariantMap stateBadge(const QString &placeState) const;
    Q_INVOKABLE QString personTooltip(const QString &name, const QString &role) const
    {
        return vorda::personTooltip(name, role);
    }
    Q_INVOKABLE QString profileLine(const QString &role, const QString &place) const
    {
        return vorda::profileLine(role, place);
    }
    Q_INVOKABLE QString companyTooltip(const QString &name, const QString &place, const QString &role, bool several) const
    {
        return vorda::companyTooltip(name, place, role, several);
    }
    Q_INVOKABLE QString bellTooltip(int count) const
    {
        return vorda::bellTooltip(count);
    }
    Q_INVOKABLE QString bellHeader(int count) const
    {
        return vorda::bellHeader(count);
    }
    Q_INVOKABLE QString updateStripText(const QString &version, bool applying, const QString &message) const
    {
        return vorda::updateStripText(version, applying, message);
    }
    Q_INVOKABLE QVariantMap middleCaption(bool maximised) const;
    Q_INVOKABLE QString upper(const QString &text) const
    {
        return text.toUpper();
    }
};

} // namespace vorda
