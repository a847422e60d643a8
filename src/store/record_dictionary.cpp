/*
 * Builds the adapter dictionaries: build() keeps the adapters in an owning list and indexes them
 * by plain pointer, once by table name and once in sorted order, and local() and server() each
 * hold a separate result.
 */
#include "record_dictionary.h"

#include "records/all_records.h"

#include <algorithm>

namespace vorda {

std::unique_ptr<RecordDictionary> RecordDictionary::build()
{
    // The constructor is private, out of reach for std::make_unique, hence the plain new.
    std::unique_ptr<RecordDictionary> dictionary(new RecordDictionary);
    RecordDictionary *d = dictionary.get();
    d->m_owned = makeAllRecordAdapters();
    for (const auto &adapter : d->m_owned) {
        d->m_byTable.insert(adapter->tableName(), adapter.get());
        d->m_sorted.push_back(adapter.get());
    }
    std::sort(d->m_sorted.begin(), d->m_sorted.end(), [](const RecordAdapter *a, const RecordAdapter *b) {
        return a->tableName() < b->tableName();
    });
    return dictionary;
}

const RecordDictionary &RecordDictionary::local()
{
    static const std::unique_ptr<RecordDictionary> dictionary = build();
    return *dictionary;
}

const RecordDictionary &RecordDictionary::server()
{
    static const std::unique_ptr<RecordDictionary> dictionary = build();
    return *dictionary;
}

} // namespace vorda
