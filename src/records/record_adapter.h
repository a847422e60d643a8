#pragma once

#include "field_kind.h"
#include "json_cell.h"
#include "local_row.h"
#include "query_runner.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QStringView>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vorda {

// One field of a record type, without the type.
struct FieldInfo {
    QString name;
    QString serverColumn;
    QString localColumn;
    FieldKind kind;
    bool required;
};

// An entry of the server column map: field name to (column, association flag).
struct ServerColumn {
    QString field;
    QString column;
    bool association = false;
};

// An entry of the local column map: field name to (column, association flag, list
// flag, type). A list of texts has the type text and the list flag set.
struct LocalColumn {
    QString field;
    QString column;
    bool association = false;
    bool list = false;
    FieldKind type = FieldKind::text;
};

// A record type seen without naming it: its names, its fields and the conversions
// a store needs to mirror it. ModelAdapter<R> is the only implementation; adapters are
// built once and never change, so one instance may be shared by any number of threads.
class RecordAdapter
{
public:
    virtual ~RecordAdapter() = default;
    RecordAdapter(const RecordAdapter &) = delete;
    RecordAdapter &operator=(const RecordAdapter &) = delete;

    // The server view, e.g. "qel_inspections".
    [[nodiscard]] const QString &viewName() const
    {
        return m_viewName;
    }
    // The local table, the record type's name, e.g. "QelInspection".
    [[nodiscard]] const QString &tableName() const
    {
        return m_tableName;
    }
    // Every field in order, without primaryKey.
    [[nodiscard]] const std::vector<FieldInfo> &fields() const
    {
        return m_fields;
    }
    // One entry per field, in field order.
    [[nodiscard]] const std::vector<ServerColumn> &serverColumns() const
    {
        return m_serverColumns;
    }
    // primaryKey to _local_id (whole number) first, then one entry per field.
    [[nodiscard]] const std::vector<LocalColumn> &localColumns() const
    {
        return m_localColumns;
    }
    // The server columns joined by "," in map order: the select list of a fetch.
    [[nodiscard]] const QString &selectList() const
    {
        return m_selectList;
    }
    // The raw query of primaryKeyById, with this record's table.
    [[nodiscard]] const QString &primaryKeyQuery() const
    {
        return m_primaryKeyQuery;
    }
    // A query's field name turned into a column; nothing for a name the record lacks,
    // so that no name from outside ever reaches SQL.
    [[nodiscard]] std::optional<QString> serverColumnOf(QStringView fieldName) const;
    [[nodiscard]] std::optional<QString> localColumnOf(QStringView fieldName) const;
    // The index of the field read from a server column given as UTF-8 (a page parser's
    // key), or nothing for a column the record does not read.
    [[nodiscard]] std::optional<std::size_t> serverFieldIndex(std::string_view utf8Column) const;

    // A server row converted through the record into its local row (toLocalRow order,
    // no _local_id). Throws TypeFailure or FormatFailure.
    [[nodiscard]] virtual LocalRow localRowFromServerJson(const QJsonObject &row) const = 0;
    // The same from cells already parsed, one per field in field order (a page parser
    // looks each up under serverColumns()[i].column; a missing key is an absent cell).
    // Throws StateError when the count of cells is not the count of fields.
    [[nodiscard]] virtual LocalRow localRowFromCells(std::span<const JsonCell> cells) const = 0;
    // Checks that a stored row reads back as a record (fromLocalRow's rules), throwing as it would.
    virtual void checkLocalRow(const LocalRow &row) const = 0;

    // The _local_id of the stored row with this id, or nothing: runs primaryKeyQuery()
    // with the id as its one argument. No rows, or one row without columns, give nothing;
    // otherwise the first row's _local_id must be a whole number.
    [[nodiscard]] std::optional<qint64> primaryKeyForId(const QString &id, QueryRunner &runner) const;
    [[nodiscard]] QCoro::Task<std::optional<qint64>> primaryKeyForId(QString id, AsyncQueryRunner &runner) const;

protected:
    RecordAdapter(QString viewName, QString tableName, std::vector<FieldInfo> fields);

private:
    [[nodiscard]] std::optional<qint64> keyFromRows(const std::vector<LocalRow> &rows) const;

    QString m_viewName;
    QString m_tableName;
    std::vector<FieldInfo> m_fields;
    std::vector<ServerColumn> m_serverColumns;
    std::vector<LocalColumn> m_localColumns;
    std::vector<QByteArray> m_serverColumnsUtf8;
    QString m_selectList;
    QString m_primaryKeyQuery;
};

} // namespace vorda
