/*
 * Checks the SQLite mirror of the backend's records, from its list of schema versions up to typed
 * reads and writes. Most tests that open a database build a Fixture, whose constructor migrates a
 * new file in a temporary folder, so no rows pass from one test to the next. Database work runs as
 * tasks, and awaitTask turns each into a plain result before the next step; only the test with a
 * blocked worker keeps tasks open on purpose. Writes carry an epoch read from the mirror
 * beforehand, and the reset test shows what happens to a write with an outdated one.
 */
#include "await_task.h"
#include "records/all_records.h"
#include "records/imports/product_category.h"
#include "store/local_mirror.h"
#include "store/local_schema.h"
#include "store/record_dictionary.h"
#include "store/schema_migrator.h"

#include <QFile>
#include <QSemaphore>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace vorda;
using vorda::testing::awaitTask;

namespace {

// Counts of the complete mirror: a record type, table or index that goes missing fails.
constexpr int kAllRecordTypes = 85;
// Counts the unique id index of each table as well as the plain ones: 85 tables give 85 id
// indexes, which leaves 99 plain column indexes.
constexpr int kAllIndexes = 184;
// Both the number of migrations and the number of rows in schema_versions after a full run. A new
// migration raises it and also moves the last version number that the tests below compare with.
constexpr int kVersions = 61;

SqlResult query(Database &db, const QString &sql, SqlValues args = {})
{
    return awaitTask(db.query(sql, std::move(args)));
}

// Reads the first column of the first row, so the statement must return at least one row; front()
// on an empty result is undefined. The count(*) queries here meet this, as they give one row even
// when nothing matches.
qint64 scalar(Database &db, const QString &sql, SqlValues args = {})
{
    return query(db, sql, std::move(args)).rows.front().front().asInteger();
}

// Builds the row through the local adapter, with no primaryKey set. An upsert can therefore match
// it to a stored row only by its id.
LocalRow category(const QString &id, const QString &name, qint64 position)
{
    ProductCategory c;
    c.id = id;
    c.name = name;
    c.position = position;
    return RecordDictionary::local().find<ProductCategory>()->toLocalRow(c);
}

// The order of the members matters: mirror takes its path from dir, so dir must be constructed
// first. Destruction runs the other way round, so the mirror goes before its folder is removed.
struct Fixture {
    QTemporaryDir dir;
    LocalMirror mirror { LocalDatabaseFactory::create(), dir.filePath(QStringLiteral("m.sqlite")), RecordDictionary::local() };
    Fixture()
    {
        awaitTask(mirror.migrate());
    }
    const RecordAdapter &categories() const
    {
        return *RecordDictionary::local().find<ProductCategory>();
    }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test whose name it extends.
class LocalMirrorTest : public QObject
{
    Q_OBJECT

private slots:
    // Walks both dictionaries by the same index, so they must list their adapters in the same
    // order as well as hold the same tables.
    void dictionariesHoldEveryRecordTypeOnce()
    {
        const RecordDictionary &local = RecordDictionary::local();
        const RecordDictionary &server = RecordDictionary::server();
        QCOMPARE(local.size(), qsizetype(AllRecords::size));
        QCOMPARE(local.size(), kAllRecordTypes);
        QCOMPARE(server.size(), local.size());
        QSet<QString> tables;
        QSet<QString> views;
        for (qsizetype i = 0; i < local.size(); ++i) {
            const RecordAdapter *l = local.adapters()[std::size_t(i)];
            const RecordAdapter *s = server.adapters()[std::size_t(i)];
            QCOMPARE(s->tableName(), l->tableName());
            QVERIFY(s != l); // alike, but separate instances
            QCOMPARE(local.findTable(l->tableName()), l);
            tables.insert(l->tableName());
            views.insert(l->viewName());
        }
        // The sets drop duplicates, so equal sizes prove the names unique: two adapters sharing
        // one table name would leave 84 entries for 85 adapters.
        QCOMPARE(tables.size(), local.size());
        QCOMPARE(views.size(), local.size());
        QVERIFY(local.find<ProductCategory>() != server.find<ProductCategory>());
        QCOMPARE(local.find<ProductCategory>()->viewName(), QStringLiteral("product_categories"));
    }

