/*
 * Builds the light and dark themes and blends palettes or tokens between two states. themeFor()
 * fills the palette first, derives the status tokens from it, then gives the text styles and state
 * tints colours from that same palette. lightTheme() and darkTheme() each build their theme once
 * and hand out a reference to it. The lerp functions return new values and leave both inputs
 * untouched. The helpers at the end turn a finished theme into monospaced text and button looks.
 */
#include "theme_data.h"

#include <cmath>

namespace vorda {

namespace {

// The values are plain 0xRRGGBB with an empty alpha byte. QColor::fromRgb ignores that byte and
// gives an opaque colour, whereas fromRgba would make every one of them fully transparent.
QColor pick(Brightness b, QRgb light, QRgb dark)
{
    return QColor::fromRgb(b == Brightness::light ? light : dark);
}

Palette paletteFor(Brightness b)
{
    Palette p;
    p.accent = pick(b, 0x5B2BD1, 0x9670F7);
    p.onAccent = pick(b, 0xFFFFFF, 0x14082E);
    p.neutral = pick(b, 0x60646C, 0xB0B4BA);
    p.onNeutral = pick(b, 0xFFFFFF, 0x111113);
    p.neutralSoft = pick(b, 0xE8E8EC, 0x2E3135);
    p.onNeutralSoft = pick(b, 0x1C2024, 0xEDEEF0);
    p.amber = pick(b, 0x7A4B00, 0xF2C14E);
    p.onAmber = pick(b, 0xFFFFFF, 0x33260A);
    p.amberSoft = pick(b, 0xFBEBCB, 0x33260A);
    p.onAmberSoft = pick(b, 0x7A4B00, 0xF2C14E);
    p.red = pick(b, 0xC62828, 0xFF6B6B);
    p.onRed = pick(b, 0xFFFFFF, 0x3D1513);
    p.redSoft = pick(b, 0xFCE8E5, 0x3D1513);
    p.onRedSoft = pick(b, 0xB3261E, 0xFF9A93);
    p.pageBackground = pick(b, 0xF6F3EC, 0x0E0B16);
    p.ink = pick(b, 0x1B1524, 0xEFE9F8);
    p.surface = pick(b, 0xFFFDF8, 0x16111F);
    p.panelSurface = pick(b, 0xEDE7DA, 0x0A0810);
    p.raisedSurface = pick(b, 0xE4DCCD, 0x231B30);
    p.greySurface = pick(b, 0xE0E1E6, 0x363A3F);
    p.muted = pick(b, 0x5F566B, 0xA197B3);
    p.outline = pick(b, 0x857C91, 0x6F6582);
    p.hairline = pick(b, 0xDDD5C6, 0x2B2338);
    p.inverseSurface = pick(b, 0x1C2024, 0xEDEEF0);
    p.onInverse = pick(b, 0xEDEEF0, 0x1C2024);
    // Set directly because pick() can only give opaque colours. The alpha is 82 on light (0.32 *
    // 255 = 81.6) and 153 on dark.
    p.scrim = QColor(0, 0, 0, b == Brightness::light ? qRound(0.32 * 255) : qRound(0.60 * 255));
    p.border = pick(b, 0xC9BFAE, 0x3A3049);
    return p;
}

ThemeTokens tokensFrom(Brightness b, const Palette &p)
{
    ThemeTokens t;
    // Only the good colours have values of their own here. The rest are copied from the palette,
    // so a change to amber, red, muted, raisedSurface or ink there reaches the tokens too.
    t.good = pick(b, 0x0B6B47, 0x3ECF8E);
    t.goodBackground = pick(b, 0xDDF3E4, 0x0F2E1F);
    t.goodText = t.good;
    t.pending = p.amber;
    t.cautionBackground = p.amberSoft;
    t.cautionText = p.onAmberSoft;
    t.bad = p.red;
    t.badBackground = p.redSoft;
    t.badText = p.onRedSoft;
    t.muted = p.muted;
    t.raisedSurface = p.raisedSurface;
    t.ink = p.ink;
    return t;
}

// Blends each 8-bit channel on its own, alpha included: t = 0 gives a and t = 1 gives b. A red of
// 91 going to 150 at t = 0.5 is 120.5, which lround takes to 121. Keep t within 0 to 1, since
// beyond it a channel can leave 0 to 255 and QColor then becomes invalid.
QColor mix(const QColor &a, const QColor &b, double t)
{
    auto ch = [t](int x, int y) {
        return int(std::lround(x + (y - x) * t));
    };
    return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()), ch(a.alpha(), b.alpha()));
}

