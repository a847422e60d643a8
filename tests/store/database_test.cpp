#include "await_task.h"
#include "store/database.h"
#include "store/local_database_factory.h"
#include "store/sql_error.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>

using namespace vorda;
using vorda::testing::awaitTask;

namespace {

std::shared_ptr<Database> openFile(const QString &path, const LocalDatabaseFactory &factory = LocalDatabaseFactory::create())
{
    return awaitTask(factory.openDatabase(path));
}

// Gives the first column of the first row, or a null value when there are no rows, so a caller
// can't tell an empty result from a stored NULL.
SqlValue scalar(Database &db, const QString &sql, SqlValues args = {})
{
    const SqlResult result = awaitTask(db.query(sql, std::move(args)));
    if (result.rows.empty())
        return SqlValue();
    return result.rows.front().front();
}

qint64 rowCount(Database &db, const QString &table)
{
    // SQL can't bind a table name as a parameter, so it is written into the statement in quotes.
    // The name must not contain a double quote itself.
    return scalar(db, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).asInteger();
}

} // namespace

class DatabaseTest : public QObject
{
    Q_OBJECT

private slots:
    void valuesKeepTheirStorageClass_data()
    {
        QTest::addColumn<SqlValue>("value");
        QTest::newRow("integer 1") << SqlValue::integer(1);
        QTest::newRow("real 1.0") << SqlValue::real(1.0);
        // This is 2^53 + 1, the first whole number a double can't hold. Passing through a double
        // on the way would bring it back as 9007199254740992.
        QTest::newRow("large integer") << SqlValue::integer(Q_INT64_C(9007199254740993));
        // The length is given because the text has a nul inside, where a search for the end would
        // stop. The 8 units are the seven written characters and the closing nul of the literal.
        QTest::newRow("text with nul and umlaut") << SqlValue::text(QString::fromUtf16(u"Gr\u00fc\u00dfe\0x", 8));
        QTest::newRow("text that looks like a number") << SqlValue::text(QStringLiteral("12"));
        QTest::newRow("blob") << SqlValue::blob(QByteArray("\x00\x01\xff", 3));
        QTest::newRow("null") << SqlValue();
    }
    void valuesKeepTheirStorageClass()
    {
        QFETCH(SqlValue, value);
        auto db = awaitTask(Database::open(QStringLiteral(":memory:")));
        // An untyped column: SQLite keeps each value's own class, nothing converts it.
        awaitTask(db->execute(QStringLiteral("CREATE TABLE t(v)")));
        QCOMPARE(awaitTask(db->execute(QStringLiteral("INSERT INTO t(v) VALUES (?)"), { value })), 1);
        const SqlValue back = scalar(*db, QStringLiteral("SELECT v FROM t"));
        QCOMPARE(back.storageClass(), value.storageClass());
        QVERIFY(back == value);
    }

    void statementsRunOnTheWorkerAndResultsComeBackHome()
    {
        auto db = awaitTask(Database::open(QStringLiteral(":memory:")));
        QThread *ui = QThread::currentThread();
        // A job's return value becomes the task's result, so the worker can report its own thread.
        QThread *ran = awaitTask(db->run([](SqlConnection &) {
            return QThread::currentThread();
        }));
        QVERIFY(ran != ui);
        // A second job runs on the same worker: one thread per database.
        QCOMPARE(awaitTask(db->run([](SqlConnection &) {
            return QThread::currentThread();
        })),
            ran);
    }

