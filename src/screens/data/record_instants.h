#pragma once

#include "records/date_time.h"

#include <QtGlobal>

namespace vorda {

// Microseconds since the epoch, whether the server sent the time with a zone or without
// (a time without one is the local wall clock), so that records' times of both kinds
// sort together.
[[nodiscard]] qint64 instantMicros(const DateTime &at);

} // namespace vorda
