#pragma once

#include "records/record_adapter.h"
#include "records/sql_value.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace vorda {

// The ids of one page, in page order: what keyset paging and de-duplication need,
// read without converting anything. A row whose "id" is not a text gives an empty id
// and sets badId (its conversion reports the real failure).
struct PageIds {
    std::vector<QString> ids;
    bool badId = false;
};

// One page converted through the record's field rules: the local values of every row
// in the local map's order (no _local_id), row after row.
struct ConvertedPage {
    std::vector<SqlValue> values;
    qsizetype rows = 0;
    qsizetype columns = 0;
};

// Reads a page of a REST view (a JSON array of objects) with the SIMD parser. The body
// must stay alive and unchanged during a call; it is padded in place when it has too
// little spare capacity. Thread-safe: a parser per thread.
class PageParser
{
public:
    // Throws ProtocolError when the body is not a JSON array of objects.
    [[nodiscard]] static PageIds scanIds(QByteArray &body);
    // Every row through adapter.localRowFromCells; throws the first row's TypeFailure or
    // FormatFailure, or ProtocolError for a body that is not an array of objects.
    [[nodiscard]] static ConvertedPage convert(const RecordAdapter &adapter, QByteArray &body);
    // The parser's kernel, for the benchmark's report ("westmere", "haswell", "fallback").
    [[nodiscard]] static QString kernel();
};

} // namespace vorda
