/*
 * Turns a fixed table of schema versions and the records' current field lists into the SQL text
 * that builds the mirror's tables. The steps name the tables they extend but not the columns, so
 * migrations counts how often each table is extended, keeps that many trailing columns back and
 * hands them out one by one while it walks the steps in order. Columns that have left their record
 * are listed apart and tied to a step by version number. Nothing is executed here, and identifiers
 * enter the text through quoted, which throws on a name that is not plain.
 */
#include "local_schema.h"

#include "record_dictionary.h"
#include "state_error.h"

#include <QHash>
#include <QRegularExpression>
#include <map>

namespace vorda {

namespace {

// One version of the schema. migrations emits its parts in a fixed order: new tables with their
// indexes, transient columns for tables that already exist, extensions, and the drop last. A
// change that needs another order has to be split over two versions.
struct Step {
    qint64 version;
    QStringList creates; // tables made with their columns and indexes
    // Which column a table gets is not written here: it follows from how many extensions came
    // before. A name listed twice in one step would take two columns.
    QStringList extends; // tables that get their next column
    // Null when the version drops nothing. migrations tests only this pointer, so dropColumn must
    // be set whenever this one is.
    const char *dropTable; // a column dropped again
    const char *dropColumn; // (with the table above)
};

// A column that lived for a while and is gone from the record.
struct TransientColumn {
    const char *table;
    const char *column;
    const char *type;
    // Has to equal the version of a step exactly, because it is compared with ==; a number that
    // matches no step would add the column nowhere.
    qint64 added;
    qint64 dropped;
};

// The field lists hold only today's columns, so these have to be spelled out for the versions in
// which they existed. The two rows take different paths: LicenceRoom is created in version
// 20261022065513 itself, so room goes into its CREATE TABLE, while ProductItem is older than
// version 20261021075659, so picture_list arrives through ALTER TABLE.
const TransientColumn kTransient[] = {
    { "ProductItem", "picture_list", "varchar", 20261021075659, 20261021081645 },
    { "LicenceRoom", "room", "varchar", 20261022065513, 20261022072150 },
};

// Fills the static tables below, so each literal is converted once per process, on first use.
QStringList list(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *n : names)
        out.append(QString::fromLatin1(n));
    return out;
}

// The history of the schema. An extending version adds the next of the table's last
// columns: a table extended k times was created without its record's last k columns,
// which the extensions then add in the record's order.
const std::vector<Step> &steps()
{
    // clang-format off
    static const std::vector<Step> s = {
        { 20261020194657, list({ "Magazine", "ProductCategory", "ProductItem", "Site" }), {}, nullptr, nullptr },
        { 20261020201621, {}, list({ "Magazine" }), nullptr, nullptr },
        { 20261020204312, {}, list({ "ProductItem" }), nullptr, nullptr },
        { 20261021062402, {}, list({ "Site" }), nullptr, nullptr },
        { 20261021075659, list({ "ProductPackSize" }), {}, nullptr, nullptr },
        { 20261021081645, {}, {}, "ProductItem", "picture_list" },
        { 20261021083330, list({ "ProductAlias" }), {}, nullptr, nullptr },
        { 20261021090003, {}, list({ "ProductCategory" }), nullptr, nullptr },
        { 20261021090802, {}, list({ "ProductPackSize" }), nullptr, nullptr },
        { 20261021182406, list({
            "MagazineChange", "MagazineLicence", "MagazineLicenceLine", "MagazineMaster", "MagazineCount", "MagazineInspection",
            "MagazineInspectionLot", "MonthEndCount", "MonthEndFigure", "MonthEndRow", "OldBox", "CheckItem", "QelInspection", "QelInspectionLot",
            "QelInspectionScan", "QelLicence", "QelMagazine", "QelPerson", "QelRole", "QelSection", "QelSpaceCheck", "QelSpaceLine", "QelInvitation",
            "MyProfile", "PersonCertificate", "AuditEvent", "Destruction", "ExpiringLot", "TransferRow", "CountRecountLine", "CountReviewLine"
        }), {}, nullptr, nullptr },
        { 20261021185441, {}, list({ "MagazineLicence" }), nullptr, nullptr },
        { 20261021193721, list({
            "ImportFile", "ImportShipment", "OrgPartner", "OrgDetail", "OrgInvitation", "OrderRow", "OrderLine", "OrderMessage", "OrderDispatch",
            "OrderRole", "OrderableProduct", "PermitApplication", "PermitApplicationLine", "ProductDocument", "ProductZax"
        }), {}, nullptr, nullptr },
        { 20261021201035, list({ "ImportContainer", "ImportLine" }), {}, nullptr, nullptr },
        { 20261021202750, list({ "ImportCount", "StockLot" }), {}, nullptr, nullptr },
        { 20261021204331, {}, list({ "ImportShipment" }), nullptr, nullptr },
        { 20261021214453, list({
            "ImportDecision", "ImportPortStop", "LabelPrint", "Blast", "BlastFile", "BlastLine", "BlastMisfire", "FieldTrip", "TripEvent",
            "TripShare", "Vehicle", "VehicleCheck", "VehicleDefect"
        }), {}, nullptr, nullptr },
        { 20261022053205, list({ "CaseScan" }), {}, nullptr, nullptr },
        { 20261022060745, list({ "ContainerArrival", "CountEntry", "SealReading" }), {}, nullptr, nullptr },
        { 20261022064214, list({ "BookEntry", "PutAway", "StockOnHand" }), {}, nullptr, nullptr },
        { 20261022065513, list({ "LicenceRoom" }), {}, nullptr, nullptr },
        { 20261022065632, list({ "OrgPerson" }), {}, nullptr, nullptr },
        { 20261022070615, list({ "ImportDifference", "ImportNotice", "StockLoss" }), {}, nullptr, nullptr },
        { 20261022072150, {}, {}, "LicenceRoom", "room" },
        { 20261022073418, {}, list({ "LicenceRoom" }), nullptr, nullptr },
        { 20261022082329, list({ "ImportLoad", "TransportPermit", "TransportPermitLine" }), {}, nullptr, nullptr },
        { 20261022082839, {}, list({ "ImportContainer" }), nullptr, nullptr },
        { 20261022104615, {}, list({ "BookEntry" }), nullptr, nullptr },
        { 20261022122246, {}, list({ "StockOnHand" }), nullptr, nullptr },
        { 20261022132205, {}, list({ "TransportPermit" }), nullptr, nullptr },
        { 20261022142605, list({ "DeliveryNoteLine" }), {}, nullptr, nullptr },
        { 20261022142916, {}, list({ "ImportLoad" }), nullptr, nullptr },
        { 20261022151204, {}, list({ "QelInspection" }), nullptr, nullptr },
        { 20261022153517, {}, list({ "QelInspectionLot" }), nullptr, nullptr },
        { 20261022160932, {}, list({ "QelInspectionScan" }), nullptr, nullptr },
        { 20261022163048, {}, list({ "QelSection" }), nullptr, nullptr },
        { 20261022170211, {}, list({ "QelPerson" }), nullptr, nullptr },
        { 20261022174455, {}, list({ "QelInvitation" }), nullptr, nullptr },
        { 20261022181739, {}, list({ "QelMagazine" }), nullptr, nullptr },
        { 20261022185020, {}, list({ "QelLicence" }), nullptr, nullptr },
        { 20261023061533, {}, list({ "QelSpaceLine" }), nullptr, nullptr },
        { 20261023064818, {}, list({ "QelSpaceCheck" }), nullptr, nullptr },
        { 20261023072406, {}, list({ "MagazineInspection" }), nullptr, nullptr },
        { 20261023075950, {}, list({ "MagazineInspectionLot" }), nullptr, nullptr },
        { 20261023083127, {}, list({ "MagazineMaster" }), nullptr, nullptr },
        { 20261023090544, {}, list({ "OrgDetail" }), nullptr, nullptr },
        { 20261023094012, {}, list({ "OrgInvitation" }), nullptr, nullptr },
        { 20261023101338, {}, list({ "MyProfile" }), nullptr, nullptr },
        { 20261023104701, {}, list({ "PersonCertificate" }), nullptr, nullptr },
        { 20261023112025, {}, list({ "OrderRow" }), nullptr, nullptr },
        { 20261023115349, {}, list({ "OrderLine" }), nullptr, nullptr },
        { 20261023122712, {}, list({ "PermitApplication" }), nullptr, nullptr },
        { 20261023130036, {}, list({ "Blast" }), nullptr, nullptr },
        { 20261023133400, {}, list({ "BlastLine" }), nullptr, nullptr },
        { 20261023140723, {}, list({ "Vehicle" }), nullptr, nullptr },
        { 20261023144047, {}, list({ "VehicleCheck" }), nullptr, nullptr },
        { 20261023170902, {}, list({ "CaseScan" }), nullptr, nullptr },
        { 20261023192531, {}, list({ "ImportLine" }), nullptr, nullptr },
        { 20261024081215, {}, list({ "TripEvent" }), nullptr, nullptr },
        { 20261025093342, {}, list({ "TransferRow" }), nullptr, nullptr },
        { 20261027110508, {}, list({ "ProductDocument" }), nullptr, nullptr },
        { 20261028122217, {}, list({ "FieldTrip" }), nullptr, nullptr }, // driver_phone
    };
    // clang-format on
    return s;
}

// These indexes are made only in the step that creates their table. A column added to this list
// later therefore reaches new files, but not a file that has already applied that version. Each
// column must also be one the table is created with, since a column held back for an extension is
// not there yet when its index is made.
const QHash<QString, QStringList> &plainIndexes()
{
    static const QHash<QString, QStringList> indexes = {
        { QStringLiteral("Blast"), list({ "org_id" }) },
        { QStringLiteral("BlastFile"), list({ "blast_id" }) },
        { QStringLiteral("BlastLine"), list({ "blast_id" }) },
        { QStringLiteral("BlastMisfire"), list({ "blast_id" }) },
        { QStringLiteral("BookEntry"), list({ "magazine_id", "org_id", "product_id" }) },
        { QStringLiteral("CaseScan"), list({ "code", "container_id", "org_id" }) },
        { QStringLiteral("ContainerArrival"), list({ "container_id", "org_id" }) },
        { QStringLiteral("CountEntry"), list({ "container_id", "org_id" }) },
        { QStringLiteral("CountRecountLine"), list({ "count_id", "org_id" }) },
        { QStringLiteral("CountReviewLine"), list({ "count_id", "org_id" }) },
        { QStringLiteral("DeliveryNoteLine"), list({ "org_id", "shipment_id" }) },
        { QStringLiteral("Destruction"), list({ "org_id" }) },
        { QStringLiteral("ExpiringLot"), list({ "org_id" }) },
        { QStringLiteral("ImportContainer"), list({ "org_id", "shipment_id" }) },
        { QStringLiteral("ImportCount"), list({ "container_id", "org_id" }) },
        { QStringLiteral("ImportDecision"), list({ "container_id", "org_id" }) },
        { QStringLiteral("ImportDifference"), list({ "container_id", "org_id" }) },
        { QStringLiteral("ImportFile"), list({ "org_id", "shipment_id" }) },
        { QStringLiteral("ImportLine"), list({ "container_id", "org_id" }) },
        { QStringLiteral("ImportLoad"), list({ "org_id", "shipment_id" }) },
        { QStringLiteral("ImportNotice"), list({ "org_id", "shipment_id" }) },
        { QStringLiteral("ImportPortStop"), list({ "container_id", "org_id" }) },
        { QStringLiteral("ImportShipment"), list({ "org_id" }) },
        { QStringLiteral("LabelPrint"), list({ "container_id", "counted_line_id", "org_id" }) },
        { QStringLiteral("LicenceRoom"), list({ "magazine_id", "org_id" }) },
        { QStringLiteral("Magazine"), list({ "org_id", "site_id" }) },
        { QStringLiteral("MagazineChange"), list({ "magazine_id", "org_id" }) },
        { QStringLiteral("MagazineCount"), list({ "magazine_id", "org_id" }) },
        { QStringLiteral("MagazineInspection"), list({ "magazine_id" }) },
        { QStringLiteral("MagazineInspectionLot"), list({ "inspection_id" }) },
        { QStringLiteral("MagazineLicence"), list({ "magazine_id", "org_id" }) },
        { QStringLiteral("MagazineLicenceLine"), list({ "licence_id", "org_id" }) },
        { QStringLiteral("MagazineMaster"), list({ "magazine_id", "org_id" }) },
        { QStringLiteral("OldBox"), list({ "org_id" }) },
        { QStringLiteral("OrderDispatch"), list({ "order_id" }) },
        { QStringLiteral("OrderLine"), list({ "order_id" }) },
        { QStringLiteral("OrderMessage"), list({ "order_id" }) },
        { QStringLiteral("OrderRole"), list({ "org_id" }) },
        { QStringLiteral("OrderRow"), list({ "buyer_org_id", "org_id" }) },
        { QStringLiteral("OrderableProduct"), list({ "org_id" }) },
        { QStringLiteral("OrgInvitation"), list({ "org_id" }) },
        { QStringLiteral("OrgPartner"), list({ "org_id" }) },
        { QStringLiteral("OrgPerson"), list({ "org_id" }) },
        { QStringLiteral("PermitApplication"), list({ "org_id" }) },
        { QStringLiteral("PermitApplicationLine"), list({ "application_id" }) },
        { QStringLiteral("PersonCertificate"), list({ "org_id", "user_id" }) },
        { QStringLiteral("ProductAlias"), list({ "product_id" }) },
        { QStringLiteral("ProductDocument"), list({ "org_id", "product_id" }) },
        { QStringLiteral("ProductItem"), list({ "org_id" }) },
        { QStringLiteral("ProductPackSize"), list({ "product_id" }) },
        { QStringLiteral("PutAway"), list({ "container_id", "org_id" }) },
        { QStringLiteral("QelInspection"), list({ "application_id" }) },
        { QStringLiteral("QelInspectionLot"), list({ "inspection_id" }) },
        { QStringLiteral("QelInspectionScan"), list({ "inspection_id" }) },
        { QStringLiteral("QelSpaceLine"), list({ "application_id" }) },
        { QStringLiteral("SealReading"), list({ "container_id", "org_id" }) },
        { QStringLiteral("Site"), list({ "org_id" }) },
        { QStringLiteral("StockLoss"), list({ "container_id", "org_id" }) },
        { QStringLiteral("StockLot"), list({ "org_id" }) },
        { QStringLiteral("StockOnHand"), list({ "magazine_id", "org_id" }) },
        { QStringLiteral("TransferRow"), list({ "org_id" }) },
        { QStringLiteral("TransportPermit"), list({ "org_id" }) },
        { QStringLiteral("TransportPermitLine"), list({ "org_id", "permit_id" }) },
        { QStringLiteral("Vehicle"), list({ "org_id" }) },
    };
    return indexes;
}

// A column on its way into the SQL text: the name is still unquoted, the type is already in SQL
// form.
struct Column {
    QString name;
    QString type;
};

// Gives, for example, "room" varchar. Only the name is checked and quoted; the type is inserted as
// it stands, so it must come from localColumnType or from kTransient.
QString columnDefinition(const Column &c)
{
    return LocalSchema::quoted(c.name) + QLatin1Char(' ') + c.type;
}

} // namespace

