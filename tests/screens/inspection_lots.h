#pragma once

#include "records/section/qel_inspection_lot.h"

#include <optional>

namespace vorda::testing {

// A lot of an inspection with its counts.
inline QelInspectionLot lotOf(const char *batch, std::optional<QString> product, qint64 found, qint64 expected, qint64 extra, bool sampled)
{
    QelInspectionLot lot;
    lot.batch = QString::fromLatin1(batch);
    lot.productName = std::move(product);
    lot.found = found;
    lot.expected = expected;
    lot.extra = extra;
    lot.sampled = sampled;
    return lot;
}

} // namespace vorda::testing
