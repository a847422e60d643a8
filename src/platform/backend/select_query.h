#pragma once

#include "backend_endpoint.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace vorda {

// A read of one view or table of the REST interface: the select list, filters,
// order, limit and offset (or a Range header), the single-object form and the schema.
// Values are percent-encoded; names come from code, never from input.
class SelectQuery
{
public:
    enum class Direction { ascending, descending };
    enum class Nulls { serverDefault, first, last };

    explicit SelectQuery(QString relation);

    SelectQuery &select(const QString &columns);
    SelectQuery &select(const QStringList &columns);

    // A filter "column=op.value" in PostgREST's operator form.
    SelectQuery &filter(const QString &column, const QString &op, const QString &value);
    SelectQuery &eq(const QString &column, const QString &value);
    SelectQuery &neq(const QString &column, const QString &value);
    SelectQuery &gt(const QString &column, const QString &value);
    SelectQuery &gte(const QString &column, const QString &value);
    SelectQuery &lt(const QString &column, const QString &value);
    SelectQuery &lte(const QString &column, const QString &value);
    // "is.null", "is.true", "is.false".
    SelectQuery &is(const QString &column, const QString &value);
    // "in.(...)", each value quoted so that commas and brackets in it stay values.
    SelectQuery &in(const QString &column, const QStringList &values);

    SelectQuery &order(const QString &column, Direction direction = Direction::ascending, Nulls nulls = Nulls::serverDefault);
    SelectQuery &limit(qint64 count);
    SelectQuery &offset(qint64 count);
    // Rows from..to (both included) through the Range header, instead of limit/offset.
    SelectQuery &range(qint64 from, qint64 to);
    // Exactly one object: the answer is that object, and 0 or several rows are an error.
    SelectQuery &single();
    // A schema other than the default one.
    SelectQuery &schema(const QString &name);
    SelectQuery &timeout(int ms);

    [[nodiscard]] const QString &relation() const
    {
        return m_relation;
    }
    [[nodiscard]] bool isSingle() const
    {
        return m_single;
    }
    // The percent-encoded query: select, filters in the order given, order, limit, offset.
    [[nodiscard]] QString encodedQuery() const;
    // The GET request without the Authorization header.
    [[nodiscard]] HttpRequest toRequest(const BackendEndpoint &endpoint) const;

private:
    QString m_relation;
    QString m_select = QStringLiteral("*");
    QList<QPair<QString, QString>> m_filters; // column, "op.value"
    QStringList m_order;
    std::optional<qint64> m_limit;
    std::optional<qint64> m_offset;
    std::optional<QPair<qint64, qint64>> m_range;
    bool m_single = false;
    QString m_schema;
    int m_timeoutMs = 30000;
};

} // namespace vorda
