#include "platform/vorda_log.h"
#include "records/imports/import_records.h"
#include "records/stock/stock_records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <map>
#include <memory>

using namespace vorda;

namespace {

using ImportAndStockRecords = JoinRecordLists<ImportRecords, StockRecords>::type;

// One adapter per record type of the two folders, by table name.
const std::map<QString, std::unique_ptr<RecordAdapter>> &adapters()
{
    static const auto all = [] {
        std::map<QString, std::unique_ptr<RecordAdapter>> out;
        ImportAndStockRecords::forEach([&out]<class R>() {
            auto adapter = std::make_unique<ModelAdapter<R>>();
            const QString table = adapter->tableName();
            out.emplace(table, std::move(adapter));
        });
        return out;
    }();
    return all;
}

// A server row with a sound value in every column of the record.
QJsonObject fullServerRow(const RecordAdapter &adapter)
{
    QJsonObject row;
    for (const FieldInfo &f : adapter.fields()) {
        switch (f.kind) {
        case FieldKind::text:
            row.insert(f.serverColumn, QStringLiteral("t-") + f.serverColumn);
            break;
        case FieldKind::wholeNumber:
            row.insert(f.serverColumn, 7);
            break;
        case FieldKind::real:
            row.insert(f.serverColumn, 1.5);
            break;
        case FieldKind::truthValue:
            row.insert(f.serverColumn, true);
            break;
        case FieldKind::dateTime:
            row.insert(f.serverColumn, QStringLiteral("2024-05-01T08:30:00.123456+02:00"));
            break;
        case FieldKind::textList:
            row.insert(f.serverColumn, QJsonArray { QStringLiteral("a"), QStringLiteral("b") });
            break;
        }
    }
    return row;
}

// "type" or "format" with the column it named, or the value written for the column.
struct Outcome {
    QString failure;
    SqlValue value;
};
Outcome stores(SqlValue v)
{
    return { QString(), std::move(v) };
}
Outcome fails(const char *kind)
{
    return { QString::fromLatin1(kind), SqlValue() };
}

} // namespace

Q_DECLARE_METATYPE(Outcome)

class ImportsStockRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void recordChoices_data();
    void recordChoices();
    void linkTokenStaysOutOfTextsAndLogs();
};

// The choices a record makes for itself, over a row that is sound in every other column.
void ImportsStockRecordsTest::recordChoices_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("patch");
    QTest::addColumn<QStringList>("drop");
    QTest::addColumn<QString>("column");
    QTest::addColumn<Outcome>("outcome");

    const auto text = [](const char *s) {
        return SqlValue::text(QString::fromLatin1(s));
    };
    QTest::newRow("grade read from class") << "VehicleDefect"
                                           << R"({"class": "B", "grade": "X"})" << QStringList() << "grade" << stores(text("B"));
    QTest::newRow("grade without class") << "VehicleDefect"
                                         << R"({"grade": "B"})" << QStringList { "class" } << "class" << fails("type");
    QTest::newRow("short is a whole number") << "BlastLine"
                                             << R"({"short": 3})" << QStringList() << "short" << stores(SqlValue::integer(3));
    QTest::newRow("short not whole") << "BlastLine"
                                     << R"({"short": 3.5})" << QStringList() << "short" << fails("type");
    QTest::newRow("required truth value null") << "ImportContainer"
                                               << R"({"delivery": null})" << QStringList() << "delivery" << fails("type");
    QTest::newRow("gross mass written whole") << "ImportShipment"
                                              << R"({"gross_mass_kg": 1200})" << QStringList() << "gross_mass_kg" << stores(SqlValue::real(1200));
    QTest::newRow("quantity written whole") << "TransportPermitLine"
                                            << R"({"quantity": 12})" << QStringList() << "quantity" << stores(SqlValue::real(12));
    QTest::newRow("cases written 12.0") << "ImportCount"
                                        << R"({"cases": 12.0})" << QStringList() << "cases" << stores(SqlValue::integer(12));
    QTest::newRow("required day badly formed") << "ImportLine"
                                               << R"({"made_on": "31/12/2025"})" << QStringList() << "made_on" << fails("format");
    QTest::newRow("optional day badly formed") << "ImportCount"
                                               << R"({"made_on": "31/12/2025"})" << QStringList() << "made_on" << stores(SqlValue());
    QTest::newRow("seal found is text") << "SealReading"
                                        << R"({"seal_found": true})" << QStringList() << "seal_found" << fails("type");
    QTest::newRow("device required in count entry") << "CountEntry"
                                                    << "{}" << QStringList { "device" } << "device" << fails("type");
    QTest::newRow("device optional in arrival") << "ContainerArrival"
                                                << "{}" << QStringList { "device" } << "device" << stores(SqlValue());
    QTest::newRow("org optional in category") << "ProductCategory"
                                              << "{}" << QStringList { "org_id" } << "org_id" << stores(SqlValue());
    QTest::newRow("org required in alias") << "ProductAlias"
                                           << "{}" << QStringList { "org_id" } << "org_id" << fails("type");
    QTest::newRow("space ok absent") << "PermitApplication"
                                     << "{}" << QStringList { "space_ok" } << "space_ok" << stores(SqlValue());
    QTest::newRow("space in inspect absent") << "PermitApplication"
                                             << "{}" << QStringList { "space_in_inspect" } << "space_in_inspect" << fails("type");
    QTest::newRow("batch optional in old box") << "OldBox"
                                               << "{}" << QStringList { "batch" } << "batch" << stores(SqlValue());
    QTest::newRow("batch required on hand") << "StockOnHand"
                                            << "{}" << QStringList { "batch" } << "batch" << fails("type");
    QTest::newRow("odometer optional in vehicle") << "Vehicle"
                                                  << R"({"odometer": null})" << QStringList() << "odometer" << stores(SqlValue());
    QTest::newRow("odometer required in check") << "VehicleCheck"
                                                << R"({"odometer": null})" << QStringList() << "odometer" << fails("type");
    QTest::newRow("sheet paths is one text") << "MagazineCount"
                                             << R"({"sheet_paths": ["a"]})" << QStringList() << "sheet_paths" << fails("type");
}

