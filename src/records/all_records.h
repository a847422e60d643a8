#pragma once

#include "records/imports/import_records.h"
#include "records/record_list.h"
#include "records/section/section_records.h"
#include "records/stock/stock_records.h"

namespace vorda {

// Every record type of the mirror: one list per folder, joined.
using AllRecords = JoinRecordLists<SectionRecords, ImportRecords, StockRecords>::type;

} // namespace vorda
