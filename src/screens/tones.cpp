/*
 * Maps each tone to the text that names it, spelled exactly like its enumerator.
 */
#include "tones.h"

namespace vorda {

QString toneName(Tone tone)
{
    switch (tone) {
    case Tone::good:
        return QStringLiteral("good");
    case Tone::bad:
        return QStringLiteral("bad");
    case Tone::pending:
        return QStringLiteral("pending");
    case Tone::muted:
        return QStringLiteral("muted");
    case Tone::ink:
        return QStringLiteral("ink");
    case Tone::accent:
        return QStringLiteral("accent");
    case Tone::accentColour:
        return QStringLiteral("accentColour");
    case Tone::brandOrange:
        return QStringLiteral("brandOrange");
    }
    // Reached only by a value outside the listed tones. Without a default label, compilers can
    // warn about an unhandled enumerator.
    return QStringLiteral("ink");
}

} // namespace vorda
