// Record-specific choices of the records of imports, orders and products and of
// stock, transport and blasting, each patched over a generated full row of its record.

#include "platform/vorda_log.h"
#include "record_cases.h"

#include <QJsonDocument>
#include <QTest>

using namespace vorda;
using namespace vorda::test::cases;

// Qt Test pairs a slot with the slot of the same name ending in _data: the _data slot fills a
// table, and the other then runs once for each row of it. The three slots without a partner run
// once.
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
    // The columns have to exist before ok() and fails() stream into them; both give record,
    // column, JSON literal, failure and stored value in that order.
    addServerRowColumns();

    // Numbers are judged by value: whole-number JSON in a real column converts, 12.0 is whole.
    ok("ImportShipment", "gross_mass_kg", "1200", SqlValue::real(1200));
    // The column's kind decides how a number is stored: 12 becomes real 12, while the quoted "12"
    // on the next row is refused instead of being parsed.
    ok("TransportPermitLine", "quantity", "12", SqlValue::real(12));
    fails("TransportPermitLine", "quantity", "\"12\"", "type");
    ok("ImportCount", "cases", "12.0", SqlValue::integer(12));
    fails("ImportCount", "cases", "12.5", "type");
    fails("ProductZax", "ready", "true", "type");

    // A required column fails the same way for null as for a missing key, and as "type", not
    // "format". An optional one, such as seal_found below, takes null and stores null, which the
    // empty braces stand for.
    fails("ImportContainer", "delivery", "null", "type");
    fails("ImportContainer", "at_bay", absent, "type");
    ok("ImportContainer", "seal_found", "null", {});
    // An empty list is stored as the text "[]", so it stays distinct from null.
    ok("ImportShipment", "magazine_ids", "[]", text("[]"));
    // The same unreadable date fails where made_on is required, as here, but becomes null where it
    // is optional, as in ImportCount on the next row.
    fails("ImportLine", "made_on", "\"31/12/2025\"", "format");
    ok("ImportCount", "made_on", "\"31/12/2025\"", {});
    ok("ImportCount", "made_on", "\"2025-03-01\"", text("2025-03-01T00:00:00.000"));
    fails("ImportNotice", "drafted_at", "\"2025-03-01Z\"", "format");
    fails("ImportDifference", "settled", "true", "type");
    ok("ImportDecision", "happened_at", "null", {});

    // These pairs pin columns whose names recur with another kind or requirement: seal_found
    // refuses a truth value here, and device may be null in ContainerArrival but not in
    // CountEntry.
    fails("SealReading", "seal_found", "true", "type");
    ok("SealReading", "recorded_at", "\"\"", {});
    fails("SealReading", "happened_at", "\"\"", "format");
    fails("CountEntry", "device", "null", "type");
    ok("ContainerArrival", "device", "null", {});
    ok("PutAway", "entry_no", absent, {});

    // An optional truth value keeps three states: absent is stored as null and false as 0, so
    // nobody can mistake "not answered" for "no".
    ok("PermitApplication", "space_ok", absent, {});
    ok("PermitApplication", "space_ok", "false", SqlValue::integer(0));
    fails("PermitApplication", "space_in_inspect", absent, "type");
    // Being lenient about dates covers unreadable text; a number in a date column is a "type"
    // failure.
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
    // A lone text is not wrapped into a list of one; the server has to send an array.
    fails("ProductItem", "aliases", "\"a\"", "type");
    ok("ProductItem", "pictures", "[\"p1.jpg\",\"p2.jpg\"]", text("[\"p1.jpg\",\"p2.jpg\"]"));
    fails("ProductPackSize", "start_dt", "\"word\"", "format");

    ok("OldBox", "batch", absent, {});
    fails("StockOnHand", "batch", absent, "type");
    fails("ExpiringLot", "expires_on", "null", "type");
    fails("BookEntry", "entry_no", "7.5", "type");
    ok("MonthEndCount", "as_at", "null", {});
    fails("MagazineCount", "as_at", "null", "type");
    // The array is refused because sheet_paths is not a list field in MagazineCount; a list field
    // would have taken it.
    fails("MagazineCount", "sheet_paths", "[\"a\"]", "type");
    ok("Vehicle", "odometer", "null", {});
    fails("VehicleCheck", "odometer", "null", "type");
    fails("Blast", "no_magazine", absent, "type");
    ok("Blast", "timing_as_designed", "null", {});
}

