#include "rest_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>

namespace vorda::testing {

namespace {

const QStringList schemas { "public", "qel" };
const QStringList reservedKeys { "select", "order", "limit", "offset", "on_conflict", "columns" };

struct Filter {
    QString column;
    bool negate = false;
    QString op;
    QString value;
};

struct OrderTerm {
    QString column;
    bool descending = false;
    bool nullsFirst = false;
};

struct Selected {
    QString alias;
    QString column;
};

// Compares a stored value with a filter's text the way the database would after casting the text
// to the column's type: numbers as numbers, truth values as booleans, everything else as text.
int compareToText(const QJsonValue &v, const QString &text, bool *comparable)
{
    *comparable = true;
    if (v.isDouble()) {
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok) {
            *comparable = false;
            return 0;
        }
        return v.toDouble() < d ? -1 : (v.toDouble() > d ? 1 : 0);
    }
    if (v.isBool()) {
        const bool b = text == "true" || text == "t";
        return int(v.toBool()) - int(b);
    }
    if (v.isString()) {
        return v.toString().compare(text, Qt::CaseSensitive) < 0 ? -1 : (v.toString() == text ? 0 : 1);
    }
    if (v.isArray() || v.isObject()) {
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
            quoted = !quoted;
        } else if (ch == ',' && !quoted) {
            out.append(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    out.append(cur);
    return out;
}

bool matches(const QJsonObject &row, const Filter &f)
{
    const QJsonValue v = row.value(f.column);
    bool result = false;
    if (f.op == "is") {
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
    if (f.op == "in") {
        QString inner = f.value;
        if (inner.startsWith('(') && inner.endsWith(')')) {
            inner = inner.mid(1, inner.size() - 2);
        }
        for (const QString &item : splitInList(inner)) {
            if (compareToText(v, item, &comparable) == 0 && comparable) {
                result = true;
            }
        }
    } else if (f.op == "like" || f.op == "ilike") {
        QString pattern = QRegularExpression::escape(f.value);
        pattern.replace("\\*", ".*").replace("%", ".*").replace("_", ".");
        QRegularExpression re(
            QRegularExpression::anchoredPattern(pattern), f.op == "ilike" ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption);
        result = v.isString() && re.match(v.toString()).hasMatch();
    } else {
        const int c = compareToText(v, f.value, &comparable);
        if (!comparable) {
            return false;
        }
        if (f.op == "eq") {
            result = c == 0;
        } else if (f.op == "neq") {
            result = c != 0;
        } else if (f.op == "gt") {
            result = c > 0;
        } else if (f.op == "gte") {
            result = c >= 0;
        } else if (f.op == "lt") {
            result = c < 0;
        } else if (f.op == "lte") {
            result = c <= 0;
        }
    }
    return f.negate ? !result : result;
}

int compareValues(const QJsonValue &a, const QJsonValue &b)
{
    if (a.isDouble() && b.isDouble()) {
        return a.toDouble() < b.toDouble() ? -1 : (a.toDouble() > b.toDouble() ? 1 : 0);
    }
    if (a.isBool() && b.isBool()) {
        return int(a.toBool()) - int(b.toBool());
    }
    const QString sa = a.isString() ? a.toString() : QString::fromUtf8(toJson(a));
    const QString sb = b.isString() ? b.toString() : QString::fromUtf8(toJson(b));
    return sa.compare(sb, Qt::CaseSensitive);
}

HttpResponse parseFailure(const QString &what)
{
    return RestService::error(400, "PGRST100", "\"failed to parse " + what + "\"", QJsonValue::Null);
}

QByteArray rowJson(const QJsonObject &row, const QList<Selected> &select)
{
    QByteArray out = "{";
    for (qsizetype i = 0; i < select.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += toJson(select[i].alias) + ':';
        const QJsonValue v = row.value(select[i].column);
        out += v.isUndefined() ? QByteArray("null") : toJson(v);
    }
    out += '}';
    return out;
}

// The profile a request names: Accept-Profile on reads, Content-Profile on writes.
std::variant<QString, HttpResponse> profileOf(const HttpRequest &request)
{
    const bool read = request.method == "GET" || request.method == "HEAD";
    const QByteArray header = request.header(read ? "accept-profile" : "content-profile");
    const QString schema = header.isEmpty() ? QStringLiteral("public") : QString::fromUtf8(header).trimmed();
    if (!schemas.contains(schema)) {
        return RestService::error(406, "PGRST106", "Invalid schema: " + schema, QJsonValue::Null, "Only the following schemas are exposed: public, qel");
    }
    return schema;
}

QString preferValue(const HttpRequest &request, const QString &key)
{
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

HttpResponse RestService::handle(const HttpRequest &request, const QString &path)
{
    const auto profile = profileOf(request);
    if (const auto *r = std::get_if<HttpResponse>(&profile)) {
        return *r;
    }
    const QString schema = std::get<QString>(profile);
    const Caller caller = m_core.callerOf(request);
    if (!caller.valid) {
        HttpResponse r = error(401, caller.error == "JWT expired" ? "PGRST303" : "PGRST301", caller.error);
        r.setHeader("WWW-Authenticate", "Bearer error=\"invalid_token\", error_description=\"" + caller.error.toUtf8() + "\"");
        return r;
    }
    QString rest = path.mid(1);
    if (rest.startsWith("rpc/")) {
        return rpc(request, schema, rest.mid(4), caller);
    }
    const TableDef *table = m_core.store.table(rest);
    if (!table || table->schema != schema) {
        return error(404, "PGRST205", "Could not find the table '" + schema + "." + rest + "' in the schema cache");
    }
    const QByteArray &m = request.method;
    if (m == "GET" || m == "HEAD") {
        return read(request, *table, caller);
    }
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

struct Query {
    QList<Selected> select;
    QList<Filter> filters;
    QList<OrderTerm> order;
    qint64 offset = 0;
    qint64 limit = -1;
};

std::variant<Query, HttpResponse> parseQuery(const HttpRequest &request, const TableDef &table)
{
    Query q;
    QString select = "*";
    const auto unknownColumn = [&](const QString &c) {
        return RestService::error(400, "42703", "column " + table.name + "." + c + " does not exist");
    };
    for (const auto &[key, value] : request.queryItems()) {
        if (key == "select") {
            select = value;
        } else if (key == "order") {
            for (const QString &term : value.split(',', Qt::SkipEmptyParts)) {
                const QStringList parts = term.split('.');
                OrderTerm o;
                o.column = parts[0];
                if (!table.hasColumn(o.column)) {
                    return unknownColumn(o.column);
                }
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
            continue;
        } else if (key == "or" || key == "and") {
            return parseFailure("logic tree (" + value + "): not served by the test backend");
        } else {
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
            const qsizetype dot = rest.indexOf('.');
            f.op = dot < 0 ? rest : rest.left(dot);
            f.value = dot < 0 ? QString() : rest.mid(dot + 1);
            static const QStringList ops { "eq", "neq", "gt", "gte", "lt", "lte", "in", "is", "like", "ilike" };
            if (!ops.contains(f.op) || dot < 0) {
                return parseFailure("filter (" + value + ")");
            }
            q.filters.append(f);
        }
    }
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
    std::vector<QJsonObject> rows;
    for (const QJsonObject &stored : m_core.store.rows(table.name)) {
        if (!m_core.canSee(caller, stored)) {
            continue;
        }
        const QJsonObject row = m_core.personalise(table.name, stored, caller);
        if (std::all_of(q.filters.begin(), q.filters.end(), [&](const Filter &f) {
                return matches(row, f);
            })) {
            rows.push_back(row);
        }
    }
    if (!q.order.isEmpty()) {
        std::stable_sort(rows.begin(), rows.end(), [&](const QJsonObject &a, const QJsonObject &b) {
            for (const OrderTerm &o : q.order) {
                const QJsonValue va = a.value(o.column);
                const QJsonValue vb = b.value(o.column);
                const bool na = va.isNull() || va.isUndefined();
                const bool nb = vb.isNull() || vb.isUndefined();
                if (na != nb) {
                    return o.nullsFirst ? na : nb;
                }
                if (na) {
                    continue;
                }
                const int c = compareValues(va, vb);
                if (c != 0) {
                    return o.descending ? c > 0 : c < 0;
                }
            }
            return false;
        });
    }

    // The range: the Range header and offset/limit intersect; the server's cap applies last.
    qint64 lower = q.offset;
    qint64 upper = -1; // inclusive; -1 = open
    const QByteArray rangeHeader = request.header("range");
    if (!rangeHeader.isEmpty()) {
        static const QRegularExpression re("^(\\d+)-(\\d*)$");
        const auto m = re.match(QString::fromLatin1(rangeHeader).trimmed());
        if (m.hasMatch()) {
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
        const qint64 capUpper = lower + maxRows - 1;
        upper = upper < 0 ? capUpper : std::min(upper, capUpper);
    }
    const qint64 total = qint64(rows.size());
    const bool exact = preferValue(request, "count") == "exact";
    if (exact && lower > total) {
        HttpResponse r = error(
            416, "PGRST103", "Requested range not satisfiable", QString("An offset of %1 was requested, but there are only %2 rows.").arg(lower).arg(total));
        r.setHeader("Content-Range", "*/" + QByteArray::number(total));
        return r;
    }
    std::vector<QJsonObject> page;
    for (qint64 i = lower; i < total && (upper < 0 || i <= upper); ++i) {
        page.push_back(rows[size_t(i)]);
    }

    if (wantsObject(request)) {
        if (page.size() != 1) {
            return error(406, "PGRST116", "Cannot coerce the result to a single JSON object", QString("The result contains %1 rows").arg(page.size()));
        }
        HttpResponse r;
        r.body = rowJson(page.front(), q.select);
        r.setHeader("Content-Type", "application/vnd.pgrst.object+json; charset=utf-8");
        return r;
    }
    QByteArray body = "[";
    for (size_t i = 0; i < page.size(); ++i) {
        if (i > 0) {
            body += ',';
        }
        body += rowJson(page[i], q.select);
    }
    body += ']';
    HttpResponse r = HttpResponse::json(200, body);
    const QByteArray totalText = exact ? QByteArray::number(total) : QByteArray("*");
    const QByteArray range = page.empty() ? QByteArray("*") : QByteArray::number(lower) + '-' + QByteArray::number(lower + qint64(page.size()) - 1);
    r.setHeader("Content-Range", range + '/' + totalText);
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

HttpResponse writeAnswer(const HttpRequest &request, const QList<Selected> &select, const QList<QJsonObject> &rows, int fullStatus, int minimalStatus)
{
    if (preferValue(request, "return") != "representation") {
        HttpResponse r;
        r.status = minimalStatus;
        r.setHeader("Content-Range", "*/*");
        return r;
    }
    if (wantsObject(request)) {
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
    for (const QJsonObject &row : incoming) {
        if (auto bad = checkColumns(table, row)) {
            return *bad;
        }
        for (const Column &c : table.columns) {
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
    for (QJsonObject row : incoming) {
        const QString id = row.value("id").toString();
        if (merge && !id.isEmpty() && m_core.store.find(table.name, id)) {
            const auto updated = m_core.store.update(
                table.name,
                [&](const QJsonObject &r) {
                    return r.value("id").toString() == id && m_core.canSee(caller, r);
                },
                row);
            if (updated.isEmpty()) {
                return error(403, "42501", "new row violates row-level security policy for table \"" + table.name + "\"");
            }
            written.append(m_core.personalise(table.name, updated.first(), caller));
            continue;
        }
        if (!section.isEmpty()) {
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
        if (!m_core.canSee(caller, stored)) {
            return false;
        }
        const QJsonObject row = m_core.personalise(table.name, stored, caller);
        return std::all_of(q.filters.begin(), q.filters.end(), [&](const Filter &f) {
            return matches(row, f);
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
        if (auto bad = checkColumns(table, doc.object())) {
            return *bad;
        }
        affected = m_core.store.update(table.name, match, doc.object());
    }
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
        const QJsonDocument doc = request.body.trimmed().isEmpty() ? QJsonDocument(QJsonObject {}) : QJsonDocument::fromJson(request.body);
        if (!doc.isObject()) {
            return error(400, "PGRST102", "Empty or invalid json");
        }
        args = doc.object();
    } else {
        for (const auto &[k, v] : request.queryItems()) {
            args.insert(k, v);
        }
    }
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
