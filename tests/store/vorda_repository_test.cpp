/*
 * Follows the one process-wide repository through its life: configure, the check of the
 * environment stamp, the wipe of local data, and the start after a wipe that failed. Each test
 * works in its own temporary folder with its own preference store, and options() points configure
 * at both. Since the repository is global, cleanup() must reset it after each test, or the next
 * one would find it already configured. The tests look at the files on disk as well as at the
 * repository's answers.
 */
#include "await_task.h"
#include "preference_store.h"
#include "records/imports/product_category.h"
#include "store/env_stamp.h"
#include "store/sql_error.h"
#include "store/vorda_repository.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

using namespace vorda;
using vorda::testing::awaitTask;

namespace {

const QString kBase = QStringLiteral("http://127.0.0.1:54321");

// A missing file reads as empty bytes. That suits the searches for old data, where a journal that
// does not exist passes, but a test that needs a file to be there must ask for that separately.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class VordaRepositoryTest : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    // Handed to the repository as a plain pointer and deleted in cleanup(), so it has to outlive
    // the repository.
    MemoryPreferenceStore *m_prefs = nullptr;

    // Each call builds equal options for the same folder, so a second configure after a reset
    // opens the files of the first. The folder lies two levels below the temporary one and does
    // not exist yet, which leaves configure to create it.
    RepositoryOptions options() const
    {
        RepositoryOptions o;
        o.environment = [] {
            return RepositoryEnvironment { QStringLiteral("devl"), kBase, QStringLiteral("public-key") };
        };
        o.supportFolder = m_dir->filePath(QStringLiteral("support/nested"));
        o.preferences = m_prefs;
        return o;
    }
    QString file(const QString &name) const
    {
        return QDir(m_dir->filePath(QStringLiteral("support/nested"))).filePath(name);
    }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        m_prefs = new MemoryPreferenceStore;
    }
    void cleanup()
    {
        // The reset comes first because the repository works with the preference store and with
        // databases inside the folder that are deleted next.
        VordaRepository::resetForTests();
        delete m_prefs;
        delete m_dir;
    }

    void aFirstConfigureCreatesBothDatabasesAndTheStamp()
    {
        QVERIFY(!VordaRepository::isConfigured());
        awaitTask(VordaRepository::configure(options()));
        VordaRepository &repo = VordaRepository::requireRepository();
        // The stamp is the environment's name, one blank and the server's address, with no line
        // end.
        QCOMPARE(fileBytes(file(QStringLiteral("vorda_devl.env"))), QByteArray("devl http://127.0.0.1:54321"));
        QVERIFY(QFile::exists(file(QStringLiteral("vorda_devl_offline.sqlite"))));
        QVERIFY(QFile::exists(file(QStringLiteral("vorda_devl_queue.sqlite"))));
        // Both settings are asked of the open connections. The timeout lets SQLite wait up to 5000
        // ms for a lock before it reports the database as busy, and in WAL mode readers can go on
        // while a write is under way.
        for (Database *db : { &repo.mirror().database(), repo.writeQueue().database().get() }) {
            QCOMPARE(awaitTask(db->query(QStringLiteral("PRAGMA busy_timeout"))).rows.front().front(), SqlValue::integer(5000));
            QCOMPARE(awaitTask(db->query(QStringLiteral("PRAGMA journal_mode"))).rows.front().front(), SqlValue::text(QStringLiteral("wal")));
        }
        QVERIFY(repo.writeQueue().isRunning());
        QCOMPARE(awaitTask(repo.readAll<ProductCategory>()).size(), std::size_t(0));
    }

    void configureTwiceKeepsTheFirstRepository()
    {
        awaitTask(VordaRepository::configure(options()));
        VordaRepository *first = &VordaRepository::requireRepository();
        RepositoryOptions other = options();
        other.supportFolder = m_dir->filePath(QStringLiteral("elsewhere"));
        awaitTask(VordaRepository::configure(other));
        // The addresses are compared, so an equal but newly built repository would not pass.
        QCOMPARE(&VordaRepository::requireRepository(), first);
        // The second call has to return before it touches its own options: not even the folder
        // they name is made.
        QVERIFY(!QDir(m_dir->filePath(QStringLiteral("elsewhere"))).exists());
    }

    void requireRepositoryBeforeConfigureThrows()
    {
        try {
            VordaRepository::requireRepository();
            QFAIL("no error");
        } catch (const StateError &e) {
            QCOMPARE(e.sentence(), QStringLiteral("VordaRepository.configure() has not run, or this is a web build where the offline mirror is unavailable."));
        }
    }

    void withoutAnEnvironmentConfigureFailsAndCanRunAgain()
    {
        RepositoryOptions o = options();
        o.environment = nullptr;
        try {
            awaitTask(VordaRepository::configure(o));
            QFAIL("no error");
        } catch (const StateError &e) {
            QCOMPARE(e.sentence(), QStringLiteral("Env not selected: call Env.useDev() or Env.useProd() first."));
        }
        // A failed configure must leave no half-built repository behind, since the next call would
        // then take it for the first one and keep it.
        QVERIFY(!VordaRepository::isConfigured());
        awaitTask(VordaRepository::configure(options()));
        QVERIFY(VordaRepository::isConfigured());
    }

    // The stamp is compared without the blanks around it, and both of its words must match. A
    // stamp of one word holds no address to show, so the message speaks of "another server". In
    // the last row the address is the same and the environment's name alone is enough to refuse.
    void theStampDecidesWhetherTheMirrorOpens_data()
    {
        QTest::addColumn<QByteArray>("stamp");
        QTest::addColumn<QString>("server"); // empty: the check passes
        QTest::newRow("same, with blanks and a line end") << QByteArray("  devl http://127.0.0.1:54321 \r\n") << QString();
        QTest::newRow("another address") << QByteArray("devl https://vorda.example.org") << QStringLiteral("https://vorda.example.org");
        QTest::newRow("one word") << QByteArray("devl") << QStringLiteral("another server");
        QTest::newRow("another environment, same address") << QByteArray("prod http://127.0.0.1:54321") << QStringLiteral("http://127.0.0.1:54321");
    }
    void theStampDecidesWhetherTheMirrorOpens()
    {
        QFETCH(QByteArray, stamp);
        QFETCH(QString, server);
        // With an empty name the helper gives the folder itself. It is made here because the stamp
        // has to be in place before configure runs.
        QVERIFY(QDir().mkpath(file(QString())));
        {
            // The inner block closes the file, so the stamp is written out before configure reads
            // it.
            QFile f(file(QStringLiteral("vorda_devl.env")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(stamp);
        }
        const QString mirror = file(QStringLiteral("vorda_devl_offline.sqlite"));
        try {
            awaitTask(VordaRepository::configure(options()));
            // Reached when configure did not throw, which is right just for the row with an empty
            // server.
            QVERIFY2(server.isEmpty(), "opened a mirror of another server");
        } catch (const StateError &e) {
            QVERIFY(!server.isEmpty());
            QCOMPARE(e.sentence(),
                QStringLiteral(
                    "This device holds a devl copy of the data from %1, and this build points at http://127.0.0.1:54321. Opening it would delete rows "
                    "the new server does not have and send the rest to it. Move or remove %2 if the data is not wanted, or build against the server it "
                    "came from.")
                    .arg(server, mirror));
            // Nothing was touched: no database made, the stamp as it was.
            QVERIFY(!QFile::exists(mirror));
            QVERIFY(!QFile::exists(file(QStringLiteral("vorda_devl_queue.sqlite"))));
            QCOMPARE(fileBytes(file(QStringLiteral("vorda_devl.env"))), stamp);
            QVERIFY(!VordaRepository::isConfigured());
        }
    }

    void aWipeEmptiesTheMirrorTheQueueAndTheRefusedWrites()
    {
        awaitTask(VordaRepository::configure(options()));
        VordaRepository &repo = VordaRepository::requireRepository();
        const RecordAdapter &categories = *repo.localDictionary().find<ProductCategory>();
        ProductCategory c;
        c.id = QStringLiteral("c1");
        c.name = QStringLiteral("old-user-marker");
        // A write names the epoch of the mirror it was meant for. Here it is read in the same
        // call, so the row lands and the wipe has something to remove.
        awaitTask(repo.mirror().upsertRows(categories, { repo.localDictionary().find<ProductCategory>()->toLocalRow(c) }, repo.mirror().epoch()));
        // The queue row goes in by plain SQL, so nothing is sent and the test needs no server.
        awaitTask(repo.writeQueue().database()->execute(QStringLiteral(
            "INSERT INTO write_queue (request_method, url, body, created_at) VALUES ('POST', 'http://127.0.0.1:54321/rest/v1/sites', '{}', 1)")));
        HttpRequest refused;
        refused.method = "POST";
        refused.url = QUrl(kBase + QStringLiteral("/rest/v1/sites"));
        refused.body = R"({"id":"s1"})";
        repo.refusedWrites().recordRefusedWrite(refused, 409);
        QCOMPARE(repo.refusedWrites().count(), 1);

        // Started before the wipe, still on its way: it must not land in the new mirror.
        auto late = repo.mirror().upsertRows(categories, { repo.localDictionary().find<ProductCategory>()->toLocalRow(c) }, repo.mirror().epoch());
        // The late write carries the epoch from before the wipe. It has to end without an error,
        // and the empty reads below show that its row did not reach the new mirror.
        awaitTask(VordaRepository::wipeLocalMirror());
        awaitTask(std::move(late));

        for (const RecordAdapter *a : repo.localDictionary().adapters())
            QVERIFY2(awaitTask(repo.mirror().readRows(*a)).empty(), qPrintable(a->tableName()));
        QCOMPARE(awaitTask(repo.queuedRequests()).rows.size(), std::size_t(0));
        QCOMPARE(repo.refusedWrites().count(), 0);
        // The refused writes are also kept in the preferences. After the wipe both entries hold an
        // empty JSON object rather than being absent, so a restart does not bring the old ones
        // back.
        QCOMPARE(m_prefs->read(QStringLiteral("vorda.refused")), std::optional<QString>(QStringLiteral("{}")));
        QCOMPARE(m_prefs->read(QStringLiteral("vorda.refusedChanges")), std::optional<QString>(QStringLiteral("{}")));
        QVERIFY(QFile::exists(repo.queuePath()));
        QVERIFY(QFile::exists(file(QStringLiteral("vorda_devl.env"))));
        // No page of the old data is left on disk, in the file or a journal beside it.
        const QString mirror = repo.mirror().path();
        // The raw bytes are searched because SQLite can leave the content of deleted rows in free
        // pages or in the journal, where a query no longer shows it.
        for (const QString &suffix : { QString(), QStringLiteral("-wal"), QStringLiteral("-journal") })
            QVERIFY2(!fileBytes(mirror + suffix).contains("old-user-marker"), qPrintable(suffix));
        // The new mirror is migrated and in use.
        QCOMPARE(awaitTask(repo.mirror().database().query(QStringLiteral("SELECT count(*) FROM schema_versions"))).rows.front().front(), SqlValue::integer(61));
    }

    void aWipeWhoseDeleteFailsLeavesAnEmptyUsableMirrorAndTheNextStartFinishesIt()
    {
        // The mirror's file is held by another program (a virus scanner, a backup) for a while.
        bool locked = true;
        int deletes = 0;
        RepositoryOptions o = options();
        // Stands in for the deletion of database files. While locked is true it fails as a file in
        // use would; afterwards it does the real removal. Each call is counted, failed ones too,
        // so the test can tell what the next start adds.
        o.fileRemover = [&locked, &deletes](const QString &path) {
            ++deletes;
            if (locked)
                throw SqlError(QStringLiteral("deleting %1: the file is in use").arg(path), SQLITE_IOERR_DELETE);
            LocalDatabaseFactory::removeDatabaseFiles(path);
        };
        awaitTask(VordaRepository::configure(o));
        VordaRepository *repo = &VordaRepository::requireRepository();
        const ModelAdapter<ProductCategory> &categories = *repo->localDictionary().find<ProductCategory>();
        // The repository is a parameter because repo points to another object after the restart.
        // The epoch is read at each call, so the second row, stored after the failed wipe, belongs
        // to the mirror then in use.
        const auto store = [&categories](VordaRepository &r, const char *name) {
            ProductCategory c;
            c.id = QString::fromLatin1(name);
            c.name = QString::fromLatin1(name);
            awaitTask(r.mirror().upsertRows(categories, { categories.toLocalRow(c) }, r.mirror().epoch()));
        };
        store(*repo, "old-user-marker");

        try {
            awaitTask(VordaRepository::wipeLocalMirror());
            QFAIL("the wipe hid its failure");
        } catch (const std::exception &e) {
            // The caller must hear of the failed delete even though the mirror was emptied in
            // another way.
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("the file is in use")), e.what());
        }
        // Still in use, empty, migrated, and nothing of the old rows left in its files.
        for (const RecordAdapter *a : repo->localDictionary().adapters())
            QVERIFY2(awaitTask(repo->mirror().readRows(*a)).empty(), qPrintable(a->tableName()));
        QCOMPARE(
            awaitTask(repo->mirror().database().query(QStringLiteral("SELECT count(*) FROM schema_versions"))).rows.front().front(), SqlValue::integer(61));
        const QString mirror = repo->mirror().path();
        for (const QString &suffix : { QString(), QStringLiteral("-wal"), QStringLiteral("-journal") })
            QVERIFY2(!fileBytes(mirror + suffix).contains("old-user-marker"), qPrintable(suffix));
        store(*repo, "next-user");
        QCOMPARE(awaitTask(repo->readAll<ProductCategory>()).size(), std::size_t(1));
        // The marker beside the mirror is what carries the unfinished delete over to the next
        // start.
        QVERIFY(QFile::exists(repo->mirror().wipeMarkerPath()));

        // The next start deletes the file before it opens it.
        VordaRepository::resetForTests();
        // The reset dropped the repository but left the files and the marker. With the lock gone,
        // the next configure can finish the work.
        locked = false;
        const int before = deletes;
        awaitTask(VordaRepository::configure(o));
        repo = &VordaRepository::requireRepository();
        QCOMPARE(deletes, before + 1);
        QVERIFY(!QFile::exists(repo->mirror().wipeMarkerPath()));
        // The row of "next-user" is gone as well, because the start deletes the whole file and not
        // just the rows from before the wipe.
        QVERIFY(awaitTask(repo->readAll<ProductCategory>()).empty());
        QCOMPARE(
            awaitTask(repo->mirror().database().query(QStringLiteral("SELECT count(*) FROM schema_versions"))).rows.front().front(), SqlValue::integer(61));
    }

    void aBrokenMirrorFailsConfigureAndIsKept()
    {
        QVERIFY(QDir().mkpath(file(QString())));
        const QString mirror = file(QStringLiteral("vorda_devl_offline.sqlite"));
        // 4096 bytes of "x" lack the header of an SQLite file, so the database cannot be read,
        // although the file can be opened.
        const QByteArray garbage(4096, 'x');
        {
            QFile f(mirror);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(garbage);
        }
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(VordaRepository::configure(options())));
        QVERIFY(!VordaRepository::isConfigured());
        // Compared byte for byte: configure may neither delete the unreadable file nor put a new
        // mirror in its place.
        QCOMPARE(fileBytes(mirror), garbage);
    }

    // With no repository there is nothing to empty. The call has to return normally and must not
    // configure one on the way.
    void aWipeBeforeConfigureDoesNothing()
    {
        awaitTask(VordaRepository::wipeLocalMirror());
        QVERIFY(!VordaRepository::isConfigured());
    }
};

QTEST_GUILESS_MAIN(VordaRepositoryTest)
#include "vorda_repository_test.moc"
