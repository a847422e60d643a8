// Record-specific choices of the records of imports, orders and products and of
// stock, transport and blasting, each patched over a generated full row of its record.

#include "platform/vorda_log.h"
#include "record_samples.h"
#include "records/all_records.h"
#include "test_printing.h"

#include <QJsonDocument>
#include <QTest>

using namespace vorda;

namespace {

const QString absent = QStringLiteral("<absent>");

const RecordAdapter &adapterOf(const QString &table)
{
    static const auto adapters = makeRecordAdapters<JoinRecordLists<ImportRecords, StockRecords>::type>();
    for (const auto &a : adapters) {
        if (a->tableName() == table)
            return *a;
    }
    qFatal("no record %s", qPrintable(table));
}

QJsonValue jsonValue(const QString &literal)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QStringLiteral("{\"v\": %1}").arg(literal).toUtf8());
    Q_ASSERT(doc.isObject());
    return doc.object().value(QStringLiteral("v"));
}

LocalRow withKey(qint64 key, const LocalRow &row)
{
    LocalRow out { { QStringLiteral("_local_id"), SqlValue::integer(key) } };
    for (const auto &[c, v] : row)
        out.append(c, v);
    return out;
}

} // namespace

class ImportsStockRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void serverRow_data();
    void serverRow();
    void minimalRows_data();
    void minimalRows();
    void gradeComesFromClass();
    void shortKeepsItsName();
    void linkTokenStaysOutOfTextsAndLogs();
};

void ImportsStockRecordsTest::serverRow_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("failure"); // "type", "format" or empty
    QTest::addColumn<SqlValue>("stored");

    const auto ok = [](const char *record, const char *column, const QString &json, SqlValue stored) {
        QTest::addRow("%s.%s %s", record, column, qPrintable(json))
            << QString::fromLatin1(record) << QString::fromLatin1(column) << json << QString() << stored;
    };
    const auto fails = [](const char *record, const char *column, const QString &json, const char *failure) {
        QTest::addRow("%s.%s %s fails", record, column, qPrintable(json))
            << QString::fromLatin1(record) << QString::fromLatin1(column) << json << QString::fromLatin1(failure) << SqlValue();
    };
    const auto text = [](const char *s) {
        return SqlValue::text(QString::fromUtf8(s));
    };

    // Numbers are judged by value: whole-number JSON in a real column converts, 12.0 is whole.
    ok("ImportShipment", "gross_mass_kg", "1200", SqlValue::real(1200));
    ok("TransportPermitLine", "quantity", "12", SqlValue::real(12));
    fails("TransportPermitLine", "quantity", "\"12\"", "type");
    ok("ImportCount", "cases", "12.0", SqlValue::integer(12));
    fails("ImportCount", "cases", "12.5", "type");
    fails("ProductZax", "ready", "true", "type");

    fails("ImportContainer", "delivery", "null", "type");
    fails("ImportContainer", "at_bay", absent, "type");
    ok("ImportContainer", "seal_found", "null", {});
    ok("ImportShipment", "magazine_ids", "[]", text("[]"));
    fails("ImportLine", "made_on", "\"31/12/2025\"", "format");
    ok("ImportCount", "made_on", "\"31/12/2025\"", {});
    ok("ImportCount", "made_on", "\"2025-03-01\"", text("2025-03-01T00:00:00.000"));
    fails("ImportNotice", "drafted_at", "\"2025-03-01Z\"", "format");
    fails("ImportDifference", "settled", "true", "type");
    ok("ImportDecision", "happened_at", "null", {});

    fails("SealReading", "seal_found", "true", "type");
    ok("SealReading", "recorded_at", "\"\"", {});
    fails("SealReading", "happened_at", "\"\"", "format");
    fails("CountEntry", "device", "null", "type");
    ok("ContainerArrival", "device", "null", {});
    ok("PutAway", "entry_no", absent, {});

    ok("PermitApplication", "space_ok", absent, {});
    ok("PermitApplication", "space_ok", "false", SqlValue::integer(0));
    fails("PermitApplication", "space_in_inspect", absent, "type");
    fails("PermitApplication", "sent_on", "12345", "type");
    fails("PermitApplicationLine", "cases", "2.5", "type");

    ok("OrderRow", "needed_on", "\"soon\"", {});
    fails("OrderRow", "placed_at", "\"soon\"", "format");
    ok("OrderRow", "section_54", absent, {});
    ok("OrderRow", "cases", "null", {});
    fails("OrderLine", "cases", "null", "type");
    fails("OrderDispatch", "note", "null", "type");
    fails("OrderRole", "places", absent, "type");

    ok("ProductCategory", "org_id", absent, {});
    fails("ProductAlias", "org_id", absent, "type");
    fails("ProductItem", "aliases", "\"a\"", "type");
    ok("ProductItem", "pictures", "[\"p1.jpg\",\"p2.jpg\"]", text("[\"p1.jpg\",\"p2.jpg\"]"));
    fails("ProductPackSize", "start_dt", "\"word\"", "format");

    ok("OldBox", "batch", absent, {});
    fails("StockOnHand", "batch", absent, "type");
    fails("ExpiringLot", "expires_on", "null", "type");
    fails("BookEntry", "entry_no", "7.5", "type");
    ok("MonthEndCount", "as_at", "null", {});
    fails("MagazineCount", "as_at", "null", "type");
    fails("MagazineCount", "sheet_paths", "[\"a\"]", "type");
    ok("Vehicle", "odometer", "null", {});
    fails("VehicleCheck", "odometer", "null", "type");
    fails("Blast", "no_magazine", absent, "type");
    ok("Blast", "timing_as_designed", "null", {});
}