    // Reads the migrations as text without running them. Versions must rise strictly, which also
    // rules out a number used twice.
    void everyMirroredTableIsCreatedOnceAndEveryVersionDoesSomething()
    {
        const auto migrations = LocalSchema::migrations(RecordDictionary::local());
        QCOMPARE(int(migrations.size()), kVersions);
        QHash<QString, int> created;
        qint64 previous = 0;
        for (const SchemaMigration &m : migrations) {
            QVERIFY(m.version > previous);
            previous = m.version;
            for (const QString &s : m.statements) {
                if (s.startsWith(QStringLiteral("CREATE TABLE ")))
                    ++created[s.section(QLatin1Char('"'), 1, 1)];
            }
        }
        // A table that is never created reads as 0 and one created twice as 2, so both fail here.
        // A created table without an adapter passes this loop; the table count of the fresh mirror
        // catches it.
        for (const RecordAdapter *a : RecordDictionary::local().adapters())
            QVERIFY2(created.value(a->tableName()) == 1, qPrintable(a->tableName()));
        QCOMPARE(migrations.front().version, Q_INT64_C(20261020194657));
        QCOMPARE(migrations.back().version, Q_INT64_C(20261028122217));
        for (const SchemaMigration &m : migrations)
            QVERIFY2(!m.statements.isEmpty(), qPrintable(QString::number(m.version)));
    }

    // Compares what SQLite itself reports after all migrations with what the adapters expect, so a
    // migration and a record type that drift apart fail here.
    void aFreshMirrorHasEveryTableWithItsRecordsColumnsAndIndexes()
    {
        Fixture f;
        Database &db = f.mirror.database();
        int indexes = 0;
        for (const RecordAdapter *a : RecordDictionary::local().adapters()) {
            // The name notnull is quoted because it is an SQLite keyword. Ordering by cid gives
            // the columns in table order, which the comparison by index below depends on.
            const SqlResult info
                = query(db, QStringLiteral("SELECT name, type, pk, \"notnull\" FROM pragma_table_info(?) ORDER BY cid"), { SqlValue::text(a->tableName()) });
            QCOMPARE(info.rows.size(), a->localColumns().size());
            for (std::size_t i = 0; i < info.rows.size(); ++i) {
                // The adapter's columns must be in the order of the table, with the integer key
                // first.
                const LocalColumn &c = a->localColumns()[i];
                QCOMPARE(info.rows[i].at(0).asText(), c.column);
                // SQLite reports "integer" as INTEGER.
                QCOMPARE(info.rows[i].at(1).asText().toLower(), i == 0 ? QStringLiteral("integer") : localColumnType(c.type).toLower());
                // SQLite numbers the columns of a primary key from 1 and gives 0 for the others,
                // so this accepts the first column as the whole key.
                QCOMPARE(info.rows[i].at(2).asInteger(), i == 0 ? 1 : 0);
                QCOMPARE(info.rows[i].at(3).asInteger(), 0); // every column accepts null
            }
            QStringList expected { QStringLiteral("index_%1_on_id").arg(a->tableName()) };
            for (const QString &column : LocalSchema::plainIndexColumns(a->tableName()))
                expected.append(QStringLiteral("index_%1_on_%2").arg(a->tableName(), column));
            // Origin 'c' keeps the indexes made by CREATE INDEX and leaves out those SQLite adds
            // by itself for constraints.
            const SqlResult names = query(
                db, QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin = 'c' ORDER BY name"), { SqlValue::text(a->tableName()) });
            QStringList actual;
            for (const SqlValues &row : names.rows) {
                actual.append(row.at(0).asText());
                // Only the index on id may be unique. An index on parent_id would end in
                // _on_parent_id, which does not match the suffix, so it has to allow duplicates.
                QCOMPARE(row.at(1).asInteger(), row.at(0).asText().endsWith(QStringLiteral("_on_id")) ? 1 : 0);
            }
            // The query sorts by name in SQLite's binary order, which agrees with Qt's order for
            // ASCII names, so sorting this side is enough.
            expected.sort();
            QCOMPARE(actual, expected);
            indexes += int(actual.size());
        }
        QCOMPARE(scalar(db, QStringLiteral("SELECT count(*) FROM \"schema_versions\"")), kVersions);
        // Leaves out the migrator's own version table and sqlite_sequence, which SQLite creates
        // when a table uses AUTOINCREMENT.
        const qint64 tables
            = scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT IN ('schema_versions', 'sqlite_sequence')"));
        QCOMPARE(tables, qint64(kAllRecordTypes));
        QCOMPARE(indexes, kAllIndexes);
    }

    // Opens one file twice: first directly, to stop at an early version and add a row, then
    // through the mirror, which has to apply just the remaining versions around that row.
    void aFileAtAnOlderVersionMigratesAndKeepsItsRows()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.sqlite"));
        auto db = awaitTask(LocalDatabaseFactory::create().openDatabase(path));
        // Stop right after the version that added picture_list to ProductItem.
        std::vector<SchemaMigration> early = LocalSchema::migrations(RecordDictionary::local());
        // Cuts the list at the first later version. This relies on the versions being in ascending
        // order, as checked above.
        early.erase(std::find_if(early.begin(), early.end(),
                        [](const SchemaMigration &m) {
                            return m.version > 20261021075659;
                        }),
            early.end());
        QCOMPARE(awaitTask(SchemaMigrator::migrate(*db, early)), Q_INT64_C(20261021075659));
        QCOMPARE(scalar(*db, QStringLiteral("SELECT count(*) FROM pragma_table_info('ProductItem') WHERE name = 'picture_list'")), 1);
        // At this version ProductCategory is one column short of today's record; that column is
        // the one checked as empty after the upgrade.
        QCOMPARE(scalar(*db, QStringLiteral("SELECT count(*) FROM pragma_table_info('ProductCategory')")) + 1,
            qint64(RecordDictionary::local().find<ProductCategory>()->localColumns().size()));
        // Plain SQL names only columns that exist at this version, while the adapter describes the
        // latest set.
        awaitTask(db->execute(QStringLiteral("INSERT INTO \"ProductCategory\" (\"id\", \"name\", \"depth\", \"position\") VALUES ('c1', 'Boosters', 0, 1)")));
        // Gives up this handle before the mirror opens the same file.
        db.reset();

        LocalMirror mirror(LocalDatabaseFactory::create(), path, RecordDictionary::local());
        QCOMPARE(awaitTask(mirror.migrate()), Q_INT64_C(20261028122217));
        Database &m = mirror.database();
        // A later version removes picture_list again, so its absence shows that the upgrade ran
        // past the early stop.
        QCOMPARE(scalar(m, QStringLiteral("SELECT count(*) FROM pragma_table_info('ProductItem') WHERE name = 'picture_list'")), 0);
        const auto rows = awaitTask(mirror.readAll<ProductCategory>());
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows.front().name, QStringLiteral("Boosters"));
        QVERIFY(!rows.front().explosiveDefault.has_value()); // the column a later version added
        // A second run finds nothing to do.
        QCOMPARE(awaitTask(mirror.migrate()), Q_INT64_C(20261028122217));
        // The versions applied by the first opening count too, and repeating the run adds no row
        // for any of them.
        QCOMPARE(scalar(m, QStringLiteral("SELECT count(*) FROM \"schema_versions\"")), kVersions);
    }

