#include "local_days.h"

#include "ui/formats.h"

#include <QDateTime>
#include <algorithm>

namespace vorda {

QDate localDayOf(const DateTime &at)
{
    return at.toQDateTime().toLocalTime().date();
}

QDate storedDayOf(const DateTime &at)
{
    return at.toQDateTime().date();
}

QString localDayText(const std::optional<DateTime> &at)
{
    return at ? formatDay(localDayOf(*at)) : QString();
}

qint64 msToNextLocalDay(const QDateTime &now)
{
    // Not tomorrow at 00:00: where a clock change skips that midnight, such a time does
    // not exist and the day begins at its first valid instant.
    const QDateTime next = now.toLocalTime().date().addDays(1).startOfDay(Qt::LocalTime);
    return std::max<qint64>(1, now.msecsTo(next));
}

qint64 instantMsOf(const DateTime &at)
{
    return at.toQDateTime().toMSecsSinceEpoch();
}

} // namespace vorda
