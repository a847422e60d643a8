#pragma once

#include "records/imports/import_records.h"
#include "records/record_adapter.h"
#include "records/record_list.h"
#include "records/section/section_records.h"
#include "records/stock/stock_records.h"

#include <memory>
#include <vector>

namespace vorda {

// Every record type of the mirror: one list per folder, joined.
using AllRecords = JoinRecordLists<SectionRecords, ImportRecords, StockRecords>::type;

// A new adapter for every record type of the list, in list order. Each call makes
// instances of its own (each record dictionary holds its own).
template<class List> std::vector<std::unique_ptr<RecordAdapter>> makeRecordAdapters()
{
    std::vector<std::unique_ptr<RecordAdapter>> out;
    out.reserve(List::size);
    List::forEach([&out]<class R>() {
        out.push_back(std::make_unique<ModelAdapter<R>>());
    });
    return out;
}

// makeRecordAdapters<AllRecords>(), compiled once.
std::vector<std::unique_ptr<RecordAdapter>> makeAllRecordAdapters();

} // namespace vorda