    // Rows are matched by id. The counts tell a real change from a repeated row, and an updated
    // row must keep its local key.
    void upsertUpdatesInPlaceAndSkipsUnchangedRows()
    {
        Fixture f;
        const quint64 epoch = f.mirror.epoch();
        auto first = awaitTask(f.mirror.upsertRows(f.categories(), { category("a", "A", 1), category("b", "B", 2) }, epoch));
        QCOMPARE(first->written, 2);
        const auto keys = awaitTask(f.mirror.readKeys(f.categories(), 0, 10));
        QCOMPARE(keys.size(), std::size_t(2));

        auto second = awaitTask(f.mirror.upsertRows(f.categories(), { category("a", "A", 1), category("b", "B2", 2), category("c", "C", 3) }, epoch));
        // Written covers updates and inserts alike: b has a new name and c is new, which makes 2,
        // while a is identical and counts as unchanged.
        QCOMPARE(second->written, 2);
        QCOMPARE(second->unchanged, 1);
        const auto after = awaitTask(f.mirror.readKeys(f.categories(), 0, 10));
        QCOMPARE(after.size(), std::size_t(3));
        QCOMPARE(after[0], keys[0]); // same _local_id for the same id
        QCOMPARE(after[1], keys[1]);
        const auto b = awaitTask(f.mirror.readWhere<ProductCategory>(QStringLiteral("id"), SqlValue::text(QStringLiteral("b"))));
        QCOMPARE(b.size(), std::size_t(1));
        QCOMPARE(b.front().name, QStringLiteral("B2"));
        // The record read back carries its _local_id as primaryKey, the same value that readKeys
        // gave before the update.
        QCOMPARE(b.front().primaryKey, std::optional<qint64>(keys[1].localId));
    }

