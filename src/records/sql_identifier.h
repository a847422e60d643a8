#pragma once

#include <QString>

namespace vorda {

// An SQL identifier in double quotes, inner quotes doubled. Every table and column
// name goes through it: some columns ("no", "key", "action") are SQL keywords.
inline QString quoteSqlIdentifier(const QString &name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace vorda
