#pragma once

// The record kit: one generic adapter converts every record type between the
// server's JSON, the record and the local row, driven by the record's field table.
//
// Declaring a record (one header per record, e.g. records/section/qel_space_line.h):
//
//     struct QelSpaceLine {
//         std::optional<qint64> primaryKey;   // always first: the local key, _local_id
//         QString id;                         // always the first field
//         QString applicationId;
//         qint64 position = 0;
//         double quantity = 0;
//         std::optional<qint64> used;
//         friend bool operator==(const QelSpaceLine &, const QelSpaceLine &) = default;
//     };
//
//     template<>
//     struct RecordTraits<QelSpaceLine> {
//         static constexpr const char *viewName = "qel_space_lines";
//         static constexpr const char *tableName = "QelSpaceLine";
//         static constexpr std::array fields {
//             field("id", "id", &QelSpaceLine::id),
//             field("applicationId", "application_id", &QelSpaceLine::applicationId),
//             ...
//         };
//     };
//
//     using QelSpaceLineAdapter = ModelAdapter<QelSpaceLine>;
//
// - Members after primaryKey are the fields in the view's column order, and the table
//   lists them in the same order: field name, column, member pointer.
// - The member's type gives the kind: QString text, qint64 whole number, double real,
//   bool truth value, DateTime date-time, std::optional<QStringList> list of texts.
//   std::optional<T> makes the field optional, anything else is required. Lists are
//   always optional.
// - A server column named differently from the local column:
//   field("grade", "class", "grade", &VehicleDefect::grade).
// - A field named like a C++ keyword takes a trailing underscore on the member only:
//   field("short", "short", &BlastLine::short_).
// - Give required numbers and truth values a default (= 0, = false) so records start defined.
// - Add the record to its folder's record list (e.g. section/section_records.h); a new
//   folder's list joins AllRecords in all_records.h. The dictionaries
//   (makeRecordAdapters) and the tests (tests/records/all_records_test.cpp) walk AllRecords.
//
// The conversions are synchronous and throw TypeFailure / FormatFailure (record_failure.h);
// primaryKeyById runs one raw query through the store's QueryRunner or AsyncQueryRunner.
// A store that does not name the record type works through RecordAdapter (record_adapter.h).

#include "date_time.h"
#include "field_rules.h"
#include "json_cell.h"
#include "local_row.h"
#include "query_runner.h"
#include "record_adapter.h"
#include "record_failure.h"
#include "record_field.h"
#include "sql_identifier.h"
#include "state_error.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <array>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vorda {

template<class R> class ModelAdapter : public RecordAdapter
{
    using Traits = RecordTraits<R>;
    static constexpr auto &fieldTable = Traits::fields;
    static_assert(std::string_view(fieldTable[0].name) == "id" && std::holds_alternative<QString R::*>(fieldTable[0].member),
        "the first field of a record is the required text id");

public:
    using Record = R;

    ModelAdapter()
        : RecordAdapter(QString::fromLatin1(Traits::viewName), QString::fromLatin1(Traits::tableName), fieldInfos())
    {
    }

    // One JSON object of the server view to a record; primaryKey stays empty.
    [[nodiscard]] R fromServerJson(const QJsonObject &row) const
    {
        std::array<JsonCell, fieldTable.size()> cells;
        for (std::size_t i = 0; i < fieldTable.size(); ++i)
            cells[i] = JsonCell::fromJson(row.value(serverColumns()[i].column));
        return fromCells(cells);
    }

    // Cells already parsed, one per field in field order.
    [[nodiscard]] R fromCells(std::span<const JsonCell> cells) const
    {
        if (cells.size() != fieldTable.size())
            throw StateError(QStringLiteral("%1: %2 cells for %3 fields").arg(tableName()).arg(cells.size()).arg(fieldTable.size()));
        R record {};
        for (std::size_t i = 0; i < fieldTable.size(); ++i) {
            const FieldWhere where { tableName(), fields()[i].serverColumn };
            const bool required = fieldTable[i].required;
            std::visit(
                [&](auto member) {
                    using M = std::remove_reference_t<decltype(record.*member)>;
                    using V = typename FieldType<M>::Value;
                    auto value = FieldRules<V>::fromCell(cells[i], required, where);
                    assign(record.*member, std::move(value));
                },
                fieldTable[i].member);
        }
        return record;
    }

    // The record's local row: one entry per field in field order, never _local_id.
    [[nodiscard]] LocalRow toLocalRow(const R &record) const
    {
        LocalRow row;
        row.reserve(qsizetype(fieldTable.size()));
        for (std::size_t i = 0; i < fieldTable.size(); ++i) {
            std::visit(
                [&](auto member) {
                    row.append(fields()[i].localColumn, toSql(record.*member));
                },
                fieldTable[i].member);
        }
        return row;
    }

    // A stored row (holding _local_id) to a record with primaryKey set.
    [[nodiscard]] R fromLocalRow(const LocalRow &row) const
    {
        R record {};
        for (std::size_t i = 0; i < fieldTable.size(); ++i) {
            const FieldWhere where { tableName(), fields()[i].localColumn };
            const bool required = fieldTable[i].required;
            // Rows in local-map order have the field one past _local_id.
            const SqlValue *value = row.find(fields()[i].localColumn, qsizetype(i) + 1);
            std::visit(
                [&](auto member) {
                    using M = std::remove_reference_t<decltype(record.*member)>;
                    using V = typename FieldType<M>::Value;
                    assign(record.*member, FieldRules<V>::fromLocal(value, required, where));
                },
                fieldTable[i].member);
        }
        record.primaryKey = localIdFromLocal(row.find(u"_local_id", 0), tableName());
        return record;
    }

    // The _local_id of the stored row with the record's id, or nothing.
    [[nodiscard]] std::optional<qint64> primaryKeyById(const R &record, QueryRunner &runner) const
    {
        return primaryKeyForId(record.id, runner);
    }
    [[nodiscard]] QCoro::Task<std::optional<qint64>> primaryKeyById(const R &record, AsyncQueryRunner &runner) const
    {
        return primaryKeyForId(record.id, runner);
    }

    [[nodiscard]] LocalRow localRowFromServerJson(const QJsonObject &row) const override
    {
        return toLocalRow(fromServerJson(row));
    }
    [[nodiscard]] LocalRow localRowFromCells(std::span<const JsonCell> cells) const override
    {
        return toLocalRow(fromCells(cells));
    }
    void checkLocalRow(const LocalRow &row) const override
    {
        (void)fromLocalRow(row);
    }

private:
    static std::vector<FieldInfo> fieldInfos()
    {
        std::vector<FieldInfo> out;
        out.reserve(fieldTable.size());
        for (const Field<R> &f : fieldTable) {
            out.push_back({ QString::fromLatin1(f.name), QString::fromLatin1(f.serverColumn), QString::fromLatin1(f.localColumn), f.kind, f.required });
        }
        return out;
    }

    template<class M, class V> static void assign(M &target, std::optional<V> &&value)
    {
        if constexpr (FieldType<M>::optional)
            target = std::move(value);
        else
            target = std::move(*value); // a required field never reads as empty
    }

    template<class M> static SqlValue toSql(const M &value)
    {
        using V = typename FieldType<M>::Value;
        if constexpr (FieldType<M>::optional)
            return value ? FieldRules<V>::toLocal(*value) : SqlValue();
        else
            return FieldRules<V>::toLocal(value);
    }
};

} // namespace vorda
