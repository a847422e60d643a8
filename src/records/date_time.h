#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <compare>
#include <optional>
#include <stdexcept>

namespace vorda {

// An instant to the microsecond with a mark that says whether it is UTC or local
// wall-clock time. QDateTime keeps only milliseconds and converts offsets through
// the system zone, so record fields use this type instead.
//
// For UTC the count is microseconds since 1970-01-01T00:00Z. For local time it is
// microseconds of wall-clock time since 1970-01-01T00:00 with no zone arithmetic,
// so a stored local text reads back exactly, whatever the machine's zone does.
class DateTime
{
public:
    constexpr DateTime() = default;

    static constexpr DateTime utc(qint64 microsSinceEpoch)
    {
        return DateTime(microsSinceEpoch, true);
    }
    static constexpr DateTime local(qint64 wallClockMicros)
    {
        return DateTime(wallClockMicros, false);
    }
    // From calendar fields (month 1-12, day 1-31), without range checks.
    static DateTime fromFields(int year, int month, int day, int hour, int minute, int second, int micro, bool utc);

    // Reads an ISO-8601 date or date-time: [sign] year (4-6 digits) [-] month [-] day,
    // then optionally "T" or one blank and hh[[:]mm[[:]ss[(.|,)fraction]]], then after a
    // time optionally [blank] "Z", "z" or a sign with hh[[:]mm]. A zone gives a UTC
    // instant; no zone gives local time; a date alone is local midnight. Only the first
    // six fraction digits count. Gives nothing for text outside that form or with a
    // field out of range (month 13, hour 24).
    static std::optional<DateTime> parse(QStringView text);
    // As parse, but text outside the form throws DateTimeFormatError.
    static DateTime parseStrict(QStringView text);
    // As parse: text outside the form gives nothing.
    static std::optional<DateTime> parseLenient(QStringView text)
    {
        return parse(text);
    }

    // 2024-05-01T06:30:00.000, with three more fraction digits only when the
    // microseconds are not zero, and "Z" for UTC. Years outside 0-9999 are written
    // with a sign and six digits, which parse reads back.
    [[nodiscard]] QString toIsoText() const;

    [[nodiscard]] constexpr qint64 micros() const
    {
        return m_micros;
    }
    [[nodiscard]] constexpr bool isUtc() const
    {
        return m_utc;
    }

    // For display: milliseconds only; a local value is taken in the system zone.
    [[nodiscard]] QDateTime toQDateTime() const;
    static DateTime fromQDateTime(const QDateTime &value);

    friend constexpr auto operator<=>(const DateTime &, const DateTime &) = default;

private:
    constexpr DateTime(qint64 micros, bool utc)
        : m_micros(micros)
        , m_utc(utc)
    {
    }

    qint64 m_micros = 0;
    bool m_utc = true;
};

class DateTimeFormatError : public std::runtime_error
{
public:
    DateTimeFormatError()
        : std::runtime_error("text is not an ISO-8601 date-time")
    {
    }
};

} // namespace vorda
