/*
 * Turns server cells and local column values into typed optionals, and refuses what does not fit.
 * Each reader first settles the empty case, then checks the type the value arrived in, then
 * converts it; the local truth-value reader alone skips the shared empty check. Failures go
 * through failCell and failLocal, or a FormatFailure when the type is right but the text cannot be
 * read. No state is kept between calls, so readers can run in any order.
 */
#include "field_rules.h"

#include "ordered_json.h"
#include "record_failure.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace vorda {

namespace {

// Keeps a column the row lacks ("missing") apart from a stored null ("null"), so the failure text
// shows which of the two it was.
QString localDescription(const SqlValue *value)
{
    if (!value)
        return QStringLiteral("missing");
    switch (value->storageClass()) {
    case SqlValue::StorageClass::null:
        return QStringLiteral("null");
    case SqlValue::StorageClass::integer:
        return QStringLiteral("whole number");
    case SqlValue::StorageClass::real:
        return QStringLiteral("real number");
    case SqlValue::StorageClass::text:
        return QStringLiteral("text");
    case SqlValue::StorageClass::blob:
        return QStringLiteral("blob");
    }
    return QStringLiteral("unknown");
}

// The noreturn mark lets a reader go on after a failed check without a return, and lets some
// readers end on such a call.
[[noreturn]] void failCell(const JsonCell &cell, FieldKind kind, const FieldWhere &where)
{
    throw TypeFailure(where.record, where.column, kind, cell.description());
}

[[noreturn]] void failLocal(const SqlValue *value, FieldKind kind, const FieldWhere &where)
{
    throw TypeFailure(where.record, where.column, kind, localDescription(value));
}

// True when the cell holds no value; throws for a required field.
bool cellEmpty(const JsonCell &cell, bool required, FieldKind kind, const FieldWhere &where)
{
    if (!cell.isAbsentOrNull())
        return false;
    if (required)
        failCell(cell, kind, where);
    return true;
}

// A null pointer and a stored null count alike as empty. Callers rely on this running first: once
// it returns false, value can be dereferenced.
bool localEmpty(const SqlValue *value, bool required, FieldKind kind, const FieldWhere &where)
{
    if (value && !value->isNull())
        return false;
    if (required)
        failLocal(value, kind, where);
    return true;
}

// One parse serves both modes, and required decides what bad text means. "2024-13-01" has month
// 13, so a required field throws FormatFailure while an optional one reads as having no value.
std::optional<DateTime> readDateText(const QString &text, bool required, const FieldWhere &where)
{
    if (auto v = DateTime::parse(text))
        return v;
    if (required)
        throw FormatFailure(where.record, where.column, FieldKind::dateTime);
    return std::nullopt;
}

} // namespace

std::optional<QString> FieldRules<QString>::fromCell(const JsonCell &cell, bool required, const FieldWhere &where)
{
    if (cellEmpty(cell, required, kind, where))
        return std::nullopt;
    if (cell.type() != JsonCell::Type::string)
        failCell(cell, kind, where);
    return cell.asString();
}

std::optional<QString> FieldRules<QString>::fromLocal(const SqlValue *value, bool required, const FieldWhere &where)
{
    if (localEmpty(value, required, kind, where))
        return std::nullopt;
    if (value->storageClass() != SqlValue::StorageClass::text)
        failLocal(value, kind, where);
    return value->asText();
}

std::optional<qint64> FieldRules<qint64>::fromCell(const JsonCell &cell, bool required, const FieldWhere &where)
{
    if (cellEmpty(cell, required, kind, where))
        return std::nullopt;
    // exact is tested before it is dereferenced below; a number without an exact whole value, such
    // as 12.5, is a type failure and is not rounded.
    if (cell.type() != JsonCell::Type::number || !cell.asNumber().exact)
        failCell(cell, kind, where);
    return *cell.asNumber().exact;
}

std::optional<qint64> FieldRules<qint64>::fromLocal(const SqlValue *value, bool required, const FieldWhere &where)
{
    if (localEmpty(value, required, kind, where))
        return std::nullopt;
    if (value->storageClass() == SqlValue::StorageClass::integer)
        return value->asInteger();
    if (value->storageClass() == SqlValue::StorageClass::real) {
        // Passing the stored real through JsonCell applies the same whole-number test as fromCell,
        // so both sources agree: 12.0 reads as 12, and 12.5 falls through to failLocal.
        const JsonCell n = JsonCell::real(value->asReal());
        if (n.asNumber().exact)
            return *n.asNumber().exact;
    }
    // Text and blobs end here too; a stored text "12" is not converted to a number.
    failLocal(value, kind, where);
}

std::optional<double> FieldRules<double>::fromCell(const JsonCell &cell, bool required, const FieldWhere &where)
{
    if (cellEmpty(cell, required, kind, where))
        return std::nullopt;
    if (cell.type() != JsonCell::Type::number)
        failCell(cell, kind, where);
    // Takes value and not exact, so 3 and 3.5 are both accepted.
    return cell.asNumber().value;
}

