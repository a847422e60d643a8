#pragma once

#include "records/sql_value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace vorda {

using SqlValues = QList<SqlValue>;

// The rows of one query: the column names once, then each row's values in that order,
// every value with its storage class.
struct SqlResult {
    QStringList columns;
    std::vector<SqlValues> rows;

    [[nodiscard]] int columnIndex(const QString &name) const
    {
        return int(columns.indexOf(name));
    }
    [[nodiscard]] bool isEmpty() const
    {
        return rows.empty();
    }
};

} // namespace vorda
