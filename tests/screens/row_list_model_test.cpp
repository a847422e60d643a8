// The rows of a page's list: an update with the same keys in the same order changes the
// rows in place, row by row; anything else resets the list. The model checker watches
// every step.
#include "screens/row_list_model.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>

using namespace vorda;

namespace {

const QStringList rowRoles { QStringLiteral("key"), QStringLiteral("text") };
constexpr int keyRole = Qt::UserRole + 1;
constexpr int textRole = Qt::UserRole + 2;

// "a=one" is the row of key "a" whose text is "one".
QList<QVariantMap> rowsOf(const QStringList &entries)
{
    QList<QVariantMap> rows;
    for (const QString &entry : entries) {
        const QStringList parts = entry.split(QLatin1Char('='));
        rows.append({ { QStringLiteral("key"), parts.at(0) }, { QStringLiteral("text"), parts.value(1) } });
    }
    return rows;
}

QStringList shown(const RowListModel &model)
{
    QStringList entries;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row);
        entries.append(at.data(keyRole).toString() + QLatin1Char('=') + at.data(textRole).toString());
    }
    return entries;
}

} // namespace

class RowListModelTest : public QObject
{
    Q_OBJECT

private slots:
    void updates_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QList<int>>("changedRows"); // each told on its own; empty with a reset
        QTest::addColumn<bool>("reset");
        QTest::newRow("the same rows again: nothing told") << QStringList { "a=1", "b=2" } << QStringList { "a=1", "b=2" } << QList<int> {} << false;
        QTest::newRow("one value moved, in place") << QStringList { "a=1", "b=2", "c=3" } << QStringList { "a=1", "b=two", "c=3" } << QList<int> { 1 } << false;
        QTest::newRow("two rows apart, each alone") << QStringList { "a=1", "b=2", "c=3" } << QStringList { "a=one", "b=2", "c=three" } << QList<int> { 0, 2 }
                                                    << false;
        QTest::newRow("the same keys in another order") << QStringList { "a=1", "b=2" } << QStringList { "b=2", "a=1" } << QList<int> {} << true;
        QTest::newRow("a row more") << QStringList { "a=1" } << QStringList { "a=1", "b=2" } << QList<int> {} << true;
        QTest::newRow("a row less") << QStringList { "a=1", "b=2" } << QStringList { "b=2" } << QList<int> {} << true;
        QTest::newRow("a key changed") << QStringList { "a=1" } << QStringList { "z=1" } << QList<int> {} << true;
        QTest::newRow("emptied") << QStringList { "a=1", "b=2" } << QStringList {} << QList<int> {} << true;
        QTest::newRow("filled from empty") << QStringList {} << QStringList { "a=1" } << QList<int> {} << true;
    }
    void updates()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QList<int>, changedRows);
        QFETCH(bool, reset);
        RowListModel model(rowRoles);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRows(rowsOf(before));
        QCOMPARE(shown(model), before);

        QList<QPersistentModelIndex> kept;
        for (int row = 0; row < model.rowCount(); ++row)
            kept.append(QPersistentModelIndex(model.index(row)));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&model, &RowListModel::countChanged);
        model.setRows(rowsOf(after));

        QCOMPARE(shown(model), after);
        QCOMPARE(model.count(), int(after.size()));
        QCOMPARE(resets.size(), reset ? 1 : 0);
        QCOMPARE(counts.size(), before.size() == after.size() ? 0 : 1);
        QList<int> told;
        for (const QList<QVariant> &signal : changed) {
            const auto from = signal.at(0).value<QModelIndex>();
            const auto to = signal.at(1).value<QModelIndex>();
            QCOMPARE(from, to);
            told.append(from.row());
        }
        QCOMPARE(told, changedRows);
        // In place, a view keeps its rows (and where it stood); a reset lets them go.
        for (int row = 0; row < kept.size(); ++row)
            QCOMPARE(kept.at(row).isValid(), !reset);
    }

    // Every value is a role of its name; a role the list does not have gives nothing.
    void valuesByRoleName()
    {
        RowListModel model(rowRoles);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRows(rowsOf({ "a=one" }));
        QCOMPARE(model.roleNames().value(keyRole), QByteArray("key"));
        QCOMPARE(model.roleNames().value(textRole), QByteArray("text"));
        QCOMPARE(model.index(0).data(textRole).toString(), QStringLiteral("one"));
        QVERIFY(!model.index(0).data(Qt::DisplayRole).isValid());
        QVERIFY(!model.index(0).data(textRole + 1).isValid());
        // A value a row lacks reads as nothing.
        model.setRows({ { { QStringLiteral("key"), QStringLiteral("a") } } });
        QVERIFY(!model.index(0).data(textRole).isValid());
    }
};

QTEST_GUILESS_MAIN(RowListModelTest)
#include "row_list_model_test.moc"
