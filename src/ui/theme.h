/*
 * Exposes one theme to QML as properties that are computed on read from a blend between the light
 * and dark themes. The getters draw on two sources: palette() mixes the colours, so they glide
 * during a fade, while data() picks one whole theme, so what comes from it switches at a blend of
 * 0.5. Text styles combine both, taking their shape from data() and their colour from palette().
 * Properties that can change share the changed() signal, so any step of the fade makes QML read
 * them all again.
 */
#pragma once

#include "theme_data.h"

#include <QColor>
#include <QObject>
#include <QVariantAnimation>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Forward declarations are enough here, as create() only names these types as pointers; the source
// file includes the full headers.
class QQmlEngine;
class QJSEngine;

namespace vorda {

// The current theme as QML sees it. The app sets `dark` from its theme mode at
// start and on every change; nothing in the kit decides the mode itself.
// Text styles are maps with family, size, weight, lineHeight, letterSpacing and
// colour, which VText applies.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    // 0 light .. 1 dark; between the two while the theme cross-fades.
    Q_PROPERTY(qreal blend READ blend NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY changed)
    Q_PROPERTY(QColor neutral READ neutral NOTIFY changed)
    Q_PROPERTY(QColor onNeutral READ onNeutral NOTIFY changed)
    Q_PROPERTY(QColor neutralSoft READ neutralSoft NOTIFY changed)
    Q_PROPERTY(QColor onNeutralSoft READ onNeutralSoft NOTIFY changed)
    Q_PROPERTY(QColor amber READ amber NOTIFY changed)
    Q_PROPERTY(QColor onAmber READ onAmber NOTIFY changed)
    Q_PROPERTY(QColor amberSoft READ amberSoft NOTIFY changed)
    Q_PROPERTY(QColor onAmberSoft READ onAmberSoft NOTIFY changed)
    Q_PROPERTY(QColor red READ red NOTIFY changed)
    Q_PROPERTY(QColor onRed READ onRed NOTIFY changed)
    Q_PROPERTY(QColor redSoft READ redSoft NOTIFY changed)
    Q_PROPERTY(QColor onRedSoft READ onRedSoft NOTIFY changed)
    Q_PROPERTY(QColor pageBackground READ pageBackground NOTIFY changed)
    Q_PROPERTY(QColor ink READ ink NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor panelSurface READ panelSurface NOTIFY changed)
    Q_PROPERTY(QColor raisedSurface READ raisedSurface NOTIFY changed)
    Q_PROPERTY(QColor greySurface READ greySurface NOTIFY changed)
    Q_PROPERTY(QColor muted READ muted NOTIFY changed)
    Q_PROPERTY(QColor outline READ outline NOTIFY changed)
    Q_PROPERTY(QColor hairline READ hairline NOTIFY changed)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY changed)
    Q_PROPERTY(QColor onInverse READ onInverse NOTIFY changed)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY changed)
    Q_PROPERTY(QColor border READ border NOTIFY changed)
    Q_PROPERTY(QColor brandOrange READ brandOrange CONSTANT)
    Q_PROPERTY(QColor onBrandOrange READ onBrandOrange CONSTANT)
    Q_PROPERTY(QColor accentColour READ accentColour NOTIFY changed)
    Q_PROPERTY(QColor hoverTint READ hoverTint NOTIFY changed)
    Q_PROPERTY(QColor selectedTint READ selectedTint NOTIFY changed)
    Q_PROPERTY(QVariantMap tokens READ tokens NOTIFY changed)
    Q_PROPERTY(QVariantList styles READ styles NOTIFY changed)
    Q_PROPERTY(QVariantMap serif48 READ serif48 NOTIFY changed)
    Q_PROPERTY(QVariantMap serif40 READ serif40 NOTIFY changed)
    Q_PROPERTY(QVariantMap serif32 READ serif32 NOTIFY changed)
    Q_PROPERTY(QVariantMap serif28 READ serif28 NOTIFY changed)
    Q_PROPERTY(QVariantMap serif26 READ serif26 NOTIFY changed)
    Q_PROPERTY(QVariantMap serif24 READ serif24 NOTIFY changed)
    Q_PROPERTY(QVariantMap sans20 READ sans20 NOTIFY changed)
    Q_PROPERTY(QVariantMap sans14 READ sans14 NOTIFY changed)
    Q_PROPERTY(QVariantMap sans13Strong READ sans13Strong NOTIFY changed)
    Q_PROPERTY(QVariantMap sans13 READ sans13 NOTIFY changed)
    Q_PROPERTY(QVariantMap sans12Medium READ sans12Medium NOTIFY changed)
    Q_PROPERTY(QVariantMap sans12Strong READ sans12Strong NOTIFY changed)
    Q_PROPERTY(QVariantMap sans11Strong READ sans11Strong NOTIFY changed)
    Q_PROPERTY(QVariantMap buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(QVariantMap smallText READ smallText NOTIFY changed)
    Q_PROPERTY(QString sansFamily READ sansFamily CONSTANT)
    Q_PROPERTY(QString serifFamily READ serifFamily CONSTANT)
    Q_PROPERTY(QString monoFamily READ monoFamily CONSTANT)
    Q_PROPERTY(qreal radius READ radius CONSTANT)
    Q_PROPERTY(qreal controlHeight READ controlHeight CONSTANT)
    // The stock tooltip look, which the app's own bubble takes its colours from.
    Q_PROPERTY(QColor tipFill READ tipFill NOTIFY changed)
    Q_PROPERTY(QColor tipText READ tipText NOTIFY changed)
    Q_PROPERTY(QColor tipBorder READ tipBorder NOTIFY changed)

public:
    // No default argument: Qt 6.4 prefers a default constructor over create().
    explicit Theme(QObject *parent);

    // The instance QML gets; the app makes it before the first engine loads.
    static void setCurrent(Theme *theme);
    // Null until setCurrent() or create() has supplied an instance, and null again once that
    // instance is destroyed.
    static Theme *current();
    // The factory the QML engine calls for this singleton. With no current theme it makes one as a
    // child of the engine and records it as current; otherwise it returns the existing one and
    // leaves ownership with C++.
    static Theme *create(QQmlEngine *qml, QJSEngine *js);

    // The theme that is showing (the nearer one while cross-fading).
    [[nodiscard]] const ThemeData &data() const
    {
        // Exactly 0.5 counts as dark. On a fade from light, this stays the light theme for the
        // first half even though dark() is already true.
        return m_blend >= 0.5 ? darkTheme() : lightTheme();
    }
    // The palette as it shows now: the two themes mixed while cross-fading.
    [[nodiscard]] Palette palette() const;
    // The target of the last setDark(), not what is on screen: during a fade it is already the new
    // value while blend() is still on its way.
    [[nodiscard]] bool dark() const
    {
        return m_dark;
    }
    // Setting the value it already has does nothing, so a repeated call neither restarts a fade
    // nor emits changed().
    void setDark(bool dark);
    [[nodiscard]] qreal blend() const
    {
        return m_blend;
    }
    // Whether a change of darkness cross-fades (200 ms, none with reduced motion).
    // Off unless the app turns it on, so that tests see the new colours at once.
    void setCrossFade(bool on)
    {
        // Read only when setDark() changes the darkness, so switching it off does not stop a fade
        // that is already running.
        m_crossFade = on;
    }

    // This and the palette getters below fetch the whole palette for one colour, and during a fade
    // each read mixes it anew. C++ code that needs several colours can call palette() once and
    // read them from the result.
    [[nodiscard]] QColor accent() const
    {
        return palette().accent;
    }
    [[nodiscard]] QColor onAccent() const
    {
        return palette().onAccent;
    }
    [[nodiscard]] QColor neutral() const
    {
        return palette().neutral;
    }
    [[nodiscard]] QColor onNeutral() const
    {
        return palette().onNeutral;
    }
    [[nodiscard]] QColor neutralSoft() const
    {
        return palette().neutralSoft;
    }
    [[nodiscard]] QColor onNeutralSoft() const
    {
        return palette().onNeutralSoft;
    }
    [[nodiscard]] QColor amber() const
    {
        return palette().amber;
    }
    [[nodiscard]] QColor onAmber() const
    {
        return palette().onAmber;
    }
    [[nodiscard]] QColor amberSoft() const
    {
        return palette().amberSoft;
    }
    [[nodiscard]] QColor onAmberSoft() const
    {
        return palette().onAmberSoft;
    }
    [[nodiscard]] QColor red() const
    {
        return palette().red;
    }
    [[nodiscard]] QColor onRed() const
    {
        return palette().onRed;
    }
    [[nodiscard]] QColor redSoft() const
    {
        return palette().redSoft;
    }
    [[nodiscard]] QColor onRedSoft() const
    {
        return palette().onRedSoft;
    }
    [[nodiscard]] QColor pageBackground() const
    {
        return palette().pageBackground;
    }
    // Also the colour that inked() puts into the text styles, so text and this property stay equal
    // throughout a fade.
    [[nodiscard]] QColor ink() const
    {
        return palette().ink;
    }
    [[nodiscard]] QColor surface() const
    {
        return palette().surface;
    }
    [[nodiscard]] QColor panelSurface() const
    {
        return palette().panelSurface;
    }
    // tokens() has a key of this name too, but takes it from the theme's tokens and not from the
    // palette. The same holds for muted and ink.
    [[nodiscard]] QColor raisedSurface() const
    {
        return palette().raisedSurface;
    }
    [[nodiscard]] QColor greySurface() const
    {
        return palette().greySurface;
    }
    // Also the default colour of mono() when the caller passes an invalid one.
    [[nodiscard]] QColor muted() const
    {
        return palette().muted;
    }
    [[nodiscard]] QColor outline() const
    {
        return palette().outline;
    }
    [[nodiscard]] QColor hairline() const
    {
        return palette().hairline;
    }
    [[nodiscard]] QColor inverseSurface() const
    {
        return palette().inverseSurface;
    }
    [[nodiscard]] QColor onInverse() const
    {
        return palette().onInverse;
    }
    [[nodiscard]] QColor scrim() const
    {
        return palette().scrim;
    }
    [[nodiscard]] QColor border() const
    {
        return palette().border;
    }
    // A fixed constant outside both palettes, so it does not move with the blend and its property
    // needs no change signal.
    [[nodiscard]] QColor brandOrange() const
    {
        return kBrandOrange;
    }
    [[nodiscard]] QColor onBrandOrange() const
    {
        return kOnBrandOrange;
    }
    // Chosen by the brightness of data(), so it switches at half of a fade, unlike accent(), which
    // is mixed.
    [[nodiscard]] QColor accentColour() const;
    // Taken whole from the nearer theme: both tints change in one step at 0.5 while the palette
    // colours around them glide.
    [[nodiscard]] QColor hoverTint() const
    {
        return data().hoverTint;
    }
    [[nodiscard]] QColor selectedTint() const
    {
        return data().selectedTint;
    }
    // Mixed like the palette, with the plain light or dark tokens at the ends. The map's keys are
    // the names QML looks up, such as the "cautionBackground" and "badText" that the state badge
    // carries, so renaming a key here breaks those lookups.
    [[nodiscard]] QVariantMap tokens() const;
    // The whole type scale in order, built anew on each read, with every style carrying the
    // current ink.
    [[nodiscard]] QVariantList styles() const;
    // The named styles are fixed positions in the theme's style array, so reordering that array
    // changes what each name returns. The number passed is one less than the place style() takes:
    // serif48 equals style(1).
    [[nodiscard]] QVariantMap serif48() const
    {
        return styleAt(0);
    }
    [[nodiscard]] QVariantMap serif40() const
    {
        return styleAt(1);
    }
    [[nodiscard]] QVariantMap serif32() const
    {
        return styleAt(2);
    }
    [[nodiscard]] QVariantMap serif28() const
    {
        return styleAt(3);
    }
    [[nodiscard]] QVariantMap serif26() const
    {
        return styleAt(4);
    }
    [[nodiscard]] QVariantMap serif24() const
    {
        return styleAt(5);
    }
    [[nodiscard]] QVariantMap sans20() const
    {
        return styleAt(6);
    }
    [[nodiscard]] QVariantMap sans14() const
    {
        return styleAt(7);
    }
    [[nodiscard]] QVariantMap sans13Strong() const
    {
        return styleAt(8);
    }
    // Index 9 is skipped and has no named getter here; QML reaches it as style(10).
    [[nodiscard]] QVariantMap sans13() const
    {
        return styleAt(10);
    }
    [[nodiscard]] QVariantMap sans12Medium() const
    {
        return styleAt(11);
    }
    // Index 12 is skipped in the same way and is reached as style(13).
    [[nodiscard]] QVariantMap sans12Strong() const
    {
        return styleAt(13);
    }
    [[nodiscard]] QVariantMap sans11Strong() const
    {
        return styleAt(14);
    }
    // Kept in its own field of the theme data and not in the scale, so neither style() nor
    // styles() returns it; the same goes for smallText.
    [[nodiscard]] QVariantMap buttonText() const
    {
        return inked(data().buttonText);
    }
    [[nodiscard]] QVariantMap smallText() const
    {
        return inked(data().smallText);
    }
    [[nodiscard]] QString sansFamily() const
    {
        return kSansFamily;
    }
    [[nodiscard]] QString serifFamily() const
    {
        return kSerifFamily;
    }
    [[nodiscard]] QString monoFamily() const
    {
        return kMonoFamily;
    }
    [[nodiscard]] qreal radius() const
    {
        return data().radius;
    }
    [[nodiscard]] qreal controlHeight() const
    {
        return data().controlHeight;
    }
    // The three tip colours switch roles together at 0.5: fill and text go from the inverse pair
    // to the grey surface with ink, and the border from transparent to the hairline.
    [[nodiscard]] QColor tipFill() const;
    [[nodiscard]] QColor tipText() const;
    [[nodiscard]] QColor tipBorder() const;

    // Place 1 to 15 of the type scale; an empty map outside it.
    Q_INVOKABLE QVariantMap style(int place) const;
    // The mono style; an invalid colour or a size of 0 or less takes the default.
    Q_INVOKABLE QVariantMap mono(const QColor &colour = QColor(), qreal size = 0) const;
    // The state overlay of a button with this foreground (transparent for none).
    Q_INVOKABLE QColor buttonOverlay(const QColor &foreground, bool pressed, bool hovered, bool focused) const;

    // Static because it needs nothing from the theme: it copies the style's fields as they are, so
    // the caller must have set the right colour first. The keys are what QML reads.
    static QVariantMap styleMap(const TextStyle &style);

signals:
    // Emitted once when the darkness changes and again on each fade step that moves the blend, so
    // work tied to it can run many times per change.
    void changed();

private:
    // The index must lie within the array, 0 to 14. The named getters pass fixed numbers and
    // style() checks its argument before calling.
    [[nodiscard]] QVariantMap styleAt(int index) const
    {
        return inked(data().styles[size_t(index)]);
    }
    // The style is taken by value on purpose: the colour is overwritten in the copy, and the
    // shared theme data stays as it was.
    [[nodiscard]] QVariantMap inked(TextStyle style) const
    {
        // Uses the mixed palette, so during a fade the text colour glides while family, size and
        // weight switch at half.
        style.colour = palette().ink;
        return styleMap(style);
    }
    // Called by the fade on its ticks; it leaves m_dark alone and stays silent when the value has
    // not moved.
    void setBlend(qreal blend);

    bool m_dark = false;
    bool m_crossFade = false;
    // Once settled it is exactly 0 or 1 and agrees with m_dark; the two differ only while a fade
    // runs.
    qreal m_blend = 0;
    // Made on the first cross-fade and reused after that, with this object as its parent and so
    // its owner. It stays null while changes are immediate, which is why setDark() tests it before
    // stopping it.
    QVariantAnimation *m_fade = nullptr;
};

} // namespace vorda
