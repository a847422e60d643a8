#pragma once

#include <QString>

namespace vorda {

// The six kinds of a record field.
enum class FieldKind { text, wholeNumber, real, truthValue, dateTime, textList };

// "text", "whole number", "real number", "truth value", "date-time", "list of texts".
[[nodiscard]] const char *fieldKindName(FieldKind kind);

// The declared type of the local column that holds a field of that kind.
[[nodiscard]] QString localColumnType(FieldKind kind);

} // namespace vorda
