#pragma once

#include "backend_core.h"
#include "procedures.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace vorda::testing {

// The REST service under /rest/v1: reads with select, filters, order and ranges; table writes;
// remote procedures under /rpc. Simplified: no resource embedding, no or/and trees, no casts.
class RestService
{
public:
    RestService(BackendCore &core, Procedures &procedures);

    [[nodiscard]] HttpResponse handle(const HttpRequest &request, const QString &path);

    // The server's row cap per answer (the hosted default is 1000); 0 means no cap.
    int maxRows = 1000;
    // (view, column) pairs whose filters reads ignore.
    QSet<std::pair<QString, QString>> ignoredFilters;

    // A table's rows in one order, as positions in its row list, for the version of the rows
    // they were sorted from.
    struct OrderedRows {
        quint64 version = 0;
        std::vector<quint32> positions;
        bool textIds = false; // every row's id is text
    };

    [[nodiscard]] static HttpResponse error(
        int status, const QString &code, const QString &message, const QJsonValue &details = QJsonValue::Null, const QJsonValue &hint = QJsonValue::Null);

private:
    HttpResponse read(const HttpRequest &request, const TableDef &table, const Caller &caller);
    HttpResponse insert(const HttpRequest &request, const TableDef &table, const Caller &caller);
    HttpResponse updateOrDelete(const HttpRequest &request, const TableDef &table, const Caller &caller);
    HttpResponse rpc(const HttpRequest &request, const QString &schema, const QString &name, const Caller &caller);

    BackendCore &m_core;
    Procedures &m_procedures;
    QHash<QString, OrderedRows> m_ordered; // by table and order
};

} // namespace vorda::testing