void ImportsStockRecordsTest::serverRow()
{
    // The shared check patches the one column over a full row, so other columns cannot cause the
    // failure, and compares the failure's column as well as its kind.
    checkServerRow();
}

void ImportsStockRecordsTest::minimalRows_data()
{
    addMinimalRowColumns();

    // The smallest rows the records take: these columns and nothing else.
    QTest::newRow("ImportDecision") << "ImportDecision" << QStringList { "id", "org_id", "container_id", "decision" };
    // Each list must be exactly the record's required set. checkMinimalRow() drops the columns one
    // by one and expects a TypeFailure each time: an optional column listed here would convert
    // without it, and a required one left out would already break the first conversion.
    QTest::newRow("OrderableProduct") << "OrderableProduct" << QStringList { "id", "org_id" };
    QTest::newRow("ProductCategory") << "ProductCategory" << QStringList { "id", "name", "depth", "position" };
    QTest::newRow("PutAway") << "PutAway"
                             << QStringList { "id", "org_id", "container_id", "magazine_id", "product_id", "batch", "cases", "loose", "happened_at" };
    QTest::newRow("TransferRow") << "TransferRow"
                                 << QStringList { "id", "org_id", "no", "note", "from_magazine_id", "to_site_id", "sent_at", "shipment_id", "state" };
}

void ImportsStockRecordsTest::minimalRows()
{
    checkMinimalRow();
}

// The one field of the system whose server column has another name.
void ImportsStockRecordsTest::gradeComesFromClass()
{
    const VehicleDefectAdapter adapter;
    QJsonObject row = vorda::test::fullServerRow(adapter);
    // Both keys are present with different values, so reading the wrong one would show up as "not
    // read".
    row.insert(QStringLiteral("class"), QStringLiteral("B"));
    row.insert(QStringLiteral("grade"), QStringLiteral("not read"));

    const VehicleDefect defect = adapter.fromServerJson(row);
    QCOMPARE(defect.grade, QStringLiteral("B"));
    const LocalRow local = adapter.toLocalRow(defect);
    QCOMPARE(local.value(u"grade"), SqlValue::text(QStringLiteral("B")));
    QVERIFY(!local.contains(u"class"));
    // fromLocalRow() needs a _local_id, which toLocalRow() does not write, so withKey() puts one
    // in front.
    QCOMPARE(adapter.fromLocalRow(withKey(3, local)).grade, QStringLiteral("B"));
    QCOMPARE(adapter.serverColumnOf(u"grade"), std::optional<QString>(QStringLiteral("class")));
    // The commas on both sides make this match a whole column name and not a part of a longer one.
    QVERIFY(adapter.selectList().contains(QLatin1String(",class,")));

    // The grade key is still in the row, so the failure proves there is no falling back to it, and
    // it names the server column.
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
    // Only the member carries the underscore; lookups by field name and the stored column use
    // "short".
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

    // The capture starts before the first conversion, so that successful and failing conversions
    // are both covered by the check at the end.
    LogCapture log;
    const OrderRow order = adapter.fromServerJson(row);
    QCOMPARE(order.linkToken, token);
    const LocalRow stored = withKey(5, adapter.toLocalRow(order));
    QCOMPARE(stored.value(u"link_token"), SqlValue::text(token));
    QCOMPARE(adapter.fromLocalRow(stored).linkToken, token);

    QStringList sentences;
    // A conversion that does not throw adds no sentence, and the count of three below then fails.
    const auto failure = [&sentences](auto &&convert) {
        try {
            convert();
        } catch (const RecordFailure &e) {
            sentences.append(e.sentence());
        }
    };
    QJsonObject badDate = row;
    // The token itself is the rejected date text here, the case in which a message quoting its
    // input would leak it.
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
    // On the local side the token goes into another column, which must refuse it.
    for (const auto &[column, value] : stored)
        badLocal.append(column, column == QLatin1String("no") ? SqlValue::text(token) : value);
    failure([&] {
        (void)adapter.fromLocalRow(badLocal);
    });

    // The count is checked before indexing; sentences follow the order of the calls, so index 1 is
    // the number sent as link_token.
    QCOMPARE(sentences.size(), 3);
    QCOMPARE(sentences[1], QStringLiteral("OrderRow.link_token: expected text, got whole number"));
    for (const QString &s : sentences)
        QVERIFY2(!s.contains(token) && !s.contains(QLatin1String("424242")), qPrintable(s));
    QVERIFY2(log.lines().isEmpty(), qPrintable(log.lines().join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(ImportsStockRecordsTest)
#include "imports_stock_records_test.moc"