// Replaces the alpha the colour already has instead of scaling it. An alpha of 0.04 is stored as
// 10 (10.2 rounded) and 0.12 as 31 (30.6 rounded).
QColor withAlpha(QColor c, double alpha)
{
    c.setAlpha(int(std::lround(alpha * 255)));
    return c;
}

} // namespace

Palette Palette::lerp(const Palette &other, double t) const
{
    // r starts with invalid colours, so a field added to Palette needs a line here as well as in
    // paletteFor(), or it comes out invalid from a blend.
    Palette r;
    r.accent = mix(accent, other.accent, t);
    r.onAccent = mix(onAccent, other.onAccent, t);
    r.neutral = mix(neutral, other.neutral, t);
    r.onNeutral = mix(onNeutral, other.onNeutral, t);
    r.neutralSoft = mix(neutralSoft, other.neutralSoft, t);
    r.onNeutralSoft = mix(onNeutralSoft, other.onNeutralSoft, t);
    r.amber = mix(amber, other.amber, t);
    r.onAmber = mix(onAmber, other.onAmber, t);
    r.amberSoft = mix(amberSoft, other.amberSoft, t);
    r.onAmberSoft = mix(onAmberSoft, other.onAmberSoft, t);
    r.red = mix(red, other.red, t);
    r.onRed = mix(onRed, other.onRed, t);
    r.redSoft = mix(redSoft, other.redSoft, t);
    r.onRedSoft = mix(onRedSoft, other.onRedSoft, t);
    r.pageBackground = mix(pageBackground, other.pageBackground, t);
    r.ink = mix(ink, other.ink, t);
    r.surface = mix(surface, other.surface, t);
    r.panelSurface = mix(panelSurface, other.panelSurface, t);
    r.raisedSurface = mix(raisedSurface, other.raisedSurface, t);
    r.greySurface = mix(greySurface, other.greySurface, t);
    r.muted = mix(muted, other.muted, t);
    r.outline = mix(outline, other.outline, t);
    r.hairline = mix(hairline, other.hairline, t);
    r.inverseSurface = mix(inverseSurface, other.inverseSurface, t);
    r.onInverse = mix(onInverse, other.onInverse, t);
    r.scrim = mix(scrim, other.scrim, t);
    r.border = mix(border, other.border, t);
    return r;
}

ThemeTokens ThemeTokens::lerp(const ThemeTokens *other, double t) const
{
    // Without a target t has no effect, so the caller gets a plain copy even at t = 1.
    if (!other)
        return *this;
    ThemeTokens r;
    r.good = mix(good, other->good, t);
    r.goodBackground = mix(goodBackground, other->goodBackground, t);
    r.goodText = mix(goodText, other->goodText, t);
    r.pending = mix(pending, other->pending, t);
    r.cautionBackground = mix(cautionBackground, other->cautionBackground, t);
    r.cautionText = mix(cautionText, other->cautionText, t);
    r.bad = mix(bad, other->bad, t);
    r.badBackground = mix(badBackground, other->badBackground, t);
    r.badText = mix(badText, other->badText, t);
    r.muted = mix(muted, other->muted, t);
    r.raisedSurface = mix(raisedSurface, other->raisedSurface, t);
    r.ink = mix(ink, other->ink, t);
    return r;
}

