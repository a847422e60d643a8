// The same checks over every record type of the mirror: a record joins by being in
// AllRecords (records/all_records.h). The build makes one executable per folder's
// list (VORDA_RECORD_LIST names it), so that the instantiations over every type
// compile side by side rather than in one long step.

#include "record_samples.h"
#include "records/all_records.h"
#include "sqlite_table.h"
#include "test_printing.h"

#include <QJsonArray>
#include <QSet>
#include <QTest>
#include <functional>
#include <type_traits>

using namespace vorda;
using vorda::test::fullServerRow;
using vorda::test::requiredServerRow;
using vorda::test::SqliteTable;

namespace {

using CheckedRecords = VORDA_RECORD_LIST;
// A list joined into AllRecords needs an executable of its own (tests/records/CMakeLists.txt).
static_assert(SectionRecords::size + ImportRecords::size + StockRecords::size == AllRecords::size);

// The one field of the system read from a server column of another name.
const QSet<QString> renamedFields { QStringLiteral("VehicleDefect.grade") };

LocalRow withKey(qint64 key, const LocalRow &row)
{
    LocalRow out { { QStringLiteral("_local_id"), SqlValue::integer(key) } };
    for (const auto &[c, v] : row)
        out.append(c, v);
    return out;
}

template<class R> void mapsMatchStruct()
{
    const ModelAdapter<R> adapter;
    const auto &table = RecordTraits<R>::fields;
    QVERIFY(!adapter.viewName().isEmpty());

    // Every member of the struct is in the table, in the struct's order, after
    // primaryKey: the members the table names lie one after another with no room
    // left between them for another.
    R probe {};
    struct Place {
        std::ptrdiff_t offset;
        std::size_t size;
        std::size_t align;
    };
    const auto place = [&probe](auto member) {
        using M = std::remove_reference_t<decltype(probe.*member)>;
        return Place { reinterpret_cast<const char *>(&(probe.*member)) - reinterpret_cast<const char *>(&probe), sizeof(M), alignof(M) };
    };
    const auto alignUp = [](std::size_t n, std::size_t align) {
        return (n + align - 1) / align * align;
    };
    Place previous = place(&R::primaryKey);
    QCOMPARE(previous.offset, std::ptrdiff_t(0));
    for (const Field<R> &f : table) {
        const Place here = std::visit(place, f.member);
        QVERIFY2(std::size_t(here.offset) == alignUp(std::size_t(previous.offset) + previous.size, here.align), f.name);
        previous = here;
    }
    QCOMPARE(sizeof(R), alignUp(std::size_t(previous.offset) + previous.size, alignof(R)));

    QSet<QString> names;
    QSet<QString> columns;
    for (const FieldInfo &f : adapter.fields()) {
        QVERIFY2(!names.contains(f.name), qPrintable(f.name));
        QVERIFY2(!columns.contains(f.localColumn), qPrintable(f.localColumn));
        names.insert(f.name);
        columns.insert(f.localColumn);
        QCOMPARE(f.name, vorda::test::camel(f.localColumn));
        if (!renamedFields.contains(adapter.tableName() + QLatin1Char('.') + f.name))
            QCOMPARE(f.serverColumn, f.localColumn);
        if (f.kind == FieldKind::textList)
            QVERIFY2(!f.required, "lists are optional");
    }
    QCOMPARE(adapter.fields().front().name, QStringLiteral("id"));
    QCOMPARE(adapter.fields().front().kind, FieldKind::text);
    QVERIFY(adapter.fields().front().required);

    QCOMPARE(adapter.serverColumns().size(), adapter.fields().size());
    QCOMPARE(adapter.localColumns().size(), adapter.fields().size() + 1);
    QCOMPARE(adapter.localColumns().front().column, QStringLiteral("_local_id"));
    QCOMPARE(adapter.primaryKeyQuery(), QStringLiteral("        SELECT * FROM `%1` WHERE id = ? LIMIT 1").arg(adapter.tableName()));
}

template<class R> void roundTripThroughTable()
{
    const ModelAdapter<R> adapter;
    SqliteTable db;
    db.create(adapter);

    const R fromServer = adapter.fromServerJson(fullServerRow(adapter));
    QVERIFY(!fromServer.primaryKey);
    const LocalRow local = adapter.toLocalRow(fromServer);
    QCOMPARE(qsizetype(local.size()), qsizetype(adapter.fields().size()));
    for (qsizetype i = 0; i < local.size(); ++i) {
        QCOMPARE(local.at(i).first, adapter.fields()[std::size_t(i)].localColumn);
        QVERIFY2(!local.at(i).second.isNull(), qPrintable(local.at(i).first));
    }
    // The type-erased path gives the same row.
    QCOMPARE(static_cast<const RecordAdapter &>(adapter).localRowFromServerJson(fullServerRow(adapter)), local);

    R record = fromServer;
    QCOMPARE(adapter.primaryKeyById(record, db), std::optional<qint64>());
    const qint64 key = db.upsert(adapter, record);
    QCOMPARE(record.primaryKey, std::optional<qint64>(key));
    QCOMPARE(adapter.primaryKeyById(record, db), std::optional<qint64>(key));

    const std::vector<LocalRow> stored = db.selectAll(adapter.tableName());
    QCOMPARE(stored.size(), std::size_t(1));
    const R back = adapter.fromLocalRow(stored.front());
    QCOMPARE(back.primaryKey, std::optional<qint64>(key));
    R expected = fromServer;
    expected.primaryKey = key;
    QVERIFY(back == expected);

    // Upserting the same id again updates that row in place and keeps its key.
    R again = adapter.fromServerJson(fullServerRow(adapter));
    QCOMPARE(db.upsert(adapter, again), key);
    QCOMPARE(db.selectAll(adapter.tableName()).size(), std::size_t(1));

    // Another id gets a row and a key of its own.
    QJsonObject other = fullServerRow(adapter);
    other.insert(QStringLiteral("id"), QStringLiteral("another id"));
    R second = adapter.fromServerJson(other);
    QVERIFY(db.upsert(adapter, second) != key);
    QCOMPARE(db.selectAll(adapter.tableName()).size(), std::size_t(2));
}

template<class R> void requiredFieldsOnly()
{
    const ModelAdapter<R> adapter;
    SqliteTable db;
    db.create(adapter);

    // Only the required columns: every optional field is empty and stored as null.
    R record = adapter.fromServerJson(requiredServerRow(adapter));
    const LocalRow local = adapter.toLocalRow(record);
    for (qsizetype i = 0; i < local.size(); ++i)
        QCOMPARE(local.at(i).second.isNull(), !adapter.fields()[std::size_t(i)].required);
    db.upsert(adapter, record);
    QVERIFY(adapter.fromLocalRow(db.selectAll(adapter.tableName()).front()) == record);

    // Leaving out any one required column fails, naming it.
    for (const FieldInfo &f : adapter.fields()) {
        if (!f.required)
            continue;
        QJsonObject row = requiredServerRow(adapter);
        row.remove(f.serverColumn);
        try {
            (void)adapter.fromServerJson(row);
            QFAIL(qPrintable(f.serverColumn + QStringLiteral(" missing converted")));
        } catch (const TypeFailure &e) {
            QCOMPARE(e.column(), f.serverColumn);
            QCOMPARE(e.record(), adapter.tableName());
        }
    }

    // Locally a null required truth value reads as false; any other required null fails.
    const LocalRow full = withKey(1, adapter.toLocalRow(adapter.fromServerJson(fullServerRow(adapter))));
    for (const FieldInfo &f : adapter.fields()) {
        if (!f.required)
            continue;
        LocalRow row;
        for (const auto &[c, v] : full)
            row.append(c, c == f.localColumn ? SqlValue() : v);
        if (f.kind == FieldKind::truthValue) {
            QCOMPARE(adapter.toLocalRow(adapter.fromLocalRow(row)).value(f.localColumn), SqlValue::integer(0));
        } else {
            QVERIFY_THROWS_EXCEPTION(TypeFailure, adapter.checkLocalRow(row));
        }
    }
}

struct RecordCase {
    QString name;
    std::function<void()> mapsMatchStruct;
    std::function<void()> roundTrip;
    std::function<void()> requiredOnly;
};

const std::vector<RecordCase> &cases()
{
    static const std::vector<RecordCase> all = [] {
        std::vector<RecordCase> out;
        CheckedRecords::forEach([&out]<class R>() {
            out.push_back({ QString::fromLatin1(RecordTraits<R>::tableName), &mapsMatchStruct<R>, &roundTripThroughTable<R>, &requiredFieldsOnly<R> });
        });
        return out;
    }();
    return all;
}

void addRecordRows()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(cases().size()); ++i)
        QTest::newRow(qPrintable(cases()[std::size_t(i)].name)) << i;
}

} // namespace

class AllRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void namesAreUnique();
    void mapsMatchStruct_data()
    {
        addRecordRows();
    }
    void mapsMatchStruct()
    {
        QFETCH(int, index);
        cases()[std::size_t(index)].mapsMatchStruct();
    }
    void roundTrip_data()
    {
        addRecordRows();
    }
    void roundTrip()
    {
        QFETCH(int, index);
        cases()[std::size_t(index)].roundTrip();
    }
    void requiredFieldsOnly_data()
    {
        addRecordRows();
    }
    void requiredFieldsOnly()
    {
        QFETCH(int, index);
        cases()[std::size_t(index)].requiredOnly();
    }
};

void AllRecordsTest::namesAreUnique()
{
    const auto adapters = makeAllRecordAdapters();
    QCOMPARE(adapters.size(), AllRecords::size);
    QSet<QString> views;
    QSet<QString> tables;
    for (const auto &a : adapters) {
        QVERIFY2(!views.contains(a->viewName()), qPrintable(a->viewName()));
        QVERIFY2(!tables.contains(a->tableName()), qPrintable(a->tableName()));
        views.insert(a->viewName());
        tables.insert(a->tableName());
    }
    // Each call makes instances of its own.
    QVERIFY(makeAllRecordAdapters().front().get() != adapters.front().get());
}

QTEST_GUILESS_MAIN(AllRecordsTest)
#include "all_records_test.moc"
