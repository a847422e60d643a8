#pragma once

#include "records/record_adapter.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace vorda::bench {

// The fastest honest path on this machine, for comparison: page bodies already in
// memory, parsed with the SIMD parser's on-demand API and inserted with one prepared
// INSERT per row in one transaction into an empty table of the same schema.
// Gives the rows inserted; throws std::runtime_error on any failure.
qint64 referenceLoad(const QString &databasePath, const std::vector<std::pair<const RecordAdapter *, std::vector<QByteArray>>> &bodies);

} // namespace vorda::bench
