#pragma once

#include "field_kind.h"

#include <QString>
#include <stdexcept>

namespace vorda {

// A row that does not convert. The text names the record, the column and the kind
// expected, never the value: values may be personal data and end up in logs.
class RecordFailure : public std::runtime_error
{
public:
    [[nodiscard]] const QString &record() const
    {
        return m_record;
    }
    [[nodiscard]] const QString &column() const
    {
        return m_column;
    }
    [[nodiscard]] FieldKind kind() const
    {
        return m_kind;
    }
    [[nodiscard]] QString sentence() const
    {
        return QString::fromUtf8(what());
    }

protected:
    RecordFailure(const QString &record, const QString &column, FieldKind kind, const QString &sentence);

private:
    QString m_record;
    QString m_column;
    FieldKind m_kind;
};

// A required value missing or null, or a value of another kind.
class TypeFailure : public RecordFailure
{
public:
    // found: what stood there instead, as a kind ("missing", "null", "text", ...).
    TypeFailure(const QString &record, const QString &column, FieldKind kind, const QString &found);
    [[nodiscard]] const QString &found() const
    {
        return m_found;
    }

private:
    QString m_found;
};

// A text that should hold a date-time or a list and does not.
class FormatFailure : public RecordFailure
{
public:
    FormatFailure(const QString &record, const QString &column, FieldKind kind);
};

} // namespace vorda
