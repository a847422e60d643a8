#pragma once

#include "records/record_adapter.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vorda::test {

// A column's field name: lower camel case.
inline QString camel(const QString &column)
{
    const QStringList parts = column.split(QLatin1Char('_'));
    QString out = parts.first();
    for (qsizetype i = 1; i < parts.size(); ++i)
        out += parts[i].left(1).toUpper() + parts[i].mid(1);
    return out;
}

// A server value for every field, different per field, of its kind.
inline QJsonValue sampleValue(const FieldInfo &f, int i)
{
    switch (f.kind) {
    case FieldKind::text:
        return f.localColumn + QStringLiteral(" \"%1\" é").arg(i);
    case FieldKind::wholeNumber:
        return qint64(1000 + i);
    case FieldKind::real:
        return i + 0.25;
    case FieldKind::truthValue:
        return i % 2 == 0;
    case FieldKind::dateTime:
        // With an offset (a UTC instant with microseconds) and as a day (local midnight).
        return i % 2 == 0 ? QStringLiteral("2024-05-01T08:30:00.123456+02:00") : QStringLiteral("2024-05-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    case FieldKind::textList:
        return QJsonArray { QStringLiteral("a"), QStringLiteral("b %1").arg(i) };
    }
    return QJsonValue();
}

inline QJsonObject fullServerRow(const RecordAdapter &a)
{
    QJsonObject row;
    for (int i = 0; i < int(a.fields().size()); ++i)
        row.insert(a.fields()[std::size_t(i)].serverColumn, sampleValue(a.fields()[std::size_t(i)], i));
    row.insert(QStringLiteral("column_nobody_reads"), 1);
    return row;
}

inline QJsonObject requiredServerRow(const RecordAdapter &a)
{
    QJsonObject row;
    for (int i = 0; i < int(a.fields().size()); ++i) {
        if (a.fields()[std::size_t(i)].required)
            row.insert(a.fields()[std::size_t(i)].serverColumn, sampleValue(a.fields()[std::size_t(i)], i));
    }
    return row;
}

} // namespace vorda::test
