// Record-specific choices of the section, magazine and organisation records, each
// patched over a generated full row of its record.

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
    static const auto adapters = makeRecordAdapters<SectionRecords>();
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

} // namespace

class SectionRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void serverRow_data();
    void serverRow();
    void minimalRows_data();
    void minimalRows();
};

void SectionRecordsTest::serverRow_data()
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

    ok("QelInspection", "signed_at", "null", {});
    fails("QelInspection", "started_at", "null", "type");
    ok("QelInspection", "site_locked", "null", {});
    ok("QelInspection", "no", "7", SqlValue::integer(7));
    // Numbers are judged by value: a whole-number JSON value in a real column converts.
    ok("QelSpaceLine", "quantity", "40.0", SqlValue::real(40));
    ok("QelSpaceLine", "quantity", "40", SqlValue::real(40));
    fails("QelSpaceLine", "quantity", "\"40\"", "type");
    ok("QelInspectionScan", "lot_id", "null", {});

    ok("QelSection", "provinces", "null", {});
    ok("QelSection", "provinces", absent, {});
    ok("QelSection", "provinces", "[]", text("[]"));
    ok("QelSection", "phones", "\"012 345 6789; 011 222 3333\"", text("012 345 6789; 011 222 3333"));
    fails("QelSection", "phones", "[\"012\"]", "type");
    ok("QelRole", "permissions", absent, {});
    ok("QelRole", "permissions", "[\"qel.listed\",\"qel.licences_all\"]", text("[\"qel.listed\",\"qel.licences_all\"]"));
    fails("QelPerson", "joined_at", "\"2024-13-45\"", "format");
    ok("QelPerson", "name", "null", {});
    ok("QelInvitation", "given_name_two", "null", {});

    fails("QelLicence", "lines", "\"3\"", "type");
    fails("QelLicence", "lines", "2.5", "type");
    ok("QelLicence", "lines", "0", SqlValue::integer(0));
    ok("QelLicence", "issued_on", "\"word\"", {});
    fails("QelLicence", "issued_on", "5", "type");
    ok("QelLicence", "mine", "null", {});
    ok("QelMagazine", "company", "null", {});

    ok("Magazine", "created_at", "null", {});
    ok("Magazine", "latitude", "28.5", SqlValue::real(28.5));
    ok("Magazine", "latitude", "-26", SqlValue::real(-26));
    ok("Magazine", "location_endorsed_on", "\"not yet\"", {});
    fails("MagazineChange", "created_at", absent, "type");
    fails("MagazineMaster", "appointed_from", absent, "type");

    fails("MagazineInspection", "boxes_odd", absent, "type");
    ok("MagazineInspection", "boxes_odd", "0", SqlValue::integer(0));
    fails("MagazineInspection", "signed_at", "null", "type");
    fails("MagazineInspection", "verdict", "null", "type");
    ok("MagazineInspection", "space_ok", "false", SqlValue::integer(0));
    fails("MagazineInspectionLot", "sampled", absent, "type");

    ok("LicenceRoom", "product_ids", "[]", text("[]"));
    ok("LicenceRoom", "used", "null", {});
    ok("MagazineLicenceLine", "quantity", "2", SqlValue::real(2));
    ok("MagazineLicenceLine", "quantity", "2.5", SqlValue::real(2.5));
    ok("MagazineLicence", "created_at", "null", {});
    fails("MagazineLicence", "reference", "null", "type");
    ok("MagazineLicence", "issued_on", "\"word\"", {});

    fails("OrgDetail", "counts_checked", absent, "type");
    ok("OrgDetail", "legal_name", absent, {});
    fails("OrgDetail", "blast_types", "[\"surface\"]", "type");
    fails("OrgPerson", "site_ids", "[\"s1\",\"s2\"]", "type");
    ok("OrgPerson", "site_ids", "\"s1,s2\"", text("s1,s2"));
    fails("OrgInvitation", "last_sent_at", "null", "type");
    ok("OrgInvitation", "sent_count", "0", SqlValue::integer(0));
    ok("OrgPartner", "name", "null", {});

    ok("Site", "latitude", "-26", SqlValue::real(-26));
    ok("Site", "longitude", "null", {});
    fails("MyProfile", "email", absent, "type");
    ok("MyProfile", "picture_path", absent, {});
    ok("PersonCertificate", "expires_on", "\"someday\"", {});
    fails("PersonCertificate", "created_at", "\"someday\"", "format");

    fails("AuditEvent", "at", absent, "type");
    fails("AuditEvent", "at", "\"word\"", "format");
    ok("AuditEvent", "changes", "\"{\\\"state\\\":\\\"open\\\"}\"", text("{\"state\":\"open\"}"));
    fails("AuditEvent", "changes", "{}", "type");
}

void SectionRecordsTest::serverRow()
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
        LocalRow withKey { { QStringLiteral("_local_id"), SqlValue::integer(1) } };
        for (const auto &[c, v] : local)
            withKey.append(c, v);
        adapter.checkLocalRow(withKey);
    } catch (const TypeFailure &e) {
        QCOMPARE(QStringLiteral("type"), failure);
        QCOMPARE(e.column(), column);
    } catch (const FormatFailure &e) {
        QCOMPARE(QStringLiteral("format"), failure);
        QCOMPARE(e.column(), column);
    }
}

void SectionRecordsTest::minimalRows_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("columns");

    // The smallest rows the records take: these columns and nothing else.
    QTest::newRow("QelLicence") << "QelLicence" << QStringList { "id", "org_id", "magazine_id", "magazine", "lines", "stopped" };
    QTest::newRow("MagazineMaster") << "MagazineMaster" << QStringList { "id", "org_id", "magazine_id", "party_id", "appointed_from" };
    QTest::newRow("OrgPerson") << "OrgPerson" << QStringList { "id", "org_id", "user_id", "role_id" };
    QTest::newRow("QelMagazine") << "QelMagazine" << QStringList { "id", "number" };
}

void SectionRecordsTest::minimalRows()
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

QTEST_GUILESS_MAIN(SectionRecordsTest)
#include "section_records_test.moc"
