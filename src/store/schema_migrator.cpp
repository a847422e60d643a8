#include "schema_migrator.h"

#include "database.h"

namespace vorda {

namespace {

QString versionsTable()
{
    return LocalSchema::quoted(QString::fromLatin1(LocalSchema::versionsTable));
}

qint64 highest(SqlConnection &c)
{
    c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"version\" INTEGER PRIMARY KEY)").arg(versionsTable()));
    const SqlResult r = c.query(QStringLiteral("SELECT max(\"version\") FROM %1").arg(versionsTable()));
    const SqlValue &v = r.rows.front().front();
    return v.isNull() ? 0 : v.asInteger();
}

} // namespace

QCoro::Task<qint64> SchemaMigrator::currentVersion(Database &database)
{
    auto read = database.transaction([](SqlConnection &c) {
        return highest(c);
    });
    co_return co_await std::move(read);
}

QCoro::Task<qint64> SchemaMigrator::migrate(Database &database, std::vector<SchemaMigration> migrations)
{
    auto current = currentVersion(database);
    qint64 version = co_await std::move(current);
    for (const SchemaMigration &m : migrations) {
        if (m.version <= version)
            continue;
        auto apply = database.transaction([&m](SqlConnection &c) {
            for (const QString &statement : m.statements)
                c.execute(statement);
            c.execute(QStringLiteral("INSERT INTO %1 (\"version\") VALUES (?)").arg(versionsTable()), { SqlValue::integer(m.version) });
        });
        co_await std::move(apply);
        version = m.version;
    }
    co_return version;
}

} // namespace vorda
