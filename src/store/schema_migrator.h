#pragma once

#include "local_schema.h"

#include <QCoro/QCoroTask>
#include <vector>

namespace vorda {

class Database;

// Brings a database to the latest version: every version above the highest applied one
// runs in ascending order, each in its own transaction with its entry in the table of
// applied versions, so a failure leaves the file at the last whole version.
class SchemaMigrator
{
public:
    // Gives the highest applied version afterwards (0 when there are none).
    static QCoro::Task<qint64> migrate(Database &database, std::vector<SchemaMigration> migrations);
    static QCoro::Task<qint64> currentVersion(Database &database);
};

} // namespace vorda