QString LocalSchema::quoted(const QString &identifier)
{
    // The first character may not be a digit, and at least one character is required, so both
    // "2nd" and an empty name throw.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(identifier).hasMatch())
        throw StateError(QStringLiteral("not a plain SQL name: %1").arg(identifier));
    // The pattern admits no double quote, so the name needs no escaping inside the quotes. Quoting
    // also lets a name that is an SQL keyword serve as an identifier.
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

QStringList LocalSchema::plainIndexColumns(const QString &table)
{
    // A table without an entry, such as ProductCategory, gives an empty list and ends up with just
    // the unique index on id.
    return plainIndexes().value(table);
}

// Works in three passes: count the extensions, split each record's columns, then write the
// statements. The split depends on the current field list, so a new field must go at the end of
// its record together with a new step that extends the table. Take columns a, b, c and one
// extension: the table is created with a and b, and c is added. Appending d without a new step
// would move c into the CREATE and let the old version add d, which a file already past that
// version would never get.
std::vector<SchemaMigration> LocalSchema::migrations(const RecordDictionary &dictionary)
{
    // The columns of each table, without _local_id, in the record's order; the last ones
    // are held back for the versions that extend the table.
    QHash<QString, int> extensions;
    // The whole history is counted before any column is split, because even the first CREATE TABLE
    // has to leave out what the last version adds.
    for (const Step &step : steps()) {
        for (const QString &table : step.extends)
            ++extensions[table];
    }
    // Used up during the walk over the steps: each extension takes the front column away, so the
    // next one for the same table finds its successor.
    QHash<QString, std::vector<Column>> later; // the columns still to add, in order
    // Also serves below as the test for whether the dictionary has a record type at all.
    QHash<QString, std::vector<Column>> initial;
    for (const RecordAdapter *adapter : dictionary.adapters()) {
        std::vector<Column> columns;
        for (const FieldInfo &f : adapter->fields())
            columns.push_back({ f.localColumn, localColumnType(f.kind) });
        // A table that is never extended counts as 0 and keeps all its columns. The cap leaves at
        // least one column for the CREATE: with 4 columns and 1 extension, held is min(1, 3) = 1.
        // It relies on every record having at least one field, as the subtraction would otherwise
        // give -1.
        const int held = std::min<int>(extensions.value(adapter->tableName()), int(columns.size()) - 1);
        // Both lists are cut at the same position, so each column lands in exactly one of them and
        // the record's order is kept across the two.
        initial.insert(adapter->tableName(), std::vector<Column>(columns.begin(), columns.end() - held));
        later.insert(adapter->tableName(), std::vector<Column>(columns.end() - held, columns.end()));
    }

    std::vector<SchemaMigration> out;
    // The output takes its order from the steps, so new steps belong at the end with a higher
    // version than the last.
    for (const Step &step : steps()) {
        SchemaMigration m;
        m.version = step.version;
        for (const QString &table : step.creates) {
            if (!initial.contains(table))
                continue; // a record type this build does not mirror
            // In SQLite an INTEGER PRIMARY KEY is the rowid itself, so the database assigns the
            // key when an insert leaves it out. It is written here because the records' field
            // lists do not contain it.
            QStringList definitions { QStringLiteral("\"_local_id\" INTEGER PRIMARY KEY") };
            for (const Column &c : initial.value(table))
                definitions.append(columnDefinition(c));
            // Covers a transient column born with its table. It stands after the record's own
            // columns, and for LicenceRoom it is dropped again in version 20261022072150, before
            // version 20261022073418 extends the table.
            for (const TransientColumn &t : kTransient) {
                if (QLatin1String(t.table) == table && t.added == step.version)
                    definitions.append(columnDefinition({ QString::fromLatin1(t.column), QString::fromLatin1(t.type) }));
            }
            // The table must precede its indexes in the list. Both arguments go to a single arg
            // call, so text from the first is not searched for place markers again.
            m.statements.append(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table), definitions.join(QStringLiteral(", "))));
            // Makes SQLite refuse a second row with the same id, and requires each mirrored record
            // to have an id column among its initial ones. Index names share one namespace across
            // the database, hence the table name inside: index_Site_on_id.
            m.statements.append(
                QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (\"id\")").arg(quoted(QStringLiteral("index_%1_on_id").arg(table)), quoted(table)));
            // Magazine, for example, gets index_Magazine_on_org_id and index_Magazine_on_site_id.
            for (const QString &column : plainIndexColumns(table))
                m.statements.append(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                        .arg(quoted(QStringLiteral("index_%1_on_%2").arg(table, column)), quoted(table), quoted(column)));
        }
        for (const TransientColumn &t : kTransient) {
            const QString table = QString::fromLatin1(t.table);
            // The creates test keeps a column that already went into this version's CREATE TABLE
            // from being added a second time.
            if (t.added == step.version && !step.creates.contains(table) && initial.contains(table))
                m.statements.append(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                        .arg(quoted(table), columnDefinition({ QString::fromLatin1(t.column), QString::fromLatin1(t.type) })));
        }
        for (const QString &table : step.extends) {
            auto it = later.find(table);
            // Nothing is left to add when the dictionary lacks the type, or when the cap above
            // held back fewer columns than there are extensions.
            if (it == later.end() || it->empty())
                continue;
            // A copy, not a reference: the erase on the next line would leave a reference pointing
            // at a different column.
            const Column next = it->front();
            it->erase(it->begin());
            // SQLite puts an added column at the end of the table, which is why only a record's
            // trailing columns can be supplied this way.
            m.statements.append(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(table), columnDefinition(next)));
        }
        // SQLite does not drop a column that an index uses, so a column meant to go must not
        // appear in plainIndexes; picture_list and room do not.
        if (step.dropTable && initial.contains(QString::fromLatin1(step.dropTable)))
            m.statements.append(
                QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoted(QString::fromLatin1(step.dropTable)), quoted(QString::fromLatin1(step.dropColumn))));
        // A version is passed on even when none of its tables is mirrored and its statement list
        // is empty, so the sequence of versions is the same for every dictionary.
        out.push_back(std::move(m));
    }
    return out;
}

} // namespace vorda
