/*
 * Collects the parts of a read through chained setters and turns them into a GET request. The
 * setters only store raw text and numbers; percent-encoding happens once, in encodedQuery and
 * toRequest, so values must be passed in unencoded. Both are const, so one query can be built into
 * a request repeatedly.
 */
#include "select_query.h"

namespace vorda {

SelectQuery::SelectQuery(QString relation)
    : m_relation(std::move(relation))
{
}

SelectQuery &SelectQuery::select(const QString &columns)
{
    m_select = columns;
    return *this;
}

SelectQuery &SelectQuery::select(const QStringList &columns)
{
    m_select = columns.join(QLatin1Char(','));
    return *this;
}

SelectQuery &SelectQuery::filter(const QString &column, const QString &op, const QString &value)
{
    // Appended, never replaced, so one column can carry several conditions: gte 10 and lt 20 on
    // price give price=gte.10 and price=lt.20.
    m_filters.append({ column, op + QLatin1Char('.') + value });
    return *this;
}

SelectQuery &SelectQuery::eq(const QString &column, const QString &value)
{
    return filter(column, QStringLiteral("eq"), value);
}

SelectQuery &SelectQuery::neq(const QString &column, const QString &value)
{
    return filter(column, QStringLiteral("neq"), value);
}

SelectQuery &SelectQuery::gt(const QString &column, const QString &value)
{
    return filter(column, QStringLiteral("gt"), value);
}

SelectQuery &SelectQuery::gte(const QString &column, const QString &value)
{
    return filter(column, QStringLiteral("gte"), value);
}

SelectQuery &SelectQuery::lt(const QString &column, const QString &value)
{
    return filter(column, QStringLiteral("lt"), value);
}

SelectQuery &SelectQuery::lte(const QString &column, const QString &value)
{
    return filter(column, QStringLiteral("lte"), value);
}

SelectQuery &SelectQuery::is(const QString &column, const QString &value)
{
    return filter(column, QStringLiteral("is"), value);
}

SelectQuery &SelectQuery::in(const QString &column, const QStringList &values)
{
    QStringList quoted;
    for (QString v : values) {
        // Backslashes are doubled first; the other way round, those added before quotes would be
        // doubled too. The value a"b becomes "a\"b".
        v.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        quoted.append(QLatin1Char('"') + v + QLatin1Char('"'));
    }
    // An empty list gives the condition in.() and is still sent as a filter.
    return filter(column, QStringLiteral("in"), QLatin1Char('(') + quoted.join(QLatin1Char(',')) + QLatin1Char(')'));
}

SelectQuery &SelectQuery::order(const QString &column, Direction direction, Nulls nulls)
{
    // Builds terms such as name.desc.nullslast; serverDefault adds no suffix. The first call is
    // the main sort key, later ones break ties.
    QString term = column + (direction == Direction::ascending ? QLatin1String(".asc") : QLatin1String(".desc"));
    if (nulls == Nulls::first)
        term += QLatin1String(".nullsfirst");
    else if (nulls == Nulls::last)
        term += QLatin1String(".nullslast");
    m_order.append(term);
    return *this;
}

SelectQuery &SelectQuery::limit(qint64 count)
{
    m_limit = count;
    return *this;
}

SelectQuery &SelectQuery::offset(qint64 count)
{
    m_offset = count;
    return *this;
}

SelectQuery &SelectQuery::range(qint64 from, qint64 to)
{
    // Kept apart from limit and offset and does not clear them; it travels as a header, not in the
    // query.
    m_range = qMakePair(from, to);
    return *this;
}

SelectQuery &SelectQuery::single()
{
    m_single = true;
    return *this;
}

SelectQuery &SelectQuery::schema(const QString &name)
{
    m_schema = name;
    return *this;
}

SelectQuery &SelectQuery::timeout(int ms)
{
    m_timeoutMs = ms;
    return *this;
}

QString SelectQuery::encodedQuery() const
{
    QStringList parts;
    parts.append(QStringLiteral("select=") + encodeQueryValue(m_select));
    // Column and condition are encoded separately, so an & or = inside a value cannot split the
    // parameter.
    for (const auto &[column, condition] : m_filters)
        parts.append(encodeQueryValue(column) + QLatin1Char('=') + encodeQueryValue(condition));
    if (!m_order.isEmpty())
        parts.append(QStringLiteral("order=") + encodeQueryValue(m_order.join(QLatin1Char(','))));
    // Tests whether a limit was set, not its value: limit(0) is sent as limit=0.
    if (m_limit)
        parts.append(QStringLiteral("limit=%1").arg(*m_limit));
    if (m_offset)
        parts.append(QStringLiteral("offset=%1").arg(*m_offset));
    return parts.join(QLatin1Char('&'));
}

HttpRequest SelectQuery::toRequest(const BackendEndpoint &endpoint) const
{
    HttpRequest request = endpoint.request("GET", QStringLiteral("/rest/v1/") + encodeSegment(m_relation), encodedQuery());
    request.timeoutMs = m_timeoutMs;
    // The single-object form is asked for by this media type alone; the query text stays the same.
    request.setHeader("Accept", m_single ? "application/vnd.pgrst.object+json" : "application/json");
    if (!m_schema.isEmpty())
        request.setHeader("Accept-Profile", m_schema.toUtf8());
    // Both ends count, so range(0, 9) sends 0-9 and asks for ten rows.
    if (m_range)
        request.setHeader("Range", QStringLiteral("%1-%2").arg(m_range->first).arg(m_range->second).toLatin1());
    return request;
}

} // namespace vorda
