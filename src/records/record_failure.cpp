/*
 * Composes the text of a conversion failure as "record.column: problem" and hands it to the base
 * class. std::runtime_error keeps it as UTF-8, which sentence() decodes again, while the names and
 * the kind stay available as separate values.
 */
#include "record_failure.h"

namespace vorda {

RecordFailure::RecordFailure(const QString &record, const QString &column, FieldKind kind, const QString &sentence)
    : std::runtime_error(sentence.toStdString())
    , m_record(record)
    , m_column(column)
    , m_kind(kind)
{
}

namespace {

QString typeSentence(const QString &record, const QString &column, FieldKind kind, const QString &found)
{
    const QString where = record + QLatin1Char('.') + column + QStringLiteral(": ");
    const QString kindName = QString::fromLatin1(fieldKindName(kind));
    // An absent value reads differently from one of the wrong kind: "missing" for Magazine.number
    // begins "Magazine.number: required", whereas "bool" would begin "Magazine.number: expected".
    // The comparison is exact, so "Null" would take the second form.
    if (found == QLatin1String("missing") || found == QLatin1String("null"))
        return where + QStringLiteral("required ") + kindName + QStringLiteral(" is ") + found;
    return where + QStringLiteral("expected ") + kindName + QStringLiteral(", got ") + found;
}

} // namespace

TypeFailure::TypeFailure(const QString &record, const QString &column, FieldKind kind, const QString &found)
    : RecordFailure(record, column, kind, typeSentence(record, column, kind, found))
    , m_found(found)
{
}

FormatFailure::FormatFailure(const QString &record, const QString &column, FieldKind kind)
    : RecordFailure(
        record, column, kind, record + QLatin1Char('.') + column + QStringLiteral(": text is not a valid ") + QString::fromLatin1(fieldKindName(kind)))
{
}

} // namespace vorda