    void keysAreReadInPagesAndDeletedByKey()
    {
        Fixture f;
        std::vector<LocalRow> rows;
        // Pads the number to two digits, giving id-00 to id-24.
        for (int i = 0; i < 25; ++i)
            rows.push_back(category(QStringLiteral("id-%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("n"), i));
        awaitTask(f.mirror.upsertRows(f.categories(), rows, f.mirror.epoch()));
        std::vector<LocalMirror::RowKey> all;
        // Starting at 0 misses nothing, since SQLite hands out row keys from 1 in an empty table.
        qint64 after = 0;
        for (;;) {
            // Reads 10, 10 and 5 keys, then an empty page that ends the loop.
            const auto page = awaitTask(f.mirror.readKeys(f.categories(), after, 10));
            if (page.empty())
                break;
            QVERIFY(page.size() <= 10);
            all.insert(all.end(), page.begin(), page.end());
            // The last key read is the exclusive lower bound of the next page. Were it inclusive,
            // the last row would come back each time and the loop would not end.
            after = page.back().localId;
        }
        QCOMPARE(all.size(), std::size_t(25));
        QCOMPARE(all.back().id, QStringLiteral("id-24"));
        // A key already gone is not an error and not counted.
        const auto deleted = awaitTask(f.mirror.deleteByLocalIds(f.categories(), { all[0].localId, all[1].localId, 99999 }, f.mirror.epoch()));
        QCOMPARE(deleted, std::optional<qint64>(2));
        QCOMPARE(awaitTask(f.mirror.readRows(f.categories())).size(), std::size_t(23));
    }

    // A column name cannot be bound as an SQL parameter, so a read has to check it against the
    // record. It accepts the name of the C++ field, not that of the column.
    void readsTakeOnlyFieldsOfTheRecord_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("field name") << QStringLiteral("parentId") << true;
        QTest::newRow("column name") << QStringLiteral("parent_id") << false;
        QTest::newRow("injection") << QStringLiteral("id\" OR 1=1 --") << false;
        QTest::newRow("unknown") << QStringLiteral("colour") << false;
    }
    void readsTakeOnlyFieldsOfTheRecord()
    {
        QFETCH(QString, field);
        QFETCH(bool, accepted);
        Fixture f;
        ProductCategory child;
        child.id = QStringLiteral("child");
        child.name = QStringLiteral("Child");
        child.parentId = QStringLiteral("root");
        // The value "root" is the id of one row and the parentId of the other, so finding only the
        // child proves that the right column was searched.
        awaitTask(f.mirror.upsertRows(
            f.categories(), { category("root", "Root", 0), RecordDictionary::local().find<ProductCategory>()->toLocalRow(child) }, f.mirror.epoch()));
        // Both ways out are checked: a refused name that returns rows fails at the first check,
        // and an accepted name that throws fails in the handler.
        try {
            const auto found = awaitTask(f.mirror.readWhere<ProductCategory>(field, SqlValue::text(QStringLiteral("root"))));
            QVERIFY(accepted);
            QCOMPARE(found.size(), std::size_t(1));
            // The stored record has a local key and child has none, so the key is copied over
            // before comparing every other field.
            QCOMPARE(found.front(), ([&] {
                ProductCategory c = child;
                c.primaryKey = found.front().primaryKey;
                return c;
            }()));
        } catch (const StateError &e) {
            QVERIFY2(!accepted, e.what());
        }
    }

    // A record without a local key is matched to its stored row by id. The second save therefore
    // updates that row and returns its key instead of adding another row.
    void saveRecordFindsTheStoredRowById()
    {
        Fixture f;
        ProductCategory c;
        c.id = QStringLiteral("x");
        c.name = QStringLiteral("First");
        const std::optional<ProductCategory> saved = awaitTask(f.mirror.saveRecord(c, f.mirror.epoch()));
        QVERIFY(saved && saved->primaryKey);
        c.primaryKey = saved->primaryKey;
        QCOMPARE(*saved, c);
        ProductCategory again; // same id, from the server: no key of its own
        again.id = QStringLiteral("x");
        again.name = QStringLiteral("Second");
        const std::optional<ProductCategory> savedAgain = awaitTask(f.mirror.saveRecord(again, f.mirror.epoch()));
        QVERIFY(savedAgain);
        QCOMPARE(savedAgain->primaryKey, saved->primaryKey);
        QCOMPARE(savedAgain->name, QStringLiteral("Second"));
        const auto all = awaitTask(f.mirror.readAll<ProductCategory>());
        QCOMPARE(all.size(), std::size_t(1));
        QCOMPARE(all.front().name, QStringLiteral("Second"));
    }

    // The caller's record changes or goes while the save waits for the worker.
    void aSaveKeepsARecordOfItsOwn_data()
    {
        QTest::addColumn<bool>("gone");
        QTest::newRow("changed meanwhile") << false;
        QTest::newRow("gone meanwhile") << true;
    }
    void aSaveKeepsARecordOfItsOwn()
    {
        QFETCH(bool, gone);
        Fixture f;
        ProductCategory stored;
        stored.id = QStringLiteral("x");
        stored.name = QStringLiteral("First");
        // Stores a row with the same id first, so the delayed save also has to find an existing
        // key.
        const auto first = awaitTask(f.mirror.saveRecord(stored, f.mirror.epoch()));
        QVERIFY(first);
        auto record = std::make_unique<ProductCategory>();
        record->id = QStringLiteral("x");
        record->name = QStringLiteral("Second");
        // The worker is busy until the caller is done with its record.
        QSemaphore gate;
        // Queued before the save, this blocks the worker on the semaphore, so the save cannot
        // reach the database until the gate opens.
        auto busy = f.mirror.database().run([&gate](SqlConnection &) {
            gate.acquire();
        });
        // The task is kept unawaited here, so the caller's record can change or be freed while the
        // save is pending.
        auto save = f.mirror.saveRecord(*record, f.mirror.epoch());
        if (gone) {
            record.reset();
        } else {
            record->id = QStringLiteral("y");
            record->name = QStringLiteral("Other");
        }
        // Has to come before either task is awaited, since neither can finish while the gate is
        // closed. Awaiting busy then ensures that nothing still uses gate, which lives on this
        // stack.
        gate.release();
        awaitTask(std::move(busy));
        const std::optional<ProductCategory> saved = awaitTask(std::move(save));
        QVERIFY(saved);
        QCOMPARE(saved->id, QStringLiteral("x"));
        QCOMPARE(saved->name, QStringLiteral("Second"));
        QCOMPARE(saved->primaryKey, first->primaryKey);
        const auto all = awaitTask(f.mirror.readAll<ProductCategory>());
        QCOMPARE(all.size(), std::size_t(1));
        QCOMPARE(all.front(), *saved);
        // The key comes back only in the returned record; the caller's own object is left as it
        // was.
        if (!gone)
            QCOMPARE(record->primaryKey, std::nullopt);
    }

    void aResetLeavesAnEmptyMigratedMirrorAndDropsOlderWrites()
    {
        Fixture f;
        awaitTask(f.mirror.upsertRows(f.categories(), { category("a", "A", 1) }, f.mirror.epoch()));
        // Stands for work that started before the reset and still holds the old epoch.
        const quint64 before = f.mirror.epoch();
        awaitTask(f.mirror.reset());
        // SQLite keeps recent writes in the -wal file beside the database, so old rows could
        // remain there. It must be gone or empty.
        QVERIFY(!QFile::exists(f.mirror.path() + QStringLiteral("-wal")) || QFile(f.mirror.path() + QStringLiteral("-wal")).size() == 0);
        awaitTask(f.mirror.migrate());
        QCOMPARE(awaitTask(f.mirror.readRows(f.categories())).size(), std::size_t(0));
        // A refresh that began before the reset stores nothing after it.
        QCOMPARE(awaitTask(f.mirror.upsertRows(f.categories(), { category("old", "Old", 1) }, before)), std::nullopt);
        QCOMPARE(awaitTask(f.mirror.readRows(f.categories())).size(), std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(LocalMirrorTest)
#include "local_mirror_test.moc"
