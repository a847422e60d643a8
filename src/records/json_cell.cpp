/*
 * Sorts parsed JSON values into the few kinds that the field rules tell apart, and names those
 * kinds for failure texts. fromJson picks the kind and passes doubles to real, which decides
 * whether an exact integer exists; description later uses that same distinction.
 */
#include "json_cell.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QVariant>
#include <cmath>

namespace vorda {

JsonCell JsonCell::real(double v)
{
    // 2^63 is exact as a double; the range is [-2^63, 2^63).
    constexpr double limit = 9223372036854775808.0;
    // The checks must come before the cast, since converting an out-of-range double to qint64 is
    // undefined. 3.0 gets exact 3, 2.5 gets none, and 2^63 itself is excluded because the largest
    // qint64 is one less.
    if (std::isfinite(v) && std::trunc(v) == v && v >= -limit && v < limit)
        return JsonCell(Number { v, qint64(v) });
    return JsonCell(Number { v, std::nullopt });
}

JsonCell JsonCell::fromJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
        return JsonCell();
    case QJsonValue::Null:
        return null();
    case QJsonValue::Bool:
        return boolean(value.toBool());
    case QJsonValue::Double: {
        // Qt keeps integers that fit in 64 bits exactly; others arrive as doubles.
        const QVariant v = value.toVariant();
        if (v.typeId() == QMetaType::LongLong)
            return integer(v.toLongLong());
        return real(value.toDouble());
    }
    case QJsonValue::String:
        return string(value.toString());
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        QStringList list;
        list.reserve(array.size());
        for (const QJsonValue &element : array) {
            // One non-string element decides the kind of the whole array, and the texts gathered
            // so far are dropped.
            if (!element.isString())
                return mixedArray();
            list.append(element.toString());
        }
        return stringList(std::move(list));
    }
    case QJsonValue::Object:
        return object();
    }
    // Reached only if type() returns a value outside the cases above.
    return object();
}

QString JsonCell::description() const
{
    switch (type()) {
    case Type::absent:
        return QStringLiteral("missing");
    case Type::null:
        return QStringLiteral("null");
    case Type::boolean:
        return QStringLiteral("truth value");
    case Type::number: {
        const Number &n = asNumber();
        if (n.exact)
            return QStringLiteral("whole number");
        // Whole but without an exact integer, such as 1e19, which exceeds the qint64 range.
        if (std::isfinite(n.value) && std::trunc(n.value) == n.value)
            return QStringLiteral("number beyond 64 bits");
        return QStringLiteral("number with a fraction");
    }
    case Type::string:
        return QStringLiteral("text");
    case Type::stringList:
        return QStringLiteral("list");
    case Type::other:
        return QString::fromLatin1(std::get<Other>(m_value).what);
    }
    return QStringLiteral("unknown");
}

} // namespace vorda
