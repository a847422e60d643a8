#include "local_days.h"

#include "ui/formats.h"

#include <QDateTime>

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

qint64 instantMsOf(const DateTime &at)
{
    return at.toQDateTime().toMSecsSinceEpoch();
}

} // namespace vorda
