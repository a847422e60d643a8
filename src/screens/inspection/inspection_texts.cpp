/*
 * Words scan results, case codes and signatures for display, and decides whether the last count is
 * recent enough. The functions are pure: the caller passes now, so a result changes only with its
 * arguments. lastCountPasses and lastCountLapses share countEveryDays and must change together, or
 * the announced moment no longer matches the check.
 */
#include "inspection_texts.h"

#include "ui/formats.h"

namespace vorda {

namespace {

constexpr qint64 msPerDay = 86'400'000;
constexpr qint64 countEveryDays = 31;
constexpr qsizetype labelCodeLength = 15;

std::optional<QDateTime> qDateTimeOf(const std::optional<DateTime> &value)
{
    return value ? std::optional<QDateTime>(value->toQDateTime()) : std::nullopt;
}

} // namespace

ScanResultLabel scanResultLabel(const QString &result)
{
    if (result == QLatin1String("found"))
        return { QStringLiteral("Found"), Tone::good };
    if (result == QLatin1String("extra"))
        return { QStringLiteral("Extra: more than the register says"), Tone::accentColour };
    if (result == QLatin1String("elsewhere"))
        return { QStringLiteral("Not of a lot in this magazine"), Tone::bad };
    if (result == QLatin1String("waiting"))
        return { QStringLiteral("Kept on this phone: checked when VORDA is reached"), Tone::pending };
    // Reached by each code not matched exactly above, including the "unknown" that the scan road
    // puts in for a missing result.
    return { QStringLiteral("Not a VORDA label of this company"), Tone::bad };
}

QString caseCodeGrouping(const QString &code)
{
    if (code.size() != labelCodeLength)
        return code;
    const QChar blank(u' ');
    // The offsets cover all 15 characters: "123456789012345" becomes "123 4567 8901234 5".
    return code.mid(0, 3) + blank + code.mid(3, 4) + blank + code.mid(7, 7) + blank + code.mid(14, 1);
}

QString signedLine(const std::optional<QString> &signedByName, const std::optional<QDateTime> &signedAt)
{
    QString line = QStringLiteral("Signed by ") + signedByName.value_or(QString());
    // Converted to local time before the date is taken: 23:30 UTC already belongs to the next day
    // at UTC+2.
    if (signedAt && signedAt->isValid())
        line += QStringLiteral(" · ") + noBreakBlanks(formatDay(signedAt->toLocalTime().date()));
    return line;
}

QString signedLine(const QelInspection &inspection)
{
    return signedLine(inspection.signedByName, qDateTimeOf(inspection.signedAt));
}

bool lastCountPasses(const std::optional<QDateTime> &lastCount, const QDateTime &now)
{
    if (!lastCount || !lastCount->isValid())
        return false;
    // Whole days, truncated toward zero: a count dated ahead of now gives 0 or fewer.
    return lastCount->msecsTo(now) / msPerDay <= countEveryDays;
}

std::optional<QDateTime> lastCountLapses(const std::optional<QDateTime> &lastCount)
{
    if (!lastCount || !lastCount->isValid())
        return std::nullopt;
    // One day more than the limit, because the check truncates: 31 days and 23 hours still divide
    // to 31 and pass, while 32 full days, 2,764,800,000 ms, are the first to fail.
    return lastCount->addMSecs((countEveryDays + 1) * msPerDay);
}

} // namespace vorda
