/*
 * Puts UTC and wall-clock times on one scale, restoring the microseconds QDateTime drops.
 */
#include "record_instants.h"

#include <QDateTime>

namespace vorda {

qint64 instantMicros(const DateTime &at)
{
    if (at.isUtc())
        return at.micros();
    return at.toQDateTime().toMSecsSinceEpoch() * 1000 + at.micros() % 1000;
}

} // namespace vorda
