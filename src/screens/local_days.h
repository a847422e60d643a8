#pragma once

#include "records/date_time.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace vorda {

// The day of a record's time in the local zone: a server time with a zone is moved
// there first, a time without one is the local wall clock already.
[[nodiscard]] QDate localDayOf(const DateTime &at);
// The day as the record holds it, without moving it to the local zone (UTC fields for a
// time with a zone).
[[nodiscard]] QDate storedDayOf(const DateTime &at);
// formatDay of the local day; empty for none.
[[nodiscard]] QString localDayText(const std::optional<DateTime> &at);
// Milliseconds from now to the start of the next local day (its first instant, which is
// not 00:00 where a clock change skips midnight).
[[nodiscard]] qint64 msToNextLocalDay(const QDateTime &now);
// Milliseconds since the epoch, whether the time came with a zone or without, so that
// times of both kinds compare.
[[nodiscard]] qint64 instantMsOf(const DateTime &at);

} // namespace vorda
