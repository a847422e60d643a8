/*
 * Reads a page body, a JSON array of objects, in one forward pass with simdjson's On-Demand API,
 * either to collect the row ids or to turn the rows into column values for a record adapter. Both
 * entry points pad the body, borrow the thread's parser and send structural errors through check,
 * which throws ProtocolError. Values are parsed as they are reached, so an error late in the page
 * surfaces after earlier rows were handled, and the partial result is lost with the exception.
 */
#include "page_parser.h"

#include "backend/backend_errors.h"
#include "records/json_cell.h"

#include <simdjson.h>

namespace vorda {

namespace ondemand = simdjson::ondemand;

namespace {

// Reusing the parser keeps its buffers between pages. It serves one document at a time, so a
// document must be finished before the same thread starts another.
ondemand::parser &threadParser()
{
    thread_local ondemand::parser parser;
    return parser;
}

// simdjson may read past the end of the text, so spare capacity is reserved while the size stays
// the same. The view points into body, which must stay alive and unchanged until parsing ends.
simdjson::padded_string_view padded(QByteArray &body)
{
    const qsizetype needed = body.size() + qsizetype(simdjson::SIMDJSON_PADDING) + 1;
    if (body.capacity() < needed)
        body.reserve(needed);
    return simdjson::padded_string_view(body.constData(), std::size_t(body.size()), std::size_t(body.capacity()));
}

[[noreturn]] void notAnArray(simdjson::error_code code)
{
    throw ProtocolError(QStringLiteral("the page is not a JSON array of objects (%1)").arg(QString::fromLatin1(simdjson::error_message(code))));
}

template<class T> T check(simdjson::simdjson_result<T> &&result)
{
    T value;
    const simdjson::error_code code = std::move(result).get(value);
    if (code != simdjson::SUCCESS)
        notAnArray(code);
    return value;
}

QString text(std::string_view v)
{
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

// The spelling decides the kind: 42 becomes an integer cell, 42.0 a real one.
JsonCell numberCell(ondemand::value &value)
{
    ondemand::number n = check(value.get_number());
    switch (n.get_number_type()) {
    case ondemand::number_type::signed_integer:
        return JsonCell::integer(n.get_int64());
    case ondemand::number_type::unsigned_integer:
        // Beyond 2^63: no whole-number field takes it.
        return JsonCell::number(double(n.get_uint64()), std::nullopt);
    case ondemand::number_type::floating_point_number:
        return JsonCell::real(n.get_double());
    }
    return JsonCell::real(n.as_double());
}

// An empty array gives an empty string list; a single element that is not a string, null included,
// makes the whole array mixed.
JsonCell arrayCell(ondemand::value &value)
{
    ondemand::array array = check(value.get_array());
    QStringList list;
    bool mixed = false;
    for (auto element : array) {
        ondemand::value v = check(std::move(element));
        if (mixed)
            continue; // the rest is skipped, but the array must still be read through
        std::string_view s;
        if (v.get_string().get(s) == simdjson::SUCCESS)
            list.append(text(s));
        else
            mixed = true;
    }
    if (mixed)
        return JsonCell::mixedArray();
    return JsonCell::stringList(std::move(list));
}

JsonCell cellOf(ondemand::value value)
{
    switch (check(value.type())) {
    case ondemand::json_type::null:
        return JsonCell::null();
    case ondemand::json_type::boolean:
        return JsonCell::boolean(check(value.get_bool()));
    case ondemand::json_type::number:
        return numberCell(value);
    case ondemand::json_type::string:
        return JsonCell::string(text(check(value.get_string())));
    case ondemand::json_type::array:
        return arrayCell(value);
    case ondemand::json_type::object:
        return JsonCell::object();
    }
    return JsonCell::object();
}

} // namespace

PageIds PageParser::scanIds(QByteArray &body)
{
    PageIds out;
    ondemand::document doc = check(threadParser().iterate(padded(body)));
    ondemand::array rows = check(doc.get_array());
    for (auto element : rows) {
        ondemand::object row = check(check(std::move(element)).get_object());
        std::string_view id;
        if (row.find_field_unordered("id").get_string().get(id) == simdjson::SUCCESS) {
            out.ids.push_back(text(id));
        } else {
            // The empty entry keeps ids aligned with the rows: ids "a" and 7 give "a" and an empty
            // string, with badId set.
            out.ids.emplace_back();
            out.badId = true;
        }
    }
    return out;
}

ConvertedPage PageParser::convert(const RecordAdapter &adapter, QByteArray &body)
{
    ConvertedPage page;
    page.columns = qsizetype(adapter.fields().size());
    std::vector<JsonCell> cells(std::size_t(page.columns));
    ondemand::document doc = check(threadParser().iterate(padded(body)));
    ondemand::array rows = check(doc.get_array());
    for (auto element : rows) {
        ondemand::object row = check(check(std::move(element)).get_object());
        // The cells are reused, so without this reset a key absent from one row would keep the
        // previous row's value.
        std::fill(cells.begin(), cells.end(), JsonCell());
        for (auto field : row) {
            ondemand::field f = check(std::move(field));
            const std::optional<std::size_t> index = adapter.serverFieldIndex(check(f.unescaped_key()));
            // Keys the adapter does not know are skipped; when a key repeats, its last value wins.
            if (index)
                cells[*index] = cellOf(f.value());
        }
        LocalRow local = adapter.localRowFromCells(cells);
        // Values are stored flat without column names, so their order alone tells which column
        // they belong to.
        for (qsizetype i = 0; i < local.size(); ++i)
            page.values.push_back(local.at(i).second);
        ++page.rows;
    }
    return page;
}

QString PageParser::kernel()
{
    // The kernel this file was compiled for, not the library's own choice.
    return QStringLiteral(SIMDJSON_STRINGIFY(SIMDJSON_BUILTIN_IMPLEMENTATION));
}

} // namespace vorda
