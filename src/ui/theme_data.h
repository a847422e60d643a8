#pragma once

#include <QColor>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <array>
#include <optional>

namespace vorda {

enum class Brightness { light, dark };

// The colours every view names by role. Roles of the generated scheme that no view
// of ours reads are left out; the dialog dim is the black role at its opacity.
struct Palette {
    QColor accent, onAccent;
    QColor neutral, onNeutral, neutralSoft, onNeutralSoft;
    QColor amber, onAmber, amberSoft, onAmberSoft;
    QColor red, onRed, redSoft, onRedSoft;
    QColor pageBackground, ink, surface, panelSurface, raisedSurface, greySurface;
    QColor muted, outline, hairline, inverseSurface, onInverse;
    QColor scrim; // black at 32 % (light) or 60 % (dark), behind dialogs
    QColor border; // outlined buttons and choice groups; not a scheme role

    bool operator==(const Palette &) const = default;

    // Every colour interpolated at t, as ThemeTokens::lerp does.
    [[nodiscard]] Palette lerp(const Palette &other, double t) const;
};

// The twelve status colours, in their fixed order.
struct ThemeTokens {
    QColor good, goodBackground, goodText;
    QColor pending, cautionBackground, cautionText;
    QColor bad, badBackground, badText;
    QColor muted, raisedSurface, ink;

    bool operator==(const ThemeTokens &) const = default;

    // Field-by-field interpolation; without other the tokens are returned unchanged.
    // Channels are rounded to the nearest whole value (36.5 becomes 37).
    [[nodiscard]] ThemeTokens lerp(const ThemeTokens *other, double t) const;
};

inline const QString kSansFamily = QStringLiteral("IBM Plex Sans");
inline const QString kSerifFamily = QStringLiteral("IBM Plex Serif");
inline const QString kMonoFamily = QStringLiteral("IBM Plex Mono");

struct TextStyle {
    QString family;
    qreal size = 0; // logical pixels
    int weight = 400;
    qreal lineHeight = 0; // pixels
    qreal letterSpacing = 0;
    QColor colour;

    bool operator==(const TextStyle &) const = default;
};

struct ThemeData {
    Brightness brightness = Brightness::light;
    Palette palette;
    ThemeTokens tokens;
    std::array<TextStyle, 15> styles; // by place: styles[0] is place 1
    TextStyle buttonText; // 13/600, line height 20
    TextStyle smallText; // 12/500, line height 16
    QString baseFamily;
    qreal radius = 4;
    qreal controlHeight = 36;
    // Theme-wide state tints of stock controls.
    QColor hoverTint, selectedTint;

    bool operator==(const ThemeData &) const = default;
};

inline const QColor kBrandOrange { 0xFF, 0x6A, 0x1A };
inline const QColor kOnBrandOrange { 0x1A, 0x0D, 0x00 };

[[nodiscard]] ThemeData themeFor(Brightness brightness);
[[nodiscard]] const ThemeData &lightTheme();
[[nodiscard]] const ThemeData &darkTheme();

// The brand orange for text and marks on the page: darker on the light theme.
[[nodiscard]] QColor accentColourFor(Brightness brightness);

// Codes, counts and short capital labels: IBM Plex Mono 500, spacing 1.3, line
// height 16/11 of the size.
[[nodiscard]] TextStyle monoTextStyle(const ThemeData &theme, std::optional<QColor> colour = std::nullopt, std::optional<qreal> size = std::nullopt);

struct ButtonState {
    bool pressed = false;
    bool hovered = false;
    bool focused = false;
};

struct ButtonStyle {
    std::optional<TextStyle> textStyle;
    std::optional<QColor> background;
    std::optional<QColor> foreground;
    std::optional<QMarginsF> padding;
    std::optional<QSizeF> minimumSize;
    std::optional<qreal> radius;

    // The state overlay: the foreground at 10 % pressed, 8 % hovered, 10 % focused
    // (in that precedence); none without a foreground or in any other state.
    [[nodiscard]] std::optional<QColor> overlayFor(ButtonState state) const;
};

[[nodiscard]] ButtonStyle makeButtonStyle(std::optional<TextStyle> textStyle = std::nullopt, std::optional<QColor> background = std::nullopt,
    std::optional<QColor> foreground = std::nullopt, std::optional<QMarginsF> padding = std::nullopt, std::optional<QSizeF> minimumSize = std::nullopt,
    std::optional<qreal> radius = std::nullopt);

// The look of every page's main action.
[[nodiscard]] ButtonStyle primaryButtonStyle(const ThemeData &theme);

} // namespace vorda
