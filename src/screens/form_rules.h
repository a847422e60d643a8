#pragma once

#include <QString>

namespace vorda {

// "^[^@\s]+@[^@\s]+\.[^@\s]+$" over the whole text, white space in the Unicode sense.
[[nodiscard]] bool isEmailAddress(const QString &trimmedEmail);

// The address the forms offer as an example: "name@" and the build's example domain.
[[nodiscard]] QString exampleAddress();

} // namespace vorda