    void failuresComeBackAsSqlErrors_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::newRow("syntax") << QStringLiteral("SELEC 1") << QStringLiteral("preparing a statement: near \"SELEC\": syntax error");
        // This statement is valid and fails only when it runs, while the other two rows fail while
        // being prepared. The start of the message tells the two stages apart.
        QTest::newRow("unique key") << QStringLiteral("INSERT INTO t(id) VALUES ('a')")
                                    << QStringLiteral("running a statement: UNIQUE constraint failed: t.id");
        QTest::newRow("missing table") << QStringLiteral("SELECT * FROM nowhere") << QStringLiteral("preparing a statement: no such table: nowhere");
    }
    void failuresComeBackAsSqlErrors()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        auto db = awaitTask(Database::open(QStringLiteral(":memory:")));
        awaitTask(db->execute(QStringLiteral("CREATE TABLE t(id TEXT UNIQUE)")));
        awaitTask(db->execute(QStringLiteral("INSERT INTO t(id) VALUES ('a')")));
        try {
            awaitTask(db->execute(sql));
            QFAIL("no error");
        } catch (const SqlError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(message), e.what());
        }
        // The connection stays usable after a failed statement.
        QCOMPARE(rowCount(*db, QStringLiteral("t")), 1);
    }

    void aFailingTransactionWritesNothing()
    {
        auto db = awaitTask(Database::open(QStringLiteral(":memory:")));
        awaitTask(db->execute(QStringLiteral("CREATE TABLE t(id TEXT UNIQUE)")));
        // The first insert succeeds and the second breaks the unique key. A count of 0 afterwards
        // shows that the exception also took back the first.
        QVERIFY_THROWS_EXCEPTION(SqlError, awaitTask(db->transaction([](SqlConnection &c) {
            c.execute(QStringLiteral("INSERT INTO t(id) VALUES ('a')"));
            c.execute(QStringLiteral("INSERT INTO t(id) VALUES ('a')"));
        })));
        QCOMPARE(rowCount(*db, QStringLiteral("t")), 0);
        const qint64 written = awaitTask(db->transaction([](SqlConnection &c) {
            c.execute(QStringLiteral("INSERT INTO t(id) VALUES ('a')"));
            return c.execute(QStringLiteral("INSERT INTO t(id) VALUES ('b')"));
        }));
        // The transaction returns what the function returned, here the one row of the last insert
        // and not the total of two.
        QCOMPARE(written, 1);
        QCOMPARE(rowCount(*db, QStringLiteral("t")), 2);
    }

    void aJobOfAnOlderEpochIsDropped()
    {
        auto db = awaitTask(Database::open(QStringLiteral(":memory:")));
        awaitTask(db->execute(QStringLiteral("CREATE TABLE t(id TEXT)")));
        const quint64 started = db->epoch();
        // Hold the worker so that the job below is queued before the raise and runs after it.
        std::atomic_bool release { false };
        // The job is queued by this call, before anything awaits it. It spins on the worker until
        // released, so nothing queued later can start. It refers to the local flag, so it must be
        // awaited before the test ends.
        auto holding = db->run([&release](SqlConnection &) {
            while (!release.load())
                std::this_thread::yield();
        });
        // Started before the raise, run after it: the worker drops it.
        auto late = db->transactionAt(started, [](SqlConnection &c) {
            return c.execute(QStringLiteral("INSERT INTO t(id) VALUES ('old')"));
        });
        db->raiseEpoch();
        release = true;
        awaitTask(std::move(holding));
        // An empty optional means that the job was dropped without running. A job that ran would
        // give a number, even if it wrote no rows.
        QCOMPARE(awaitTask(std::move(late)), std::nullopt);
        QCOMPARE(rowCount(*db, QStringLiteral("t")), 0);
        QCOMPARE(awaitTask(db->transactionAt(db->epoch(),
                     [](SqlConnection &c) {
                         return c.execute(QStringLiteral("INSERT INTO t(id) VALUES ('new')"));
                     })),
            1);
        QCOMPARE(rowCount(*db, QStringLiteral("t")), 1);
    }

    void everyConnectionHasTheTwoPragmas()
    {
        QTemporaryDir dir;
        auto db = openFile(dir.filePath(QStringLiteral("a.sqlite")));
        QCOMPARE(scalar(*db, QStringLiteral("PRAGMA busy_timeout")), SqlValue::integer(5000));
        QCOMPARE(scalar(*db, QStringLiteral("PRAGMA journal_mode")), SqlValue::text(QStringLiteral("wal")));
    }

    void aFailingJournalModeIsSwallowedAFailingBusyTimeoutIsNot_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("opens");
        QTest::newRow("journal mode") << QString::fromLatin1(LocalDatabaseFactory::journalModeStatement) << true;
        QTest::newRow("busy timeout") << QString::fromLatin1(LocalDatabaseFactory::busyTimeoutStatement) << false;
    }
    void aFailingJournalModeIsSwallowedAFailingBusyTimeoutIsNot()
    {
        QFETCH(QString, failing);
        QFETCH(bool, opens);
        QTemporaryDir dir;
        // The hook runs the opening statements in the factory's place, so it can fail one of them
        // and pass the others on to SQLite.
        const auto factory = LocalDatabaseFactory::create([failing](SqlConnection &c, const QString &sql) {
            if (sql == failing)
                throw SqlError(QStringLiteral("disk I/O error"), 10);
            c.query(sql);
        });
        try {
            auto db = openFile(dir.filePath(QStringLiteral("a.sqlite")), factory);
            // Reached only when opening didn't throw, so it fails the busy timeout row if that
            // error was swallowed. The check in the catch block covers the opposite case.
            QVERIFY(opens);
            awaitTask(db->execute(QStringLiteral("CREATE TABLE t(id TEXT)")));
            QCOMPARE(rowCount(*db, QStringLiteral("t")), 0);
        } catch (const SqlError &e) {
            QVERIFY2(!opens, e.what());
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("disk I/O error"));
        }
    }

    void recreateLeavesAnEmptyFileAndNoJournal()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("m.sqlite"));
        auto db = openFile(path);
        awaitTask(db->execute(QStringLiteral("CREATE TABLE t(id TEXT)")));
        awaitTask(db->execute(QStringLiteral("INSERT INTO t(id) VALUES ('a')")));
        // Makes sure that the journal file exists beforehand; otherwise its absence after the
        // recreate would prove nothing.
        QVERIFY(QFile::exists(path + QStringLiteral("-wal")));
        awaitTask(db->recreate(LocalDatabaseFactory::removeDatabaseFiles));
        // Checked before the next query, since using a database in WAL mode can create this file
        // again.
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
        // Counts the entries of the schema itself, so 0 means that the table is gone and not just
        // its rows.
        QCOMPARE(scalar(*db, QStringLiteral("SELECT count(*) FROM sqlite_master")), SqlValue::integer(0));
        // The new connection got the pragmas again.
        QCOMPARE(scalar(*db, QStringLiteral("PRAGMA journal_mode")), SqlValue::text(QStringLiteral("wal")));
    }
};

// No window is needed here, but the tasks still need the event loop of a core application to bring
// results back from the worker.
QTEST_GUILESS_MAIN(DatabaseTest)
#include "database_test.moc"
