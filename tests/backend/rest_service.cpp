/*
 * Serves table reads, writes and procedure calls of a test backend over HTTP, answering in JSON.
 * Control enters at handle, which settles the schema, then the caller, then the table, and only
 * then passes the request to read, insert, updateOrDelete or rpc. The table paths share
 * parseQuery, which turns the query string into columns, filters and order terms checked against
 * the table, and matchesValue, which tests a row against a filter. Helpers that can fail return a
 * variant or optional holding a ready error response, which the caller must test for and pass on
 * first. Reads keep sorted row positions in m_ordered between requests and rebuild them when the
 * store's version of the table changes.
 */
#include "rest_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>

namespace vorda::testing {

namespace {

// The schemas a profile header may name. The hint text in profileOf spells out the same list, so
// the two have to change together.
const QStringList schemas { "public", "qel" };
const QStringList reservedKeys { "select", "order", "limit", "offset", "on_conflict", "columns" };

// A new operator needs an entry in the ops table of parseQuery and a branch in matchesValue, whose
// default case leaves the result false.
enum class Op { eq, neq, gt, gte, lt, lte, in, is, like, ilike };

// One condition on one column. parseQuery sets value for every operator, but fills items and
// pattern only for the operators that use them.
struct Filter {
    QString column;
    bool negate = false;
    Op op = Op::eq;
    QString value;
    QStringList items; // of in.(...)
    QRegularExpression pattern; // of like and ilike
};

// One term of the order parameter. nullsFirst is an absolute place that descending does not turn
// round: name.desc.nullslast sorts the names backwards and still ends with the nulls.
struct OrderTerm {
    QString column;
    bool descending = false;
    bool nullsFirst = false;
};

// alias is the key written to the answer and column the key read from the row. Without an alias in
// the request both hold the same name.
struct Selected {
    QString alias;
    QString column;
};

// Compares a stored value with a filter's text the way the database would after casting the text
// to the column's type: numbers as numbers, truth values as booleans, everything else as text.
int compareToText(const QJsonValue &v, const QString &text, bool *comparable)
{
    *comparable = true;
    // The kind of the stored value decides how the text is read, so the text 10 is a number
    // against a stored 9 but plain text against a stored "9".
    if (v.isDouble()) {
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok) {
            *comparable = false;
            // This 0 does not mean equal. Callers have to look at comparable before they use the
            // result.
            return 0;
        }
        return v.toDouble() < d ? -1 : (v.toDouble() > d ? 1 : 0);
    }
    if (v.isBool()) {
        const bool b = text == "true" || text == "t";
        // False sorts before true: a stored true against the text false gives 1 - 0 = 1, which is
        // greater.
        return int(v.toBool()) - int(b);
    }
    if (v.isString()) {
        return v.toString().compare(text, Qt::CaseSensitive) < 0 ? -1 : (v.toString() == text ? 0 : 1);
    }
    if (v.isArray() || v.isObject()) {
        // Arrays and objects have no order here. The text has to be byte for byte what toJson
        // writes to count as equal, and any difference is reported as 1.
        return toJson(v) == text.toUtf8() ? 0 : 1;
    }
    *comparable = false;
    return 0;
}

QStringList splitInList(const QString &inner)
{
    // in.(a,b,"c,d"): values split on commas outside double quotes.
    QStringList out;
    QString cur;
    bool quoted = false;
    for (const QChar ch : inner) {
        if (ch == '"') {
            // A quote only switches the state and is not kept, so "c,d" comes out as c,d without
            // its quotes.
            quoted = !quoted;
        } else if (ch == ',' && !quoted) {
            out.append(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    // The last value has no comma after it and is added here. The list therefore has one entry
    // more than there are commas outside quotes.
    out.append(cur);
    return out;
}

bool matchesValue(const QJsonValue &v, const Filter &f)
{
    bool result = false;
    // This has to come before the null check below, since "is" is the one operator that gives a
    // definite answer for null. After that check is.null could not match.
    if (f.op == Op::is) {
        const QString t = f.value.toLower();
        if (t == "null") {
            result = v.isNull() || v.isUndefined();
        } else if (t == "true") {
            result = v.isBool() && v.toBool();
        } else if (t == "false") {
            result = v.isBool() && !v.toBool();
        } else {
            result = false;
        }
        return f.negate ? !result : result;
    }
    if (v.isNull() || v.isUndefined()) {
        return false; // null compares as unknown, negated or not
    }
    bool comparable = true;
    if (f.op == Op::in) {
        for (const QString &item : f.items) {
            // compareToText sets comparable anew on each call, so an item that cannot be read as
            // the column's type is passed over without spoiling later ones. The call must stay
            // left of the && because it writes the flag tested on the right.
            if (compareToText(v, item, &comparable) == 0 && comparable) {
                result = true;
            }
        }
    } else if (f.op == Op::like || f.op == Op::ilike) {
        result = v.isString() && f.pattern.match(v.toString()).hasMatch();
    } else {
        const int c = compareToText(v, f.value, &comparable);
        if (!comparable) {
            // Returning here skips the negation below: for a stored number, both eq.abc and
            // not.eq.abc match nothing.
            return false;
        }
        switch (f.op) {
        case Op::eq:
            result = c == 0;
            break;
        case Op::neq:
            result = c != 0;
            break;
        case Op::gt:
            result = c > 0;
            break;
        case Op::gte:
            result = c >= 0;
            break;
        case Op::lt:
            result = c < 0;
            break;
        case Op::lte:
            result = c <= 0;
            break;
        default:
            break;
        }
    }
    return f.negate ? !result : result;
}

// Reads a stored row as the caller sees it, without copying it: hidden keys read as absent and
// the table's per-caller column is worked out.
class RowReader
{
public:
    // Without a viewer the personal column stays empty, and that is what keeps value from
    // dereferencing a null m_viewer. The table name and the viewer are not copied, so both must
    // outlive the reader.
    RowReader(const QString &table, const Viewer *viewer)
        : m_table(table)
        , m_personal(viewer ? BackendCore::personalColumn(table) : QString())
        , m_viewer(viewer)
    {
    }

    [[nodiscard]] QJsonValue value(const QJsonObject &row, const QString &column) const
    {
        if (!m_personal.isEmpty() && column == m_personal) {
            return BackendCore::personalValue(m_table, row, *m_viewer);
        }
        if (column.startsWith('_')) {
            // Undefined is handled like null by matchesValue and SortKey, so a hidden key cannot
            // be told from a null column by filtering or sorting on it.
            return QJsonValue::Undefined;
        }
        return row.value(column);
    }
    [[nodiscard]] bool isPersonal(const QString &column) const
    {
        return !m_personal.isEmpty() && column == m_personal;
    }

private:
    const QString &m_table;
    QString m_personal;
    const Viewer *m_viewer;
};

// One row's value of an order term, taken out once so that sorting does not look it up again.
// Numbers compare as numbers and truth values as truth values; anything else, or two values of
// different kinds, compare as text.
struct SortKey {
    bool null = false;
    bool isDouble = false;
    bool isBool = false;
    // Also holds truth values, as 0 and 1, so that compareKeys can treat both kinds with one
    // comparison.
    double number = 0;
    QString text;

    explicit SortKey(const QJsonValue &v)
        : null(v.isNull() || v.isUndefined())
        , isDouble(v.isDouble())
        , isBool(v.isBool())
        , number(v.isBool() ? double(v.toBool()) : v.toDouble())
    {
        // The text stays empty for null. That does no harm, because sortedPositions settles nulls
        // by the flag before it calls compareKeys.
        if (!null) {
            text = v.isString() ? v.toString() : QString::fromUtf8(toJson(v));
        }
    }
};

int compareKeys(const SortKey &a, const SortKey &b)
{
    // Two numbers put 2 before 10. A number 10 against a string "9" falls through to text, where
    // "10" comes before "9".
    if ((a.isDouble && b.isDouble) || (a.isBool && b.isBool)) {
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    }
    // The result may be any negative or positive number, not just -1 or 1, so callers may test
    // only its sign.
    return a.text.compare(b.text, Qt::CaseSensitive);
}

// The positions of the rows in the order's sequence; rows that compare equal keep their order.
std::vector<quint32> sortedPositions(const std::vector<QJsonObject> &rows, const QList<OrderTerm> &order, const RowReader &reader)
{
    // Indexed by term first and row second: keys[1][7] is the value of the second order term in
    // row 7.
    std::vector<std::vector<SortKey>> keys(size_t(order.size()));
    for (qsizetype t = 0; t < order.size(); ++t) {
        keys[size_t(t)].reserve(rows.size());
        for (const QJsonObject &row : rows) {
            keys[size_t(t)].emplace_back(reader.value(row, order[t].column));
        }
    }
    std::vector<quint32> positions(rows.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        positions[i] = quint32(i);
    }
    // The rows stay where they are and only their indexes move, so a position can be used directly
    // with the store's rows and their kept JSON.
    std::stable_sort(positions.begin(), positions.end(), [&](quint32 a, quint32 b) {
        for (qsizetype t = 0; t < order.size(); ++t) {
            const OrderTerm &o = order[t];
            const SortKey &ka = keys[size_t(t)][a];
            const SortKey &kb = keys[size_t(t)][b];
            if (ka.null != kb.null) {
                // Only one of the two is null here. With nullsFirst the answer is true when a is
                // the null one, otherwise when b is, whatever the direction of the term.
                return o.nullsFirst ? ka.null : kb.null;
            }
            // Both are null and so equal on this term, which leaves the decision to the next one.
            if (ka.null) {
                continue;
            }
            const int c = compareKeys(ka, kb);
            if (c != 0) {
                return o.descending ? c > 0 : c < 0;
            }
        }
        // Equal rows have to give false both ways round. The sort needs a strict order, and this
        // is also what lets it keep their stored sequence.
        return false;
    });
    return positions;
}

// Writes the order in one fixed form for use as a cache key. Both order=id.desc and
// order=id.desc.nullsfirst become "id.desc.nullsfirst,", so they share one entry.
QString orderText(const QList<OrderTerm> &order)
{
    QString out;
    for (const OrderTerm &o : order) {
        out += o.column;
        out += o.descending ? QLatin1String(".desc") : QLatin1String(".asc");
        out += o.nullsFirst ? QLatin1String(".nullsfirst,") : QLatin1String(".nullslast,");
    }
    return out;
}

HttpResponse parseFailure(const QString &what)
{
    return RestService::error(400, "PGRST100", "\"failed to parse " + what + "\"", QJsonValue::Null);
}

// The "alias": prefixes of a select list, written once per answer.
QList<QByteArray> selectKeys(const QList<Selected> &select)
{
    QList<QByteArray> keys;
    for (const Selected &s : select) {
        keys.append(toJson(s.alias) + ':');
    }
    return keys;
}

void appendRow(QByteArray &out, const QJsonObject &row, const QList<Selected> &select, const QList<QByteArray> &keys, const RowReader &reader)
{
    out += '{';
    for (qsizetype i = 0; i < select.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        // keys runs parallel to select, so it must be built by selectKeys from the same list.
        out += keys[i];
        appendJson(out, reader.value(row, select[i].column)); // an absent value is written null
    }
    out += '}';
}

// A row already in the caller's form (as write answers are).
QByteArray rowJson(const QJsonObject &row, const QList<Selected> &select)
{
    // RowReader keeps a reference to the table name, so it is given a string that stays alive.
    // With the null viewer it works out no per-caller column and takes that value from the row,
    // where personalise has already put it.
    static const QString noTable;
    QByteArray out;
    appendRow(out, row, select, selectKeys(select), RowReader(noTable, nullptr));
    return out;
}

// The profile a request names: Accept-Profile on reads, Content-Profile on writes.
std::variant<QString, HttpResponse> profileOf(const HttpRequest &request)
{
    const bool read = request.method == "GET" || request.method == "HEAD";
    const QByteArray header = request.header(read ? "accept-profile" : "content-profile");
    // No header means public, so clients name a schema only to reach the other one.
    const QString schema = header.isEmpty() ? QStringLiteral("public") : QString::fromUtf8(header).trimmed();
    if (!schemas.contains(schema)) {
        return RestService::error(406, "PGRST106", "Invalid schema: " + schema, QJsonValue::Null, "Only the following schemas are exposed: public, qel");
    }
    return schema;
}

QString preferValue(const HttpRequest &request, const QString &key)
{
    // The header may hold several preferences, as in "return=representation, count=exact". The
    // first part with the asked key wins, and a missing key gives an empty string, which equals
    // none of the values tested for.
    for (const QByteArray &part : request.header("prefer").split(',')) {
        const QString p = QString::fromUtf8(part).trimmed();
        if (p.startsWith(key + '=')) {
            return p.mid(key.size() + 1);
        }
    }
    return {};
}

bool wantsObject(const HttpRequest &request)
{
    // A substring test, so it also accepts the longer type ending in +json and a header with
    // parameters or further types.
    return request.header("accept").contains("application/vnd.pgrst.object");
}

} // namespace

RestService::RestService(BackendCore &core, Procedures &procedures)
    : m_core(core)
    , m_procedures(procedures)
{
}

HttpResponse RestService::error(int status, const QString &code, const QString &message, const QJsonValue &details, const QJsonValue &hint)
{
    const QJsonObject body { { "code", code }, { "details", details }, { "hint", hint }, { "message", message } };
    return HttpResponse::json(status, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

// The checks run in a fixed order that decides which error a faulty request gets: schema 406,
// token 401, table 404, missing sign-in 401 and method 405. A request with both a bad token and an
// unknown table is answered 401.
HttpResponse RestService::handle(const HttpRequest &request, const QString &path)
{
    const auto profile = profileOf(request);
    if (const auto *r = std::get_if<HttpResponse>(&profile)) {
        return *r;
    }
    const QString schema = std::get<QString>(profile);
    const Caller caller = m_core.callerOf(request);
    if (!caller.valid) {
        // An expired token gets its own code so that clients can tell it from a token rejected for
        // another reason. The test relies on the exact wording that callerOf puts in error.
        HttpResponse r = error(401, caller.error == "JWT expired" ? "PGRST303" : "PGRST301", caller.error);
        r.setHeader("WWW-Authenticate", "Bearer error=\"invalid_token\", error_description=\"" + caller.error.toUtf8() + "\"");
        return r;
    }
    // Drops the leading slash: "/rpc/foo" becomes "rpc/foo", and rpc is then given "foo".
    QString rest = path.mid(1);
    if (rest.startsWith("rpc/")) {
        return rpc(request, schema, rest.mid(4), caller);
    }
    const TableDef *table = m_core.store.table(rest);
    // A table of the other schema is answered exactly like one that does not exist.
    if (!table || table->schema != schema) {
        return error(404, "PGRST205", "Could not find the table '" + schema + "." + rest + "' in the schema cache");
    }
    const QByteArray &m = request.method;
    if (m == "GET" || m == "HEAD") {
        return read(request, *table, caller);
    }
    // Reads have already branched off above, so a caller who is not signed in can still read the
    // rows canSee allows. Everything from here on needs an authenticated caller.
    if (!caller.authenticated) {
        return error(401, "42501", "permission denied for table " + table->name);
    }
    if (m == "POST") {
        return insert(request, *table, caller);
    }
    if (m == "PATCH" || m == "DELETE") {
        return updateOrDelete(request, *table, caller);
    }
    return error(405, "PGRST117", "Unsupported HTTP method: " + QString::fromLatin1(m));
}

namespace {

// The parsed query string. The column names in it have passed hasColumn, so later code looks them
// up without checking again.
struct Query {
    QList<Selected> select;
    QList<Filter> filters;
    QList<OrderTerm> order;
    qint64 offset = 0;
    // A negative value means that the request gave no limit.
    qint64 limit = -1;
};

std::variant<Query, HttpResponse> parseQuery(const HttpRequest &request, const TableDef &table)
{
    Query q;
    QString select = "*";
    const auto unknownColumn = [&](const QString &c) {
        return RestService::error(400, "42703", "column " + table.name + "." + c + " does not exist");
    };
    // Parameters are taken one by one and the first bad one ends the parse with its error. A
    // repeated filter key adds another filter, so id=gt.a&id=lt.m asks for both, while a repeated
    // select or limit replaces the earlier one.
    for (const auto &[key, value] : request.queryItems()) {
        if (key == "select") {
            select = value;
        } else if (key == "order") {
            for (const QString &term : value.split(',', Qt::SkipEmptyParts)) {
                // For example "name.desc.nullslast" splits into the column name and two modifiers,
                // giving descending = true and nullsFirst = false. A modifier outside the four
                // known words is a 400.
                const QStringList parts = term.split('.');
                OrderTerm o;
                o.column = parts[0];
                if (!table.hasColumn(o.column)) {
                    return unknownColumn(o.column);
                }
                // Kept apart from nullsFirst because the default depends on the final direction,
                // which is known only after all modifiers have been read.
                bool nullsSet = false;
                for (qsizetype i = 1; i < parts.size(); ++i) {
                    if (parts[i] == "asc") {
                        o.descending = false;
                    } else if (parts[i] == "desc") {
                        o.descending = true;
                    } else if (parts[i] == "nullsfirst") {
                        o.nullsFirst = true;
                        nullsSet = true;
                    } else if (parts[i] == "nullslast") {
                        o.nullsFirst = false;
                        nullsSet = true;
                    } else {
                        return parseFailure("order (" + term + ")");
                    }
                }
                if (!nullsSet) {
                    o.nullsFirst = o.descending; // the database's default: nulls count as largest
                }
                q.order.append(o);
            }
        } else if (key == "limit" || key == "offset") {
            bool ok = false;
            const qint64 n = value.toLongLong(&ok);
            if (!ok || n < 0) {
                return parseFailure(key + " parameter (" + value + ")");
            }
            (key == "limit" ? q.limit : q.offset) = n;
        } else if (key == "on_conflict" || key == "columns") {
            // Accepted so that they are not taken for column filters, but without effect.
            continue;
        } else if (key == "or" || key == "and") {
            return parseFailure("logic tree (" + value + "): not served by the test backend");
        } else {
            // Any other key is taken as a column name. A column named like one of the keys above,
            // such as "order", can therefore be selected and sorted by, but not filtered on.
            Filter f;
            f.column = key;
            if (!table.hasColumn(key)) {
                return unknownColumn(key);
            }
            QString rest = value;
            if (rest.startsWith("not.")) {
                f.negate = true;
                rest = rest.mid(4);
            }
            // Only the first dot separates the operator, so the value may hold dots itself:
            // "not.eq.a.b" gives negate, the operator eq and the value "a.b".
            const qsizetype dot = rest.indexOf('.');
            static const QHash<QString, Op> ops { { "eq", Op::eq }, { "neq", Op::neq }, { "gt", Op::gt }, { "gte", Op::gte }, { "lt", Op::lt },
                { "lte", Op::lte }, { "in", Op::in }, { "is", Op::is }, { "like", Op::like }, { "ilike", Op::ilike } };
            const auto op = ops.constFind(dot < 0 ? rest : rest.left(dot));
            // A value without a dot is rejected even when it is an operator's name, so id=eq is a
            // 400 just like id=5.
            if (op == ops.constEnd() || dot < 0) {
                return parseFailure("filter (" + value + ")");
            }
            f.op = *op;
            f.value = rest.mid(dot + 1);
            if (f.op == Op::in) {
                QString inner = f.value;
                // Strips one pair of parentheses: (1,"a,b") leaves 1,"a,b", which splits into the
                // two items 1 and a,b. A list without parentheses is split as it stands.
                if (inner.startsWith('(') && inner.endsWith(')')) {
                    inner = inner.mid(1, inner.size() - 2);
                }
                f.items = splitInList(inner);
            } else if (f.op == Op::like || f.op == Op::ilike) {
                // Escaping comes first so that characters such as a dot match only themselves. The
                // value a.b* becomes a\.b\* and then, after the replacement below, a\.b.*
                QString pattern = QRegularExpression::escape(f.value);
                pattern.replace("\\*", ".*").replace("%", ".*").replace("_", ".");
                // Anchored so that the pattern has to cover the whole value: "ab*" matches "abc"
                // but not "cab".
                f.pattern = QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                    f.op == Op::ilike ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption);
            }
            q.filters.append(f);
        }
    }
    // Runs after the loop because select may stand anywhere in the query string. Without one, the
    // initial "*" selects the table's columns in their declared order.
    for (const QString &item : select.split(',', Qt::SkipEmptyParts)) {
        const QString s = item.trimmed();
        if (s == "*") {
            for (const Column &c : table.columns) {
                q.select.append({ c.name, c.name });
            }
            continue;
        }
        const qsizetype colon = s.indexOf(':');
        Selected sel { s, s };
        // "label:name" reads the column name and writes it under the key label. An item that
        // starts with a colon is not split and then fails the column check.
        if (colon > 0) {
            sel = { s.left(colon), s.mid(colon + 1) };
        }
        if (sel.column.contains('(')) {
            return parseFailure("select (" + s + "): embedding is not served by the test backend");
        }
        if (!table.hasColumn(sel.column)) {
            return unknownColumn(sel.column);
        }
        q.select.append(sel);
    }
    return q;
}

// The table's rows in a caller-independent order, kept until the table changes.
const RestService::OrderedRows &orderedRows(
    QHash<QString, RestService::OrderedRows> &cache, const DataStore &store, const TableDef &table, const QList<OrderTerm> &order, const RowReader &reader)
{
    const std::vector<QJsonObject> &rows = store.rows(table.name);
    // The lookup makes an empty entry for a new key. Its size differs from that of a table with
    // rows, so the test below fills it. The returned reference holds only until the next insertion
    // into the cache, so use it within the same request.
    RestService::OrderedRows &cached = cache[table.name + '?' + orderText(order)];
    if (cached.version != store.version(table.name) || cached.positions.size() != rows.size()) {
        cached.positions = sortedPositions(rows, order, reader);
        cached.version = store.version(table.name);
        // Tells read whether it may search the ids as text. One row without a string id is enough
        // to turn that off.
        cached.textIds = std::all_of(rows.begin(), rows.end(), [](const QJsonObject &row) {
            return row.value(QLatin1String("id")).isString();
        });
    }
    return cached;
}

} // namespace

HttpResponse RestService::read(const HttpRequest &request, const TableDef &table, const Caller &caller)
{
    const auto parsed = parseQuery(request, table);
    if (const auto *r = std::get_if<HttpResponse>(&parsed)) {
        return *r;
    }
    Query q = std::get<Query>(parsed);
    // A fault for paging tests: the server forgets a filter (a keyset "gt" gives the same page again).
    q.filters.removeIf([&](const Filter &f) {
        return ignoredFilters.contains({ table.name, f.column });
    });
    const std::vector<QJsonObject> &stored = m_core.store.rows(table.name);
    const Viewer viewer = m_core.viewerOf(caller);
    const RowReader reader(table.name, &viewer);

    // The rows in the asked order. The order of every caller is the same unless it sorts by a
    // per-caller column, so it is kept until the table changes.
    const std::vector<quint32> *positions = nullptr;
    // Declared outside the branch because positions may point at it until the rows have been
    // collected.
    std::vector<quint32> ownOrder;
    size_t start = 0;
    if (!q.order.isEmpty()) {
        const bool personal = std::any_of(q.order.begin(), q.order.end(), [&](const OrderTerm &o) {
            return reader.isPersonal(o.column);
        });
        // An order by the per-caller column differs between callers, so it is sorted anew for this
        // request and must not enter the shared cache.
        if (personal) {
            ownOrder = sortedPositions(stored, q.order, reader);
            positions = &ownOrder;
        } else {
            const OrderedRows &ordered = orderedRows(m_ordered, m_core.store, table, q.order, reader);
            positions = &ordered.positions;
            // A keyset page (order=id.asc&id=gt.X) starts after X: the rows before it fail the
            // filter anyway, so they need not be looked at.
            const OrderTerm &first = q.order.front();
            // The search below needs the positions to rise by id as text. That holds only when id
            // is the first term, ascending, and stored as a string in every row, since number ids
            // would be sorted as numbers.
            if (first.column == QLatin1String("id") && !first.descending && ordered.textIds) {
                for (const Filter &f : q.filters) {
                    if (f.column != QLatin1String("id") || f.negate || (f.op != Op::gt && f.op != Op::gte)) {
                        continue;
                    }
                    // With the ids a, b, c, d, gt.b moves start to 2 and gte.b to 1. The
                    // comparison has to agree with the one used for sorting, and beginning at the
                    // current start means a second id filter can only move it forward.
                    const auto from = std::partition_point(positions->begin() + qsizetype(start), positions->end(), [&](quint32 p) {
                        const int c = stored[p].value(QLatin1String("id")).toString().compare(f.value, Qt::CaseSensitive);
                        return f.op == Op::gt ? c <= 0 : c < 0;
                    });
                    start = size_t(from - positions->begin());
                }
            }
        }
    }

    // The range: the Range header and offset/limit intersect; the server's cap applies last.
    qint64 lower = q.offset;
    qint64 upper = -1; // inclusive; -1 = open
    const QByteArray rangeHeader = request.header("range");
    if (!rangeHeader.isEmpty()) {
        static const QRegularExpression re("^(\\d+)-(\\d*)$");
        const auto m = re.match(QString::fromLatin1(rangeHeader).trimmed());
        if (m.hasMatch()) {
            // The later of the two starts wins. With offset=20, limit=10 and Range 0-24, lower
            // becomes 20, the header asks for up to 24 and the limit for up to 29, so rows 20 to
            // 24 are sent.
            lower = std::max(lower, m.captured(1).toLongLong());
            if (!m.captured(2).isEmpty()) {
                upper = m.captured(2).toLongLong();
            }
        }
    }
    if (q.limit >= 0) {
        const qint64 limitUpper = lower + q.limit - 1;
        upper = upper < 0 ? limitUpper : std::min(upper, limitUpper);
    }
    if (maxRows > 0) {
        // The cap counts from the start of the page, not of the table: with lower 20 and maxRows
        // 100, the last row sent is at most number 119.
        const qint64 capUpper = lower + maxRows - 1;
        upper = upper < 0 ? capUpper : std::min(upper, capUpper);
    }
    const bool exact = preferValue(request, "count") == "exact";
    // Only an exact count needs every matching row; otherwise the scan ends with the page.
    std::vector<size_t> page; // positions in stored
    qint64 total = 0;
    const size_t n = positions ? positions->size() : stored.size();
    for (size_t k = start; k < n; ++k) {
        const size_t position = positions ? (*positions)[k] : k;
        const QJsonObject &row = stored[position];
        // Rows the caller may not see are dropped before they are counted, so neither the total
        // nor the row numbers of the range give them away.
        if (!BackendCore::canSee(viewer, row)) {
            continue;
        }
        if (!std::all_of(q.filters.begin(), q.filters.end(), [&](const Filter &f) {
                return matchesValue(reader.value(row, f.column), f);
            })) {
            continue;
        }
        // total is still the zero-based number of this row among the matching ones, as it is
        // raised only afterwards. It can therefore be compared directly with lower and the
        // inclusive upper.
        if (total >= lower && (upper < 0 || total <= upper)) {
            page.push_back(position);
        }
        ++total;
        if (!exact && upper >= 0 && total > upper) {
            break;
        }
    }
    // Only an exact count knows the true total. Without one, a start beyond the end gives an empty
    // page with status 200, as does a start equal to the total in either case.
    if (exact && lower > total) {
        HttpResponse r = error(
            416, "PGRST103", "Requested range not satisfiable", QString("An offset of %1 was requested, but there are only %2 rows.").arg(lower).arg(total));
        r.setHeader("Content-Range", "*/" + QByteArray::number(total));
        return r;
    }

    // Stored columns come from the rows' kept JSON; only the per-caller column is written anew.
    const QList<QByteArray> keys = selectKeys(q.select);
    std::vector<qsizetype> columnIndex;
    for (const Selected &sel : q.select) {
        const auto c = std::find_if(table.columns.begin(), table.columns.end(), [&](const Column &col) {
            return col.name == sel.column;
        });
        // -1 marks the per-caller column, which the kept JSON cannot supply. For the others the
        // index is used unchecked, which relies on parseQuery having rejected unknown columns.
        columnIndex.push_back(reader.isPersonal(sel.column) ? -1 : qsizetype(c - table.columns.begin()));
    }
    const auto appendPageRow = [&](QByteArray &out, size_t position) {
        const RowJson &json = m_core.store.rowJson(table.name, position);
        out += '{';
        for (qsizetype i = 0; i < q.select.size(); ++i) {
            if (i > 0) {
                out += ',';
            }
            out += keys[i];
            if (columnIndex[size_t(i)] < 0) {
                appendJson(out, reader.value(stored[position], q.select[i].column));
            } else {
                out += json.column(size_t(columnIndex[size_t(i)]));
            }
        }
        out += '}';
    };
    if (wantsObject(request)) {
        // Counts the page and not all matches, so a request with limit=1 gets its object even when
        // more rows match.
        if (page.size() != 1) {
            return error(406, "PGRST116", "Cannot coerce the result to a single JSON object", QString("The result contains %1 rows").arg(page.size()));
        }
        HttpResponse r;
        appendPageRow(r.body, page.front());
        r.setHeader("Content-Type", "application/vnd.pgrst.object+json; charset=utf-8");
        return r;
    }
    QByteArray body;
    // A rough guess of 64 bytes for each column plus 64 for each row, made to avoid repeated
    // growth. Ten rows of three columns reserve 2560 bytes, and a longer answer still fits by
    // growing.
    body.reserve(qsizetype(page.size()) * 64 * (q.select.size() + 1));
    body += '[';
    for (size_t i = 0; i < page.size(); ++i) {
        if (i > 0) {
            body += ',';
        }
        appendPageRow(body, page[i]);
    }
    body += ']';
    HttpResponse r = HttpResponse::json(200, body);
    const QByteArray totalText = exact ? QByteArray::number(total) : QByteArray("*");
    const QByteArray range = page.empty() ? QByteArray("*") : QByteArray::number(lower) + '-' + QByteArray::number(lower + qint64(page.size()) - 1);
    r.setHeader("Content-Range", range + '/' + totalText);
    // 206 tells the client that more rows match than were sent. Without an exact count the total
    // is unknown and the status stays 200.
    if (exact && !page.empty() && qint64(page.size()) < total) {
        r.status = 206;
    }
    return r;
}

namespace {

std::optional<HttpResponse> checkColumns(const TableDef &table, const QJsonObject &row)
{
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (!table.hasColumn(it.key())) {
            return RestService::error(400, "PGRST204", "Could not find the '" + it.key() + "' column of '" + table.name + "' in the schema cache");
        }
    }
    return std::nullopt;
}

// Answers insert, update and delete alike. The rows must already be in the caller's form, because
// rowJson works out no per-caller column. Unless the client asks for return=representation, it
// gets only minimalStatus and no body.
HttpResponse writeAnswer(const HttpRequest &request, const QList<Selected> &select, const QList<QJsonObject> &rows, int fullStatus, int minimalStatus)
{
    if (preferValue(request, "return") != "representation") {
        HttpResponse r;
        r.status = minimalStatus;
        r.setHeader("Content-Range", "*/*");
        return r;
    }
    if (wantsObject(request)) {
        // The write has already been done when this is tested, so the 406 speaks of the answer's
        // form and does not mean that nothing was changed.
        if (rows.size() != 1) {
            return RestService::error(
                406, "PGRST116", "Cannot coerce the result to a single JSON object", QString("The result contains %1 rows").arg(rows.size()));
        }
        HttpResponse r;
        r.status = fullStatus;
        r.body = rowJson(rows.first(), select);
        r.setHeader("Content-Type", "application/vnd.pgrst.object+json; charset=utf-8");
        return r;
    }
    QByteArray body = "[";
    for (qsizetype i = 0; i < rows.size(); ++i) {
        body += (i > 0 ? "," : "") + rowJson(rows[i], select);
    }
    body += ']';
    return HttpResponse::json(fullStatus, body);
}

} // namespace

HttpResponse RestService::insert(const HttpRequest &request, const TableDef &table, const Caller &caller)
{
    // The representation follows select, as on reads; filters make no sense here and are ignored.
    const auto parsed = parseQuery(request, table);
    if (const auto *r = std::get_if<HttpResponse>(&parsed)) {
        return *r;
    }
    const Query q = std::get<Query>(parsed);
    const QJsonDocument doc = QJsonDocument::fromJson(request.body);
    QList<QJsonObject> incoming;
    // A single object is treated as a list of one, so both forms take the same path from here on.
    if (doc.isObject()) {
        incoming.append(doc.object());
    } else if (doc.isArray()) {
        for (const QJsonValue &v : doc.array()) {
            if (!v.isObject()) {
                return error(400, "PGRST102", "All object keys must match");
            }
            incoming.append(v.toObject());
        }
    } else {
        return error(400, "PGRST102", "Empty or invalid json");
    }
    const bool merge = preferValue(request, "resolution") == "merge-duplicates";
    const QString section = m_core.sectionOf(caller.userId);
    // All incoming rows go through these checks before the loop below writes the first one, so a
    // bad column, a missing value or an id already stored leaves the store untouched.
    for (const QJsonObject &row : incoming) {
        if (auto bad = checkColumns(table, row)) {
            return *bad;
        }
        for (const Column &c : table.columns) {
            // id is exempt, so a row may come without one. For other required columns an absent
            // key and an explicit null are refused alike.
            if (c.required && c.name != "id" && (row.value(c.name).isNull() || row.value(c.name).isUndefined())) {
                return error(400, "23502", "null value in column \"" + c.name + "\" of relation \"" + table.name + "\" violates not-null constraint");
            }
        }
        const QString id = row.value("id").toString();
        if (!id.isEmpty() && !merge && m_core.store.find(table.name, id)) {
            return error(409, "23505", "duplicate key value violates unique constraint \"" + table.name + "_pkey\"", "Key (id)=(" + id + ") already exists.");
        }
    }
    QList<QJsonObject> written;
    // Taken by value because the section is added to the row before it is stored.
    for (QJsonObject row : incoming) {
        const QString id = row.value("id").toString();
        if (merge && !id.isEmpty() && m_core.store.find(table.name, id)) {
            const auto updated = m_core.store.update(
                table.name,
                [&](const QJsonObject &r) {
                    return r.value("id").toString() == id && m_core.canSee(caller, r);
                },
                row);
            // The id was found just above, so an empty result means that no row passed the canSee
            // test in the condition: it exists but is hidden from this caller.
            if (updated.isEmpty()) {
                return error(403, "42501", "new row violates row-level security policy for table \"" + table.name + "\"");
            }
            written.append(m_core.personalise(table.name, updated.first(), caller));
            continue;
        }
        if (!section.isEmpty()) {
            // Added only after checkColumns has gone over the client's own keys. The leading
            // underscore makes RowReader read it as absent.
            row.insert("_section", section); // a write lands in the writer's section
        }
        written.append(m_core.personalise(table.name, m_core.store.insert(table.name, row), caller));
    }
    return writeAnswer(request, q.select, written, 201, 201);
}

HttpResponse RestService::updateOrDelete(const HttpRequest &request, const TableDef &table, const Caller &caller)
{
    const auto parsed = parseQuery(request, table);
    if (const auto *r = std::get_if<HttpResponse>(&parsed)) {
        return *r;
    }
    const Query q = std::get<Query>(parsed);
    const auto match = [&](const QJsonObject &stored) {
        // Checked before the filters, so a hidden row is neither changed nor returned. A request
        // without filters applies to every row the caller can see, as all_of is true for an empty
        // list.
        if (!m_core.canSee(caller, stored)) {
            return false;
        }
        // Filters are tested on the caller's form of the row, so a condition on the per-caller
        // column works here as it does on reads.
        const QJsonObject row = m_core.personalise(table.name, stored, caller);
        return std::all_of(q.filters.begin(), q.filters.end(), [&](const Filter &f) {
            return matchesValue(row.value(f.column), f);
        });
    };
    QList<QJsonObject> affected;
    if (request.method == "DELETE") {
        affected = m_core.store.remove(table.name, match);
    } else {
        const QJsonDocument doc = QJsonDocument::fromJson(request.body);
        if (!doc.isObject()) {
            return error(400, "PGRST102", "Empty or invalid json");
        }
        // The body is checked before update runs, so an unknown column changes no row.
        if (auto bad = checkColumns(table, doc.object())) {
            return *bad;
        }
        affected = m_core.store.update(table.name, match, doc.object());
    }
    // The store hands back rows in stored form, while writeAnswer expects them as this caller sees
    // them.
    for (QJsonObject &row : affected) {
        row = m_core.personalise(table.name, row, caller);
    }
    return writeAnswer(request, q.select, affected, 200, 204);
}

HttpResponse RestService::rpc(const HttpRequest &request, const QString &schema, const QString &name, const Caller &caller)
{
    if (request.method != "POST" && request.method != "GET" && request.method != "HEAD") {
        return error(405, "PGRST101", "Only GET and POST are allowed for a function");
    }
    QJsonObject args;
    if (request.method == "POST") {
        // An empty body counts as an empty object, so a procedure without arguments can be called
        // by a bare POST.
        const QJsonDocument doc = request.body.trimmed().isEmpty() ? QJsonDocument(QJsonObject {}) : QJsonDocument::fromJson(request.body);
        if (!doc.isObject()) {
            return error(400, "PGRST102", "Empty or invalid json");
        }
        args = doc.object();
    } else {
        for (const auto &[k, v] : request.queryItems()) {
            // Arguments from the query string arrive as strings, unlike those of a JSON body, and
            // a repeated name keeps its last value.
            args.insert(k, v);
        }
    }
    // Comes before the sign-in check, so an unknown function is a 404 for every caller.
    if (!m_procedures.exists(schema, name)) {
        return error(404, "PGRST202", "Could not find the function " + schema + "." + name + " in the schema cache",
            "Searched for the function " + schema + "." + name + " with the given parameters, but no matches were found in the schema cache.");
    }
    if (!caller.authenticated) {
        return error(401, "42501", "permission denied for function " + name);
    }
    const RpcResult result = m_procedures.call(schema, name, caller, args);
    if (const auto *e = std::get_if<RpcError>(&result)) {
        return error(e->status, e->code, e->message, e->details, e->hint);
    }
    const QJsonValue value = std::get<QJsonValue>(result);
    if (wantsObject(request)) {
        // An array has to hold exactly one element, which is then sent without its brackets. Any
        // other kind of value goes on to the plain answer below.
        if (value.isArray()) {
            const QJsonArray a = value.toArray();
            if (a.size() != 1) {
                return error(406, "PGRST116", "Cannot coerce the result to a single JSON object", QString("The result contains %1 rows").arg(a.size()));
            }
            HttpResponse r;
            r.body = toJson(a.first());
            r.setHeader("Content-Type", "application/vnd.pgrst.object+json; charset=utf-8");
            return r;
        }
    }
    if (value.isUndefined()) {
        HttpResponse r;
        r.status = 204; // a procedure that returns void
        return r;
    }
    return HttpResponse::json(200, toJson(value));
}

} // namespace vorda::testing
