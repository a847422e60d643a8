// Record-specific choices of the section, magazine and organisation records, each
// patched over a generated full row of its record.

#include "record_cases.h"

#include <QJsonDocument>
#include <QTest>

using namespace vorda;
using namespace vorda::test::cases;

// Qt Test pairs each slot with the _data function of the same name: the _data function fills a
// table first, then the slot runs once per row. A new case is therefore one more line in a table,
// and the two slots stay single calls to the shared checks.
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
    // Qt Test needs the columns declared before the first row is added, so this call stays on top.
    addServerRowColumns();

    // The third argument is JSON text, and the same column name can follow different rules per
    // record: a null signed_at passes here but is a type failure for MagazineInspection below.
    ok("QelInspection", "signed_at", "null", {});
    fails("QelInspection", "started_at", "null", "type");
    ok("QelInspection", "site_locked", "null", {});
    ok("QelInspection", "no", "7", SqlValue::integer(7));
    // Numbers are judged by value: a whole-number JSON value in a real column converts.
    ok("QelSpaceLine", "quantity", "40.0", SqlValue::real(40));
    ok("QelSpaceLine", "quantity", "40", SqlValue::real(40));
    fails("QelSpaceLine", "quantity", "\"40\"", "type");
    ok("QelInspectionScan", "lot_id", "null", {});

    // Null and absent both end as the same empty value, while an empty list stays distinct as the
    // text [].
    ok("QelSection", "provinces", "null", {});
    ok("QelSection", "provinces", absent, {});
    ok("QelSection", "provinces", "[]", text("[]"));
    // phones is one string whose semicolon is kept as it came; a JSON array is refused even with a
    // single entry.
    ok("QelSection", "phones", "\"012 345 6789; 011 222 3333\"", text("012 345 6789; 011 222 3333"));
    fails("QelSection", "phones", "[\"012\"]", "type");
    ok("QelRole", "permissions", absent, {});
    ok("QelRole", "permissions", "[\"qel.listed\",\"qel.licences_all\"]", text("[\"qel.listed\",\"qel.licences_all\"]"));
    fails("QelPerson", "joined_at", "\"2024-13-45\"", "format");
    ok("QelPerson", "name", "null", {});
    ok("QelInvitation", "given_name_two", "null", {});

    // A count must be a whole JSON number, so quoted 3 and 2.5 are both type failures, and 0 is
    // kept as integer 0, not as empty.
    fails("QelLicence", "lines", "\"3\"", "type");
    fails("QelLicence", "lines", "2.5", "type");
    ok("QelLicence", "lines", "0", SqlValue::integer(0));
    // Text that is no date becomes empty here instead of failing, but a number is still the wrong
    // type. Compare joined_at above, where 2024-13-45 is a format failure.
    ok("QelLicence", "issued_on", "\"word\"", {});
    fails("QelLicence", "issued_on", "5", "type");
    ok("QelLicence", "mine", "null", {});
    ok("QelMagazine", "company", "null", {});

    ok("Magazine", "created_at", "null", {});
    ok("Magazine", "latitude", "28.5", SqlValue::real(28.5));
    ok("Magazine", "latitude", "-26", SqlValue::real(-26));
    ok("Magazine", "location_endorsed_on", "\"not yet\"", {});
    // A missing required column is reported as type, the same word as for a null one.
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
    // The value is escaped twice, for C++ and for JSON: what is stored is {"state":"open"}. The
    // column takes JSON only as a string, so a bare object fails.
    ok("AuditEvent", "changes", "\"{\\\"state\\\":\\\"open\\\"}\"", text("{\"state\":\"open\"}"));
    fails("AuditEvent", "changes", "{}", "type");
}

void SectionRecordsTest::serverRow()
{
    checkServerRow();
}

void SectionRecordsTest::minimalRows_data()
{
    addMinimalRowColumns();

    // The smallest rows the records take: these columns and nothing else.
    QTest::newRow("QelLicence") << "QelLicence" << QStringList { "id", "org_id", "magazine_id", "magazine", "lines", "stopped" };
    // appointed_from has to be in this list because its absence is a type failure in the table
    // above.
    QTest::newRow("MagazineMaster") << "MagazineMaster" << QStringList { "id", "org_id", "magazine_id", "party_id", "appointed_from" };
    QTest::newRow("OrgPerson") << "OrgPerson" << QStringList { "id", "org_id", "user_id", "role_id" };
    QTest::newRow("QelMagazine") << "QelMagazine" << QStringList { "id", "number" };
}

void SectionRecordsTest::minimalRows()
{
    checkMinimalRow();
}

// This main creates a QCoreApplication, so the tests run without a display. The .moc include after
// it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(SectionRecordsTest)
#include "section_records_test.moc"
