#pragma once

// The two checks that the per-record tests run over their tables: one server column
// patched over a generated full row, and the smallest row a record takes.

#include "record_samples.h"
#include "records/all_records.h"
#include "test_printing.h"

#include <QJsonDocument>
#include <QTest>

namespace vorda::test::cases {

inline const QString absent = QStringLiteral("<absent>");

inline const RecordAdapter &adapterOf(const QString &table)
{
    static const auto adapters = makeAllRecordAdapters();
    for (const auto &a : adapters) {
        if (a->tableName() == table)
            return *a;
    }
    qFatal("no record %s", qPrintable(table));
}

inline QJsonValue jsonValue(const QString &literal)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QStringLiteral("{\"v\": %1}").arg(literal).toUtf8());
    Q_ASSERT(doc.isObject());
    return doc.object().value(QStringLiteral("v"));
}

inline LocalRow withKey(qint64 key, const LocalRow &row)
{
    LocalRow out { { QStringLiteral("_local_id"), SqlValue::integer(key) } };
    for (const auto &[c, v] : row)
        out.append(c, v);
    return out;
}

// Columns of a serverRow table; rows come from ok() and fails().
inline void addServerRowColumns()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("failure"); // "type", "format" or empty
    QTest::addColumn<SqlValue>("stored");
}

inline void ok(const char *record, const char *column, const QString &json, SqlValue stored)
{
    QTest::addRow("%s.%s %s", record, column, qPrintable(json)) << QString::fromLatin1(record) << QString::fromLatin1(column) << json << QString() << stored;
}

inline void fails(const char *record, const char *column, const QString &json, const char *failure)
{
    QTest::addRow("%s.%s %s fails", record, column, qPrintable(json))
        << QString::fromLatin1(record) << QString::fromLatin1(column) << json << QString::fromLatin1(failure) << SqlValue();
}

inline SqlValue text(const char *s)
{
    return SqlValue::text(QString::fromUtf8(s));
}

// One row of a serverRow table: the column converts to `stored`, or fails as `failure`.
inline void checkServerRow()
{
    QFETCH(QString, record);
    QFETCH(QString, column);
    QFETCH(QString, json);
    QFETCH(QString, failure);
    QFETCH(SqlValue, stored);

    const RecordAdapter &adapter = adapterOf(record);
    QVERIFY2(adapter.localColumnOf(vorda::test::camel(column)), qPrintable(column));
    QJsonObject row = vorda::test::fullServerRow(adapter);
    if (json == absent)
        row.remove(column);
    else
        row.insert(column, jsonValue(json));

    try {
        const LocalRow local = adapter.localRowFromServerJson(row);
        QVERIFY2(failure.isEmpty(), "converted");
        QCOMPARE(local.value(column), stored);
        // And it reads back from the local row.
        adapter.checkLocalRow(withKey(1, local));
    } catch (const TypeFailure &e) {
        QCOMPARE(QStringLiteral("type"), failure);
        QCOMPARE(e.column(), column);
    } catch (const FormatFailure &e) {
        QCOMPARE(QStringLiteral("format"), failure);
        QCOMPARE(e.column(), column);
    }
}

inline void addMinimalRowColumns()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("columns");
}

// One row of a minimalRows table: the record takes these columns and nothing else,
// and fails without any one of them.
inline void checkMinimalRow()
{
    QFETCH(QString, record);
    QFETCH(QStringList, columns);

    const RecordAdapter &adapter = adapterOf(record);
    const QJsonObject full = vorda::test::fullServerRow(adapter);
    QJsonObject row;
    for (const QString &c : columns)
        row.insert(c, full.value(c));
    const LocalRow local = adapter.localRowFromServerJson(row);
    for (const auto &[c, v] : local)
        QCOMPARE(v.isNull(), !columns.contains(c));

    for (const QString &c : columns) {
        QJsonObject less = row;
        less.remove(c);
        QVERIFY_THROWS_EXCEPTION(TypeFailure, (void)adapter.localRowFromServerJson(less));
    }
}

} // namespace vorda::test::cases