ThemeData themeFor(Brightness brightness)
{
    ThemeData theme;
    theme.brightness = brightness;
    theme.palette = paletteFor(brightness);
    // Must follow the palette assignment, because the tokens copy their colours out of it.
    theme.tokens = tokensFrom(brightness, theme.palette);

    struct Row {
        qreal size;
        int weight;
        qreal lineHeight;
        qreal spacing;
    };
    // A row's position is its identity: row i fills styles[i], and monoTextStyle() reads index 14.
    // Rows with equal values, such as indexes 7 and 9, therefore both stay, and inserting or
    // reordering rows shifts the styles. The length must match that of ThemeData::styles.
    static constexpr std::array<Row, 15> rows { {
        { 48, 600, 56, 0 },
        { 40, 600, 48, 0 },
        { 32, 600, 40, 0 },
        { 28, 600, 36, 0 },
        { 26, 600, 34, 0 },
        { 24, 600, 32, -0.3 },
        { 20, 600, 28, 0 },
        { 14, 400, 20, 0 },
        { 13, 600, 20, 0 },
        { 14, 400, 20, 0 },
        { 13, 400, 20, 0 },
        { 12, 500, 16, 0 },
        { 13, 600, 20, 0 },
        { 12, 600, 16, 0 },
        { 11, 600, 16, 0 },
    } };
    for (size_t i = 0; i < rows.size(); ++i) {
        TextStyle &s = theme.styles[i];
        // The first six rows, sizes 48 down to 24, are serif; the rest, from size 20 on, are sans.
        s.family = i < 6 ? kSerifFamily : kSansFamily;
        s.size = rows[i].size;
        s.weight = rows[i].weight;
        s.lineHeight = rows[i].lineHeight;
        s.letterSpacing = rows[i].spacing;
        s.colour = theme.palette.ink;
    }
    // Filled by position, in the order family, size, weight, line height, letter spacing, colour.
    theme.buttonText = TextStyle { kSansFamily, 13, 600, 20, 0, theme.palette.ink };
    theme.smallText = TextStyle { kSansFamily, 12, 500, 16, 0, theme.palette.ink };
    theme.baseFamily = kSansFamily;
    // The tints are translucent, so what lies beneath shows through: ink at alpha 10 for hover,
    // accent at alpha 31 for selection.
    theme.hoverTint = withAlpha(theme.palette.ink, 0.04);
    theme.selectedTint = withAlpha(theme.palette.accent, 0.12);
    return theme;
}

const ThemeData &lightTheme()
{
    // Built on the first call, with initialisation that C++ makes thread-safe, and then kept for
    // the life of the program. Later calls return the same object, so a caller who wants a variant
    // has to copy it.
    static const ThemeData theme = themeFor(Brightness::light);
    return theme;
}

const ThemeData &darkTheme()
{
    static const ThemeData theme = themeFor(Brightness::dark);
    return theme;
}

QColor accentColourFor(Brightness brightness)
{
    return brightness == Brightness::light ? QColor::fromRgb(0xB84300) : kBrandOrange;
}

TextStyle monoTextStyle(const ThemeData &theme, std::optional<QColor> colour, std::optional<qreal> size)
{
    TextStyle s = theme.styles[14];
    s.family = kMonoFamily;
    s.weight = 500;
    s.letterSpacing = 1.3;
    s.size = size.value_or(11);
    // Depends on the size set just above, so the order matters. The default 11 gives a line height
    // of 16 and a size of 22 gives 32. Letter spacing stays at 1.3 whatever the size.
    s.lineHeight = s.size * 16.0 / 11.0;
    s.colour = colour.value_or(theme.palette.muted);
    return s;
}

std::optional<QColor> ButtonStyle::overlayFor(ButtonState state) const
{
    if (!foreground)
        return std::nullopt;
    double alpha = 0;
    // The tests run in order of precedence, so a button both pressed and hovered gets 0.10, stored
    // as alpha 26, not the hover's 0.08, stored as 20.
    if (state.pressed)
        alpha = 0.10;
    else if (state.hovered)
        alpha = 0.08;
    else if (state.focused)
        alpha = 0.10;
    else
        return std::nullopt;
    // Any transparency in the foreground itself is overwritten by the overlay's alpha.
    return withAlpha(*foreground, alpha);
}

ButtonStyle makeButtonStyle(std::optional<TextStyle> textStyle, std::optional<QColor> background, std::optional<QColor> foreground,
    std::optional<QMarginsF> padding, std::optional<QSizeF> minimumSize, std::optional<qreal> radius)
{
    // The arguments follow the field order of ButtonStyle, so reordering its fields means changing
    // this line too. Arguments left out stay empty, which lets a reader tell unset from zero.
    return ButtonStyle { std::move(textStyle), background, foreground, padding, minimumSize, radius };
}

ButtonStyle primaryButtonStyle(const ThemeData &theme)
{
    // The fill and foreground are fixed brand colours, the same on both themes, while the text
    // style and radius come from the theme. The height of 36 is a literal, so changing
    // theme.controlHeight does not alter it.
    return makeButtonStyle(theme.buttonText, kBrandOrange, kOnBrandOrange, QMarginsF(14, 0, 14, 0), QSizeF(0, 36), theme.radius);
}

} // namespace vorda