void ImportsStockRecordsTest::serverRow()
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

void ImportsStockRecordsTest::minimalRows_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("columns");

    // The smallest rows the records take: these columns and nothing else.
    QTest::newRow("ImportDecision") << "ImportDecision" << QStringList { "id", "org_id", "container_id", "decision" };
    QTest::newRow("OrderableProduct") << "OrderableProduct" << QStringList { "id", "org_id" };
    QTest::newRow("ProductCategory") << "ProductCategory" << QStringList { "id", "name", "depth", "position" };
    QTest::newRow("PutAway") << "PutAway"
                             << QStringList { "id", "org_id", "container_id", "magazine_id", "product_id", "batch", "cases", "loose", "happened_at" };
    QTest::newRow("TransferRow") << "TransferRow"
                                 << QStringList { "id", "org_id", "no", "note", "from_magazine_id", "to_site_id", "sent_at", "shipment_id", "state" };
}

void ImportsStockRecordsTest::minimalRows()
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

    // Without any one of them it fails.
    for (const QString &c : columns) {
        QJsonObject less = row;
        less.remove(c);
        QVERIFY_THROWS_EXCEPTION(TypeFailure, (void)adapter.localRowFromServerJson(less));
    }
}

// The one field of the system whose server column has another name.
void ImportsStockRecordsTest::gradeComesFromClass()
{
    const VehicleDefectAdapter adapter;
    QJsonObject row = vorda::test::fullServerRow(adapter);
    row.insert(QStringLiteral("class"), QStringLiteral("B"));
    row.insert(QStringLiteral("grade"), QStringLiteral("not read"));

    const VehicleDefect defect = adapter.fromServerJson(row);
    QCOMPARE(defect.grade, QStringLiteral("B"));
    const LocalRow local = adapter.toLocalRow(defect);
    QCOMPARE(local.value(u"grade"), SqlValue::text(QStringLiteral("B")));
    QVERIFY(!local.contains(u"class"));
    QCOMPARE(adapter.fromLocalRow(withKey(3, local)).grade, QStringLiteral("B"));
    QCOMPARE(adapter.serverColumnOf(u"grade"), std::optional<QString>(QStringLiteral("class")));
    QVERIFY(adapter.selectList().contains(QLatin1String(",class,")));

    row.remove(QStringLiteral("class"));
    try {
        (void)adapter.fromServerJson(row);
        QFAIL("a row without class converted");
    } catch (const TypeFailure &e) {
        QCOMPARE(e.column(), QStringLiteral("class"));
    }
}

// A field named like a C++ keyword keeps its name everywhere but in the member.
void ImportsStockRecordsTest::shortKeepsItsName()
{
    const BlastLineAdapter adapter;
    QJsonObject row = vorda::test::fullServerRow(adapter);
    row.insert(QStringLiteral("short"), 3);
    const BlastLine line = adapter.fromServerJson(row);
    QCOMPARE(line.short_, 3);
    QCOMPARE(adapter.localColumnOf(u"short"), std::optional<QString>(QStringLiteral("short")));
    QCOMPARE(adapter.toLocalRow(line).value(u"short"), SqlValue::integer(3));
}

// link_token may open an order to whoever holds it: it is mirrored, but no
// conversion logs it and no failure text carries it.
void ImportsStockRecordsTest::linkTokenStaysOutOfTextsAndLogs()
{
    const QString token = QStringLiteral("lt-9f8e7d6c5b4a");
    const OrderRowAdapter adapter;
    QJsonObject row = vorda::test::fullServerRow(adapter);
    row.insert(QStringLiteral("link_token"), token);

    LogCapture log;
    const OrderRow order = adapter.fromServerJson(row);
    QCOMPARE(order.linkToken, token);
    const LocalRow stored = withKey(5, adapter.toLocalRow(order));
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
    for (const QString &s : sentences)
        QVERIFY2(!s.contains(token) && !s.contains(QLatin1String("424242")), qPrintable(s));
    QVERIFY2(log.lines().isEmpty(), qPrintable(log.lines().join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(ImportsStockRecordsTest)
#include "imports_stock_records_test.moc"
