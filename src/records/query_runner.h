#pragma once

#include "local_row.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <vector>

namespace vorda {

// What a record adapter needs of the database to find a stored row: one raw query
// with positional arguments, answered with its rows. The store implements it (its
// open database or the transaction of an upsert); records never execute SQL themselves.
// Failures of the query are thrown and pass through the adapter unchanged.
class QueryRunner
{
public:
    virtual ~QueryRunner() = default;
    virtual std::vector<LocalRow> rawQuery(const QString &sql, const std::vector<SqlValue> &arguments) = 0;
};

// The same for a store that answers from its worker thread through an awaitable.
class AsyncQueryRunner
{
public:
    virtual ~AsyncQueryRunner() = default;
    virtual QCoro::Task<std::vector<LocalRow>> rawQuery(QString sql, std::vector<SqlValue> arguments) = 0;
};

} // namespace vorda