void ImportsStockRecordsTest::recordChoices()
{
    QFETCH(QString, table);
    QFETCH(QString, patch);
    QFETCH(QStringList, drop);
    QFETCH(QString, column);
    QFETCH(Outcome, outcome);

    const auto found = adapters().find(table);
    QVERIFY(found != adapters().end());
    const RecordAdapter &adapter = *found->second;

    QJsonObject row = fullServerRow(adapter);
    for (const QString &key : drop)
        row.remove(key);
    const QJsonObject changes = QJsonDocument::fromJson(patch.toUtf8()).object();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row.insert(it.key(), it.value());

    if (outcome.failure.isEmpty()) {
        LocalRow local;
        try {
            local = adapter.localRowFromServerJson(row);
        } catch (const RecordFailure &e) {
            QFAIL(qPrintable(e.sentence()));
        }
        QVERIFY(local.contains(column));
        QCOMPARE(local.value(column), outcome.value);
        QVERIFY(!local.contains(u"class"));
        LocalRow stored { { QStringLiteral("_local_id"), SqlValue::integer(1) } };
        for (const auto &[c, v] : local)
            stored.append(c, v);
        QVERIFY_THROWS_NO_EXCEPTION(adapter.checkLocalRow(stored));
        return;
    }
    try {
        (void)adapter.localRowFromServerJson(row);
        QFAIL("the row converted");
    } catch (const FormatFailure &e) {
        QCOMPARE(QStringLiteral("format"), outcome.failure);
        QCOMPARE(e.column(), column);
        QCOMPARE(e.record(), table);
    } catch (const TypeFailure &e) {
        QCOMPARE(QStringLiteral("type"), outcome.failure);
        QCOMPARE(e.column(), column);
        QCOMPARE(e.record(), table);
    }
}

// link_token may open an order to whoever holds it: it is mirrored, but no
// conversion logs it and no failure text carries it.
void ImportsStockRecordsTest::linkTokenStaysOutOfTextsAndLogs()
{
    const QString token = QStringLiteral("lt-9f8e7d6c5b4a");
    const OrderRowAdapter adapter;
    QJsonObject row = fullServerRow(adapter);
    row.insert(QStringLiteral("link_token"), token);

    LogCapture log;
    const OrderRow order = adapter.fromServerJson(row);
    QCOMPARE(order.linkToken, token);
    LocalRow stored { { QStringLiteral("_local_id"), SqlValue::integer(5) } };
    for (const auto &[column, value] : adapter.toLocalRow(order))
        stored.append(column, value);
    QCOMPARE(stored.value(u"link_token"), SqlValue::text(token));
    QCOMPARE(adapter.fromLocalRow(stored).linkToken, token);

    QStringList sentences;
    const auto failure = [&sentences](auto &&convert) {
        try {
            convert();
        } catch (const RecordFailure &e) {
            sentences.append(e.sentence());
        }
    };
    QJsonObject badDate = row;
    badDate.insert(QStringLiteral("placed_at"), token);
    failure([&] {
        (void)adapter.fromServerJson(badDate);
    });
    QJsonObject badToken = row;
    badToken.insert(QStringLiteral("link_token"), 424242);
    failure([&] {
        (void)adapter.fromServerJson(badToken);
    });
    LocalRow badLocal;
    for (const auto &[column, value] : stored)
        badLocal.append(column, column == QLatin1String("no") ? SqlValue::text(token) : value);
    failure([&] {
        (void)adapter.fromLocalRow(badLocal);
    });

    QCOMPARE(sentences.size(), 3);
    QCOMPARE(sentences[1], QStringLiteral("OrderRow.link_token: expected text, got whole number"));
    for (const QString &s : sentences) {
        QVERIFY2(!s.contains(token) && !s.contains(QLatin1String("424242")), qPrintable(s));
    }
    QVERIFY2(log.lines().isEmpty(), qPrintable(log.lines().join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(ImportsStockRecordsTest)
#include "imports_stock_records_test.moc"
