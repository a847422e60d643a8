/*
 * Builds a fresh set of adapters, one per record type.
 */
#include "all_records.h"

namespace vorda {

std::vector<std::unique_ptr<RecordAdapter>> makeAllRecordAdapters()
{
    return makeRecordAdapters<AllRecords>();
}

} // namespace vorda
