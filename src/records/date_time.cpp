/*
 * Converts between ISO-style text, QDateTime and a signed count of microseconds since 1970 with a
 * UTC flag. parse runs readDate, readTime and readZone over one Reader, each starting where the
 * last stopped, and rejects leftover text. A zone shifts the value to UTC and sets the flag;
 * without one the wall-clock fields are counted as if they were UTC and the flag stays off. Output
 * must therefore look at the flag to know what the count means.
 */
#include "date_time.h"

namespace vorda {

namespace {

constexpr qint64 microsPerSecond = 1'000'000;
constexpr qint64 microsPerDay = 86'400 * microsPerSecond;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithms).
constexpr qint64 daysFromCivil(qint64 y, int m, int d)
{
    // Years start in March here, so January and February belong to the year before and the leap
    // day comes last.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first: year -1 gives -400 /
    // 400 = era -1, not 0.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 and doe is 135080, so
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    qint64 year;
    int month;
    int day;
};

constexpr Civil civilFromDays(qint64 z)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month number counted from March. A doy of 306 gives 1532 / 153 = 10, hence day 306 - 306 + 1
    // = 1 and month 10 - 9 = 1, January 1st.
    const qint64 mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return { yoe + era * 400 + (m <= 2), m, d };
}

constexpr bool isLeap(qint64 y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr int daysInMonth(qint64 y, int m)
{
    constexpr int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // The month must already be within 1 to 12, as it indexes the table.
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// A small cursor over the text; every reader returns false when the text does not fit.
class Reader
{
public:
    explicit Reader(QStringView text)
        : m_text(text)
    {
    }
    [[nodiscard]] bool atEnd() const
    {
        return m_pos == m_text.size();
    }
    [[nodiscard]] QChar peek(qsizetype ahead = 0) const
    {
        // Past the end this gives a null character, which equals no digit or separator, so
        // lookahead needs no bounds checks elsewhere.
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : QChar();
    }
    bool take(QChar c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    [[nodiscard]] bool digitAt(qsizetype ahead) const
    {
        const QChar c = peek(ahead);
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    }
    [[nodiscard]] qsizetype digitRun() const
    {
        qsizetype n = 0;
        while (digitAt(n))
            ++n;
        return n;
    }
    // Exactly n digits.
    bool number(qsizetype n, qint64 &out)
    {
        qint64 v = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (!digitAt(i))
                return false;
            v = v * 10 + (peek(i).unicode() - '0');
        }
        // Moves only once all n digits are found; on failure both the position and out are
        // untouched.
        m_pos += n;
        out = v;
        return true;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

bool readDate(Reader &r, qint64 &year, qint64 &month, qint64 &day)
{
    bool negative = false;
    if (r.take(QLatin1Char('-')))
        negative = true;
    else
        r.take(QLatin1Char('+'));
    // The first run of digits tells the forms apart. "2024-05-01" has a run of 4 followed by a
    // dash; "20240501" has a run of 8, whose last four digits are month and day.
    const qsizetype run = r.digitRun();
    if (r.peek(run) == QLatin1Char('-')) {
        // Extended form: the run is the year.
        if (run < 4 || run > 6 || !r.number(run, year))
            return false;
        r.take(QLatin1Char('-'));
        if (!r.number(2, month))
            return false;
        r.take(QLatin1Char('-'));
        if (!r.number(2, day))
            return false;
    } else {
        // Basic form (20240501): the run holds year, month and day.
        if (run < 8 || run > 10 || !r.number(run - 4, year) || !r.number(2, month) || !r.number(2, day))
            return false;
    }
    if (negative)
        year = -year;
    // The month is tested before daysInMonth uses it as an index.
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, int(month));
}

bool readTime(Reader &r, qint64 &hour, qint64 &minute, qint64 &second, qint64 &micro)
{
    if (!r.number(2, hour) || hour > 23)
        return false;
    // Tells a further time field from a zone or the end, so "12+02" stops after the hour. Fields
    // left out keep the caller's zero.
    const auto twoDigitsNext = [&r] {
        return r.digitAt(0) || (r.peek() == QLatin1Char(':') && r.digitAt(1));
    };
    if (!twoDigitsNext())
        return true;
    r.take(QLatin1Char(':'));
    if (!r.number(2, minute) || minute > 59)
        return false;
    if (!twoDigitsNext())
        return true;
    r.take(QLatin1Char(':'));
    if (!r.number(2, second) || second > 59)
        return false;
    if (r.peek() == QLatin1Char('.') || r.peek() == QLatin1Char(',')) {
        r.take(r.peek());
        const qsizetype run = r.digitRun();
        if (run == 0)
            return false;
        qint64 digits = 0;
        // Six digits count and the rest are read but dropped. Shorter fractions are padded: ".5"
        // becomes 500000, while ".1234567" becomes 123456.
        const qsizetype counted = std::min<qsizetype>(run, 6);
        r.number(counted, digits);
        for (qsizetype i = counted; i < 6; ++i)
            digits *= 10;
        qint64 ignored = 0;
        for (qsizetype i = counted; i < run; ++i)
            r.number(1, ignored);
        micro = digits;
    }
    return true;
}

// The zone after a time; offsetMinutes is east of UTC.
bool readZone(Reader &r, bool &hasZone, qint64 &offsetMinutes)
{
    // No zone is valid: hasZone stays false and the value is a wall-clock time.
    if (r.atEnd())
        return true;
    r.take(QLatin1Char(' '));
    if (r.take(QLatin1Char('Z')) || r.take(QLatin1Char('z'))) {
        hasZone = true;
        return true;
    }
    int sign = 0;
    if (r.take(QLatin1Char('+')))
        sign = 1;
    else if (r.take(QLatin1Char('-')))
        sign = -1;
    else
        return false;
    qint64 hours = 0;
    qint64 minutes = 0;
    if (!r.number(2, hours) || hours > 23)
        return false;
    if (!r.atEnd()) {
        r.take(QLatin1Char(':'));
        if (!r.number(2, minutes) || minutes > 59)
            return false;
    }
    hasZone = true;
    // The sign covers the minutes too: "-03:30" is -(3 * 60 + 30) = -210.
    offsetMinutes = sign * (hours * 60 + minutes);
    return true;
}

QString twoDigits(qint64 v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

} // namespace

DateTime DateTime::fromFields(int year, int month, int day, int hour, int minute, int second, int micro, bool utc)
{
    const qint64 days = daysFromCivil(year, month, day);
    // Nothing is range-checked, unlike in parse; an hour of 24 simply carries into the next day.
    // The utc flag shifts nothing.
    const qint64 micros = ((days * 24 + hour) * 60 + minute) * 60 * microsPerSecond + second * microsPerSecond + micro;
    return DateTime(micros, utc);
}

std::optional<DateTime> DateTime::parse(QStringView text)
{
    Reader r(text);
    qint64 year = 0, month = 0, day = 0;
    if (!readDate(r, year, month, day))
        return std::nullopt;
    qint64 hour = 0, minute = 0, second = 0, micro = 0;
    bool hasZone = false;
    qint64 offsetMinutes = 0;
    if (!r.atEnd()) {
        if (!r.take(QLatin1Char('T')) && !r.take(QLatin1Char(' ')))
            return std::nullopt;
        if (!readTime(r, hour, minute, second, micro) || !readZone(r, hasZone, offsetMinutes))
            return std::nullopt;
        if (!r.atEnd())
            return std::nullopt;
    }
    // Years of six digits reach beyond what 64 bits of microseconds hold.
    const qint64 days = daysFromCivil(year, int(month), int(day));
    // The offset is east of UTC and so is subtracted: 12:00+02:00 becomes 10:00 UTC. Without a
    // zone it is zero.
    const qint64 seconds = ((days * 24 + hour) * 60 + minute - offsetMinutes) * 60 + second;
    qint64 micros = 0;
    if (__builtin_mul_overflow(seconds, microsPerSecond, &micros) || __builtin_add_overflow(micros, micro, &micros))
        return std::nullopt;
    return DateTime(micros, hasZone);
}

DateTime DateTime::parseStrict(QStringView text)
{
    if (auto v = parse(text))
        return *v;
    throw DateTimeFormatError();
}

QString DateTime::toIsoText() const
{
    qint64 days = m_micros / microsPerDay;
    qint64 rest = m_micros % microsPerDay;
    // Remainders of times before 1970 are negative, so a day is borrowed: -1 microsecond becomes
    // day -1 with 86399999999 left, 1969-12-31T23:59:59.999999.
    if (rest < 0) {
        rest += microsPerDay;
        --days;
    }
    const Civil c = civilFromDays(days);
    const qint64 secondsOfDay = rest / microsPerSecond;
    const qint64 micro = rest % microsPerSecond;

    QString out;
    out.reserve(32);
    // Years outside four digits get a sign and at least six digits, such as +010000, which
    // readDate reads back.
    if (c.year >= 0 && c.year <= 9999)
        out += QString::number(c.year).rightJustified(4, QLatin1Char('0'));
    else
        out += (c.year < 0 ? QLatin1Char('-') : QLatin1Char('+')) + QString::number(std::abs(c.year)).rightJustified(6, QLatin1Char('0'));
    out += QLatin1Char('-') + twoDigits(c.month) + QLatin1Char('-') + twoDigits(c.day);
    out += QLatin1Char('T') + twoDigits(secondsOfDay / 3600) + QLatin1Char(':') + twoDigits(secondsOfDay / 60 % 60) + QLatin1Char(':')
        + twoDigits(secondsOfDay % 60);
    out += QLatin1Char('.') + QString::number(micro / 1000).rightJustified(3, QLatin1Char('0'));
    // Milliseconds are always written, microseconds only when present: 5000 gives ".005" and 5250
    // gives ".005250".
    if (micro % 1000 != 0)
        out += QString::number(micro % 1000).rightJustified(3, QLatin1Char('0'));
    if (m_utc)
        out += QLatin1Char('Z');
    return out;
}

QDateTime DateTime::toQDateTime() const
{
    qint64 millis = m_micros / 1000;
    // Rounds down before 1970 as well, so -1 microsecond becomes -1 millisecond rather than 0.
    // Finer digits are lost.
    if (m_micros % 1000 < 0)
        --millis;
    if (m_utc)
        return QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC);
    // Wall-clock fields, taken as local time.
    const QDateTime wall = QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC);
    return QDateTime(wall.date(), wall.time(), Qt::LocalTime);
}

DateTime DateTime::fromQDateTime(const QDateTime &value)
{
    if (value.timeSpec() == Qt::LocalTime) {
        // Reading the local fields as UTC keeps the clock face: 09:00 local is stored as 09:00
        // whatever the machine's zone. Other time specs are stored as their UTC instant.
        const QDateTime wall(value.date(), value.time(), Qt::UTC);
        return local(wall.toMSecsSinceEpoch() * 1000);
    }
    return utc(value.toMSecsSinceEpoch() * 1000);
}

} // namespace vorda
