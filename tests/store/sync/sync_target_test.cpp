/*
 * Checks the list that syncTargets() returns: its order, the tables each target draws on, its
 * match with the record dictionary, and how refresh() behaves. A record target needs a configured
 * repository, while the two access targets run a callback set through setAccessReloader(). The
 * tests find targets by name with target(), and the callback counts its runs in a variable that
 * outlives a test, so the test that uses it sets it to zero first.
 */
#include "await_task.h"
#include "store/record_dictionary.h"
#include "store/sync_target.h"
#include "store/vorda_repository.h"

#include <QSet>
#include <QTest>

using namespace vorda;
using vorda::testing::awaitTask;

namespace {

// An unknown name throws instead of giving some fallback target, so a renamed target shows up as
// an error in the test that asks for it.
const SyncTarget &target(const QString &name)
{
    for (const SyncTarget &t : syncTargets()) {
        if (t.name == name)
            return t;
    }
    throw std::runtime_error("no such target");
}

int reloads = 0;

QCoro::Task<> countReload()
{
    ++reloads;
    co_return;
}

} // namespace

class SyncTargetTest : public QObject
{
    Q_OBJECT

private slots:
    void theDefaultSourceIsThePublicTableOfTheName_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : { "sites", "person_certificates", "product_documents", "memberships", "role_permissions" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void theDefaultSourceIsThePublicTableOfTheName()
    {
        QFETCH(QString, name);
        // With no sources of its own the target falls back to the default: "sites" gives schema
        // public, table sites.
        QVERIFY(!target(name).sources);
        QCOMPARE(sourcesOf(target(name)), (QList<SourceTable> { { QStringLiteral("public"), name } }));
    }

    void theListHoldsTheTargetsInOrderWithTheirSources()
    {
        const std::vector<SyncTarget> &targets = syncTargets();
        QCOMPARE(targets.size(), std::size_t(87));
        QCOMPARE(targets.front().name, QStringLiteral("sites"));
        QCOMPARE(targets[44].name, QStringLiteral("qel_inspections"));
        QCOMPARE(targets[85].name, QStringLiteral("memberships"));
        QCOMPARE(targets[86].name, QStringLiteral("role_permissions"));
        const QList<SourceTable> audit = sourcesOf(target(QStringLiteral("audit_events")));
        QCOMPARE(audit.size(), 16);
        QCOMPARE(audit.front(), (SourceTable { QStringLiteral("orders"), QStringLiteral("orders") }));
        QCOMPARE(audit.back(), (SourceTable { QStringLiteral("stock"), QStringLiteral("month_end_acts") }));
        QCOMPARE(sourcesOf(target(QStringLiteral("product_list"))).size(), 11);

        // The set counts distinct tables and pairs counts each use. One table may feed several
        // targets, which is why 90 tables give 179 pairs; book_entries alone accounts for 12 of
        // them.
        QSet<QPair<QString, QString>> tables;
        int pairs = 0;
        int bookEntries = 0;
        for (const SyncTarget &t : targets) {
            for (const SourceTable &s : sourcesOf(t)) {
                tables.insert({ s.schema, s.table });
                ++pairs;
                bookEntries += s == SourceTable { QStringLiteral("stock"), QStringLiteral("book_entries") };
            }
        }
        QCOMPARE(tables.size(), 90);
        QCOMPARE(pairs, 179);
        QCOMPARE(bookEntries, 12);
    }

    void everyRecordTypeHasExactlyOneTargetNamedLikeItsView()
    {
        const RecordDictionary &dictionary = RecordDictionary::server();
        QSet<QString> types;
        for (const SyncTarget &t : syncTargets()) {
            if (t.recordType.isEmpty())
                continue;
            const RecordAdapter *adapter = dictionary.findTable(t.recordType);
            QVERIFY2(adapter, qPrintable(t.recordType));
            QCOMPARE(t.name, adapter->viewName());
            QVERIFY2(!types.contains(t.recordType), qPrintable(t.recordType));
            types.insert(t.recordType);
        }
        // Each type was found in the dictionary and none came twice, so equal sizes mean that no
        // record type lacks a target. With 87 targets and 85 types, two targets have no record
        // type.
        QCOMPARE(types.size(), dictionary.size());
        QCOMPARE(types.size(), 85);
    }

    void withoutARepositoryARecordTargetThrowsAtOnce()
    {
        // The task is never awaited below, so the error has to come out of the call itself.
        QVERIFY(!VordaRepository::isConfigured());
        try {
            (void)target(QStringLiteral("sites")).refresh();
            QFAIL("no error");
        } catch (const StateError &e) {
            QCOMPARE(e.sentence(), QString::fromLatin1(VordaRepository::notConfiguredSentence));
        }
    }

    void theAccessTargetsReloadThroughTheSessionsCallback()
    {
        reloads = 0;
        // Without a session's reload nothing happens, and nothing fails, repository or not.
        awaitTask(target(QStringLiteral("memberships")).refresh());
        QCOMPARE(reloads, 0);
        setAccessReloader(countReload);
        awaitTask(target(QStringLiteral("memberships")).refresh());
        awaitTask(target(QStringLiteral("role_permissions")).refresh());
        QCOMPARE(reloads, 2);
        // The callback is shared by the process and would otherwise stay set after this test.
        setAccessReloader({});
    }
};

QTEST_GUILESS_MAIN(SyncTargetTest)
#include "sync_target_test.moc"
