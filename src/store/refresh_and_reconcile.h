#pragma once

#include "record_dictionary.h"
#include "records/record_adapter.h"
#include "sql_result.h"
#include "vorda_repository.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <stdexcept>

namespace vorda {

// What one refresh did.
struct RefreshResult {
    qint64 fetched = 0; // distinct ids in the answer
    bool whole = false;
    qint64 written = 0; // rows inserted or changed
    qint64 unchanged = 0; // rows equal to the stored ones, not written
    qint64 keptQueued = 0; // fetched rows not stored because a write of theirs is unsent
    qint64 deleted = 0;
    int pages = 0;
};

// Time and work summed over every refresh since the last reset (the benchmark reads it).
// Touched on the user-interface thread only.
struct RefreshMeter {
    qint64 fetchNs = 0; // waiting for pages, the id scan included
    qint64 convertNs = 0; // on the pool, summed over its threads
    qint64 storeNs = 0; // the store transaction on the database's worker
    qint64 reconcileNs = 0; // the delete transaction on the worker
    qint64 pages = 0;
    qint64 rows = 0;
    qint64 written = 0;
    qint64 deleted = 0;
    qint64 transactions = 0;

    static RefreshMeter &instance();
    void reset()
    {
        *this = RefreshMeter();
    }
};

// A refresh asked for before the mirror was wiped: nothing of it is stored, and it is no
// success.
class MirrorWipedError : public std::runtime_error
{
public:
    explicit MirrorWipedError(const QString &table);
};

// Brings the local table of one record type in line with its server view: every page
// (1000 rows by id, at most 50) is fetched and converted before anything is stored; the
// rows without an unsent write are stored in one transaction (an unchanged row is not
// written); only a whole answer deletes, and never a row with an unsent write or a
// refused insert, and an empty answer deletes nothing. Refreshes of one type run one
// after another: a caller that finds one running waits for it, then runs its own.
// Moves no change counter. Any failure ends it with that failure.
//
// The refresh belongs to the mirror as it is when it is asked for: once a wipe raised
// the epoch, it fetches no further page, stores nothing and fails with MirrorWipedError,
// however long it waited for its turn.
QCoro::Task<RefreshResult> refreshAndReconcile(const RecordAdapter &serverAdapter);

template<class R> QCoro::Task<RefreshResult> refreshAndReconcile()
{
    const ModelAdapter<R> *adapter = VordaRepository::requireRepository().serverDictionary().template find<R>();
    if (!adapter)
        throw StateError(QStringLiteral("%1 is not mirrored").arg(QString::fromLatin1(RecordTraits<R>::tableName)));
    return refreshAndReconcile(*adapter);
}

// Tests only, with the repository reset: forgets refreshes that can never end.
void resetRefreshesForTests();

// The ids of table's rows that the given queue rows write (a queued PATCH's "id=eq.",
// the "id" of a queued body). Throws StateError when the rows lack "url" or "body".
[[nodiscard]] QSet<QString> queuedRowIds(const SqlResult &queueRows, const QString &table);
// queuedRowIds over the queue as it stands now.
QCoro::Task<QSet<QString>> pendingRowIds(VordaRepository &repository, QString table);
// The number of requests in the write queue.
QCoro::Task<int> pendingWriteCount(VordaRepository &repository);

// Rows of a page and the most pages a refresh reads.
inline constexpr int refreshPageRows = 1000;
inline constexpr int refreshMaxPages = 50;

} // namespace vorda