std::optional<double> FieldRules<double>::fromLocal(const SqlValue *value, bool required, const FieldWhere &where)
{
    if (localEmpty(value, required, kind, where))
        return std::nullopt;
    if (value->storageClass() == SqlValue::StorageClass::real)
        return value->asReal();
    // A whole number is widened to double. Beyond 2^53 neighbouring integers can merge:
    // 9007199254740993 becomes 9007199254740992.
    if (value->storageClass() == SqlValue::StorageClass::integer)
        return double(value->asInteger());
    failLocal(value, kind, where);
}

std::optional<bool> FieldRules<bool>::fromCell(const JsonCell &cell, bool required, const FieldWhere &where)
{
    if (cellEmpty(cell, required, kind, where))
        return std::nullopt;
    // Stricter than the local reader: a server number 1 is a failure here, while a stored 1 reads
    // as true.
    if (cell.type() != JsonCell::Type::boolean)
        failCell(cell, kind, where);
    return cell.asBool();
}

std::optional<bool> FieldRules<bool>::fromLocal(const SqlValue *value, bool required, const FieldWhere &)
{
    // Does not use localEmpty, because that throws for a required field; here a missing or null
    // value becomes false instead. As nothing in this reader throws a failure, the FieldWhere
    // parameter stays unnamed.
    if (!value || value->isNull())
        return required ? std::optional<bool>(false) : std::nullopt;
    // Compares with 1 and does not test for non-zero: 1 and 1.0 give true, 2 gives false. Text and
    // blobs give false even for an optional field, not an empty result.
    switch (value->storageClass()) {
    case SqlValue::StorageClass::integer:
        return value->asInteger() == 1;
    case SqlValue::StorageClass::real:
        return value->asReal() == 1.0;
    default:
        return false;
    }
}

std::optional<DateTime> FieldRules<DateTime>::fromCell(const JsonCell &cell, bool required, const FieldWhere &where)
{
    if (cellEmpty(cell, required, kind, where))
        return std::nullopt;
    // The type check comes before the lenient path, so a number in an optional date-time field
    // still throws; leniency covers just text that does not parse.
    if (cell.type() != JsonCell::Type::string)
        failCell(cell, kind, where);
    return readDateText(cell.asString(), required, where);
}

std::optional<DateTime> FieldRules<DateTime>::fromLocal(const SqlValue *value, bool required, const FieldWhere &where)
{
    if (localEmpty(value, required, kind, where))
        return std::nullopt;
    if (value->storageClass() != SqlValue::StorageClass::text)
        failLocal(value, kind, where);
    return readDateText(value->asText(), required, where);
}

std::optional<QStringList> FieldRules<QStringList>::fromCell(const JsonCell &cell, bool required, const FieldWhere &where)
{
    if (cellEmpty(cell, required, kind, where))
        return std::nullopt;
    if (cell.type() != JsonCell::Type::stringList)
        failCell(cell, kind, where);
    return cell.asStringList();
}

std::optional<QStringList> FieldRules<QStringList>::fromLocal(const SqlValue *value, bool required, const FieldWhere &where)
{
    if (localEmpty(value, required, kind, where))
        return std::nullopt;
    if (value->storageClass() != SqlValue::StorageClass::text)
        failLocal(value, kind, where);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(value->asText().toUtf8(), &error);
    // Unlike an optional date-time, bad text here throws even when the field is optional. Valid
    // JSON of another shape, such as {"a":1}, fails as well, while [] gives an empty list, which
    // differs from no value.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        throw FormatFailure(where.record, where.column, kind);
    const QJsonArray array = doc.array();
    QStringList list;
    list.reserve(array.size());
    for (const QJsonValue &element : array) {
        // QJsonValue::toString gives an empty string for a non-string, so without this check
        // ["a",1] would read as "a" and an empty text. One bad element rejects the whole list.
        if (!element.isString())
            throw FormatFailure(where.record, where.column, kind);
        list.append(element.toString());
    }
    return list;
}

// Writes the array form that fromLocal reads back; an empty list is stored as [] and so stays
// distinct from null.
SqlValue FieldRules<QStringList>::toLocal(const QStringList &v)
{
    return SqlValue::text(OrderedJson::strings(v).toJson());
}

qint64 localIdFromLocal(const SqlValue *value, const QString &record)
{
    // Stricter than the whole-number reader: a stored real 5.0 is refused, not converted. The
    // pointer test must come first, and a stored null fails the class test, so each of these cases
    // throws with its own description.
    if (!value || value->storageClass() != SqlValue::StorageClass::integer)
        throw TypeFailure(record, QStringLiteral("_local_id"), FieldKind::wholeNumber, localDescription(value));
    return value->asInteger();
}

} // namespace vorda
