/*
 * Parses JSON page bodies and writes their rows straight into SQLite. For each adapter it prepares
 * one INSERT with a mark per field, then walks every body once from front to back, binding the
 * fields as they turn up and stepping the statement at the end of each row. One connection, one
 * parser and one transaction serve all the bodies, so no row is visible to others before the last
 * has gone in. Error codes from both libraries are turned into exceptions by two small helpers.
 */
#include "reference_load.h"

#include "store/local_schema.h"

#include <simdjson.h>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace vorda::bench {

namespace ondemand = simdjson::ondemand;

namespace {

// A row and the end of a statement count as success too, so the same test serves exec, prepare and
// step.
void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// The on-demand parser finds errors as late as the access that meets them, so every access has to
// pass through here.
template<class T> T ok(simdjson::simdjson_result<T> &&r)
{
    T v;
    if (std::move(r).get(v) != simdjson::SUCCESS)
        throw std::runtime_error("bad JSON");
    return v;
}

// Looks at the type first and then reads the value once, as the forward-only parser wants. The
// index counts from 1.
void bindValue(sqlite3_stmt *st, int index, ondemand::value value)
{
    switch (ok(value.type())) {
    case ondemand::json_type::null:
        sqlite3_bind_null(st, index);
        break;
    case ondemand::json_type::boolean:
        sqlite3_bind_int(st, index, ok(value.get_bool()) ? 1 : 0);
        break;
    case ondemand::json_type::number: {
        ondemand::number n = ok(value.get_number());
        // Whole numbers that fit 64 signed bits stay exact; others, such as 1.5, go in as doubles.
        if (n.is_int64())
            sqlite3_bind_int64(st, index, n.get_int64());
        else
            sqlite3_bind_double(st, index, n.as_double());
        break;
    }
    case ondemand::json_type::string: {
        const std::string_view s = ok(value.get_string());
        // SQLite must copy the text, because the view points into a buffer the parser reuses.
        sqlite3_bind_text(st, index, s.data(), int(s.size()), SQLITE_TRANSIENT);
        break;
    }
    case ondemand::json_type::array: {
        const std::string_view raw = ok(ok(value.get_array()).raw_json());
        sqlite3_bind_text(st, index, raw.data(), int(raw.size()), SQLITE_TRANSIENT);
        break;
    }
    case ondemand::json_type::object: {
        const std::string_view raw = ok(ok(value.get_object()).raw_json());
        sqlite3_bind_text(st, index, raw.data(), int(raw.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

} // namespace

qint64 referenceLoad(const QString &databasePath, const std::vector<std::pair<const RecordAdapter *, std::vector<QByteArray>>> &bodies)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(databasePath.toUtf8().constData(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot open the reference database");
    qint64 rows = 0;
    try {
        // The journal mode cannot be switched inside a transaction, so BEGIN comes last.
        check(sqlite3_exec(db, "PRAGMA busy_timeout = 5000; PRAGMA journal_mode = WAL; BEGIN", nullptr, nullptr, nullptr), db, "begin");
        ondemand::parser parser;
        for (const auto &[adapter, pages] : bodies) {
            QStringList columns;
            QStringList marks;
            for (const FieldInfo &f : adapter->fields()) {
                columns.append(LocalSchema::quoted(f.localColumn));
                marks.append(QStringLiteral("?"));
            }
            const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(LocalSchema::quoted(adapter->tableName()), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                                       .toUtf8();
            sqlite3_stmt *st = nullptr;
            check(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), db, "prepare");
            for (const QByteArray &body : pages) {
                // The parser may read past the end of the text, so it is told the capacity; too
                // little spare room makes iterate fail.
                simdjson::padded_string_view view(body.constData(), std::size_t(body.size()), std::size_t(body.capacity()));
                ondemand::document doc = ok(parser.iterate(view));
                for (auto element : ok(doc.get_array())) {
                    ondemand::object row = ok(ok(std::move(element)).get_object());
                    for (auto field : row) {
                        ondemand::field f = ok(std::move(field));
                        // Field index 0 belongs to mark 1. Keys the adapter does not know are
                        // passed over.
                        if (const auto index = adapter->serverFieldIndex(ok(f.unescaped_key())))
                            bindValue(st, int(*index) + 1, f.value());
                    }
                    check(sqlite3_step(st), db, "insert");
                    sqlite3_reset(st);
                    // A reset keeps the bindings. Without this a field absent from one row would
                    // take the value of the row before; now it is NULL.
                    sqlite3_clear_bindings(st);
                    ++rows;
                }
            }
            sqlite3_finalize(st);
        }
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
    return rows;
}

} // namespace vorda::bench
