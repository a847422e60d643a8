/*
 * Maps a FieldKind to two fixed texts, one that names the kind and one that declares its local
 * column.
 */
#include "field_kind.h"

namespace vorda {

const char *fieldKindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::text:
        return "text";
    case FieldKind::wholeNumber:
        return "whole number";
    case FieldKind::real:
        return "real number";
    case FieldKind::truthValue:
        return "truth value";
    case FieldKind::dateTime:
        return "date-time";
    case FieldKind::textList:
        return "list of texts";
    }
    // Reached just for a value outside the enumerators; with no default label, compilers can warn
    // when a new kind lacks a case.
    return "unknown";
}

QString localColumnType(FieldKind kind)
{
    switch (kind) {
    // A list shares the text column type because FieldRules stores it as JSON text.
    case FieldKind::text:
    case FieldKind::textList:
        return QStringLiteral("varchar");
    case FieldKind::wholeNumber:
        return QStringLiteral("integer");
    case FieldKind::real:
        return QStringLiteral("Double");
    case FieldKind::truthValue:
        return QStringLiteral("boolean");
    case FieldKind::dateTime:
        return QStringLiteral("datetime");
    }
    return QStringLiteral("varchar");
}

} // namespace vorda
