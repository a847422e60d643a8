#pragma once

#include "record_field.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>
#include <variant>

namespace vorda {

namespace detail {

inline QVariant fieldVariant(const QString &v)
{
    return v;
}
inline QVariant fieldVariant(qint64 v)
{
    return QVariant::fromValue<qlonglong>(v);
}
inline QVariant fieldVariant(double v)
{
    return v;
}
inline QVariant fieldVariant(bool v)
{
    return v;
}
inline QVariant fieldVariant(const DateTime &v)
{
    return v.toQDateTime();
}
inline QVariant fieldVariant(const QStringList &v)
{
    return v;
}
template<class V> QVariant fieldVariant(const std::optional<V> &v)
{
    return v ? fieldVariant(*v) : QVariant();
}

inline void readFieldVariant(const QVariant &v, QString &out)
{
    out = v.toString();
}
inline void readFieldVariant(const QVariant &v, qint64 &out)
{
    out = v.toLongLong();
}
inline void readFieldVariant(const QVariant &v, double &out)
{
    out = v.toDouble();
}
inline void readFieldVariant(const QVariant &v, bool &out)
{
    out = v.toBool();
}
inline void readFieldVariant(const QVariant &v, DateTime &out)
{
    out = DateTime::fromQDateTime(v.toDateTime());
}
inline void readFieldVariant(const QVariant &v, QStringList &out)
{
    out = v.toStringList();
}
template<class V> void readFieldVariant(const QVariant &v, std::optional<V> &out)
{
    if (!v.isValid() || v.isNull()) {
        out.reset();
        return;
    }
    V value {};
    readFieldVariant(v, value);
    out = std::move(value);
}

} // namespace detail

// A record as views read it: every field under its record name ("productName"), a field
// without a value as an invalid variant (undefined in QML), date-times as QDateTime.
template<class R> QVariantMap recordToVariantMap(const R &record)
{
    QVariantMap map;
    for (const Field<R> &f : RecordTraits<R>::fields) {
        std::visit(
            [&](auto member) {
                map.insert(QString::fromLatin1(f.name), detail::fieldVariant(record.*member));
            },
            f.member);
    }
    return map;
}

// The record back from such a map (as QML hands it back): a missing or null field has no
// value, date-times keep milliseconds; the local key stays unset.
template<class R> R recordFromVariantMap(const QVariantMap &map)
{
    R record {};
    for (const Field<R> &f : RecordTraits<R>::fields) {
        std::visit(
            [&](auto member) {
                detail::readFieldVariant(map.value(QString::fromLatin1(f.name)), record.*member);
            },
            f.member);
    }
    return record;
}

template<class R> QVariantList recordsToVariantList(const std::vector<R> &records)
{
    QVariantList list;
    list.reserve(qsizetype(records.size()));
    for (const R &record : records)
        list.append(recordToVariantMap(record));
    return list;
}

} // namespace vorda
