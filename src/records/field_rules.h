#pragma once

#include "date_time.h"
#include "field_kind.h"
#include "json_cell.h"
#include "sql_value.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vorda {

// Where a value is read, for failure texts.
struct FieldWhere {
    const QString &record;
    const QString &column;
};

// The conversion rules of one value type, written once for every record. fromCell reads
// a server value, fromLocal a local value (nullptr when the row lacks the column); both
// give nothing for an optional field without a value and throw TypeFailure or
// FormatFailure otherwise. Numbers are judged by value: a real field takes any number,
// a whole-number field any integral number within 64 bits.
template<class V> struct FieldRules;

template<> struct FieldRules<QString> {
    static constexpr FieldKind kind = FieldKind::text;
    static std::optional<QString> fromCell(const JsonCell &cell, bool required, const FieldWhere &where);
    static std::optional<QString> fromLocal(const SqlValue *value, bool required, const FieldWhere &where);
    static SqlValue toLocal(const QString &v)
    {
        return SqlValue::text(v);
    }
};

template<> struct FieldRules<qint64> {
    static constexpr FieldKind kind = FieldKind::wholeNumber;
    static std::optional<qint64> fromCell(const JsonCell &cell, bool required, const FieldWhere &where);
    static std::optional<qint64> fromLocal(const SqlValue *value, bool required, const FieldWhere &where);
    static SqlValue toLocal(qint64 v)
    {
        return SqlValue::integer(v);
    }
};

template<> struct FieldRules<double> {
    static constexpr FieldKind kind = FieldKind::real;
    static std::optional<double> fromCell(const JsonCell &cell, bool required, const FieldWhere &where);
    static std::optional<double> fromLocal(const SqlValue *value, bool required, const FieldWhere &where);
    static SqlValue toLocal(double v)
    {
        return SqlValue::real(v);
    }
};

// Locally a truth value is never a failure: only a stored 1 is true; a required one
// that is null reads as false.
template<> struct FieldRules<bool> {
    static constexpr FieldKind kind = FieldKind::truthValue;
    static std::optional<bool> fromCell(const JsonCell &cell, bool required, const FieldWhere &where);
    static std::optional<bool> fromLocal(const SqlValue *value, bool required, const FieldWhere &where);
    static SqlValue toLocal(bool v)
    {
        return SqlValue::integer(v ? 1 : 0);
    }
};

// A required date-time takes the strict parse (bad text is a FormatFailure), an optional
// one the lenient parse (bad text gives nothing); a value that is not text fails either way.
template<> struct FieldRules<DateTime> {
    static constexpr FieldKind kind = FieldKind::dateTime;
    static std::optional<DateTime> fromCell(const JsonCell &cell, bool required, const FieldWhere &where);
    static std::optional<DateTime> fromLocal(const SqlValue *value, bool required, const FieldWhere &where);
    static SqlValue toLocal(const DateTime &v)
    {
        return SqlValue::text(v.toIsoText());
    }
};

// Lists are always optional; locally they are compact JSON text (["a","b"], []).
template<> struct FieldRules<QStringList> {
    static constexpr FieldKind kind = FieldKind::textList;
    static std::optional<QStringList> fromCell(const JsonCell &cell, bool required, const FieldWhere &where);
    static std::optional<QStringList> fromLocal(const SqlValue *value, bool required, const FieldWhere &where);
    static SqlValue toLocal(const QStringList &v);
};

// The row's _local_id: a whole number, never null.
qint64 localIdFromLocal(const SqlValue *value, const QString &record);

} // namespace vorda
