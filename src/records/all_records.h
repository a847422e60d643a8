#pragma once

#include "records/record_list.h"
#include "records/section/section_records.h"

namespace vorda {

// Every record type of the mirror: one list per folder, joined.
using AllRecords = JoinRecordLists<SectionRecords>::type;

} // namespace vorda
