#pragma once

#include "records/record_list.h"

namespace vorda {

// The records of the section, magazines and organisation.
using SectionRecords = RecordList<>;

} // namespace vorda
