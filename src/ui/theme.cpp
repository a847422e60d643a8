/*
 * Moves the theme between light and dark and computes the colours and text styles that QML reads.
 * setDark() sets the target, and either jumps m_blend to it or lets an animation carry it there
 * through setBlend(). Colours are mixed from m_blend on each read, while choices that cannot be
 * mixed switch at 0.5. create() hands QML the instance given to setCurrent(), so that call has to
 * come before QML first asks for the singleton.
 */
#include "theme.h"

#include "motion.h"

#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>

namespace vorda {

namespace {
// A QPointer turns null when the theme is destroyed, so a later create() makes a new one instead
// of returning a dead pointer.
QPointer<Theme> s_current;
}

Theme::Theme(QObject *parent)
    : QObject(parent)
{
}

void Theme::setCurrent(Theme *theme)
{
    s_current = theme;
}

Theme *Theme::current()
{
    return s_current;
}

Theme *Theme::create(QQmlEngine *qml, QJSEngine *js)
{
    if (!s_current) {
        // A tool or test that did not make one gets a light theme owned by the engine.
        auto *theme = new Theme(qml);
        s_current = theme;
        return theme;
    }
    // Keeps the QML engine from deleting an instance that belongs to the C++ side.
    js->setObjectOwnership(s_current, QJSEngine::CppOwnership);
    return s_current;
}

void Theme::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    const qreal target = dark ? 1 : 0;
    if (!m_crossFade || Motion::registered().reduced()) {
        // A fade still running would overwrite the blend set below on its next tick.
        if (m_fade)
            m_fade->stop();
        m_blend = target;
        emit changed();
        return;
    }
    if (!m_fade) {
        m_fade = new QVariantAnimation(this);
        m_fade->setDuration(200);
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            setBlend(v.toReal());
        });
    }
    m_fade->stop();
    // Starts from the blend now showing, so reversing midway does not jump: going back to light at
    // 0.4 runs from 0.4 to 0, again over the full duration.
    m_fade->setStartValue(m_blend);
    m_fade->setEndValue(target);
    // dark() has already changed although the blend has not moved yet, so its readers are told
    // before the first tick.
    emit changed();
    m_fade->start();
}

void Theme::setBlend(qreal blend)
{
    if (m_blend == blend)
        return;
    m_blend = blend;
    emit changed();
}

Palette Theme::palette() const
{
    // At either end the theme's own palette is returned unmixed; only a blend strictly between 0
    // and 1 pays for the mixing.
    if (m_blend <= 0)
        return lightTheme().palette;
    if (m_blend >= 1)
        return darkTheme().palette;
    return lightTheme().palette.lerp(darkTheme().palette, m_blend);
}

QColor Theme::accentColour() const
{
    return accentColourFor(data().brightness);
}

QVariantMap Theme::tokens() const
{
    const ThemeTokens t = m_blend <= 0 ? lightTheme().tokens : m_blend >= 1 ? darkTheme().tokens : lightTheme().tokens.lerp(&darkTheme().tokens, m_blend);
    return {
        { QStringLiteral("good"), t.good },
        { QStringLiteral("goodBackground"), t.goodBackground },
        { QStringLiteral("goodText"), t.goodText },
        { QStringLiteral("pending"), t.pending },
        { QStringLiteral("cautionBackground"), t.cautionBackground },
        { QStringLiteral("cautionText"), t.cautionText },
        { QStringLiteral("bad"), t.bad },
        { QStringLiteral("badBackground"), t.badBackground },
        { QStringLiteral("badText"), t.badText },
        { QStringLiteral("muted"), t.muted },
        { QStringLiteral("raisedSurface"), t.raisedSurface },
        { QStringLiteral("ink"), t.ink },
    };
}

QVariantList Theme::styles() const
{
    QVariantList list;
    for (const TextStyle &s : data().styles)
        list.append(inked(s));
    return list;
}

QColor Theme::tipFill() const
{
    // The choice of colour switches at half, as data() does, but the chosen colour itself still
    // comes from the mixed palette.
    return m_blend >= 0.5 ? palette().greySurface : palette().inverseSurface;
}

QColor Theme::tipText() const
{
    return m_blend >= 0.5 ? palette().ink : palette().onInverse;
}

QColor Theme::tipBorder() const
{
    // Only the dark look has a line around its box.
    return m_blend >= 0.5 ? palette().hairline : QColor(Qt::transparent);
}

QVariantMap Theme::style(int place) const
{
    if (place < 1 || place > 15)
        return {};
    // Places count from 1 and the array from 0: place 1 is index 0, the style serif48 returns, and
    // place 15 is index 14.
    return styleAt(place - 1);
}

QVariantMap Theme::mono(const QColor &colour, qreal size) const
{
    // The colour is settled here, so the result skips inked() and keeps muted or the caller's
    // colour instead of ink.
    return styleMap(
        monoTextStyle(data(), colour.isValid() ? std::optional(colour) : std::optional(palette().muted), size > 0 ? std::optional(size) : std::nullopt));
}

QColor Theme::buttonOverlay(const QColor &foreground, bool pressed, bool hovered, bool focused) const
{
    const ButtonStyle style = makeButtonStyle(std::nullopt, std::nullopt, foreground.isValid() ? std::optional(foreground) : std::nullopt);
    return style.overlayFor({ pressed, hovered, focused }).value_or(QColor(Qt::transparent));
}

QVariantMap Theme::styleMap(const TextStyle &s)
{
    return {
        { QStringLiteral("family"), s.family },
        { QStringLiteral("size"), s.size },
        { QStringLiteral("weight"), s.weight },
        { QStringLiteral("lineHeight"), s.lineHeight },
        { QStringLiteral("letterSpacing"), s.letterSpacing },
        { QStringLiteral("colour"), s.colour },
    };
}

} // namespace vorda
