#pragma once

#include <QString>

namespace vorda {

// The colour a text or mark of a page takes, by its name in the theme: a status token
// (good, bad, pending, muted, ink) or a colour of the theme itself (accent, accentColour,
// brandOrange). The pages publish the name; Tones resolves it in QML.
enum class Tone { good, bad, pending, muted, ink, accent, accentColour, brandOrange };
[[nodiscard]] QString toneName(Tone tone);

} // namespace vorda
