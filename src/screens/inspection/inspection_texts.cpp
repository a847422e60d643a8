#include "inspection_texts.h"

#include "ui/formats.h"

#include <algorithm>

namespace vorda {

bool isOpenInspection(const QelInspection &inspection)
{
    return inspection.state == QLatin1String("open");
}

namespace {

constexpr qint64 msPerDay = 86'400'000;
constexpr qint64 countEveryDays = 31;
constexpr qsizetype labelCodeLength = 15;

std::optional<QDateTime> qDateTimeOf(const std::optional<DateTime> &value)
{
    return value ? std::optional<QDateTime>(value->toQDateTime()) : std::nullopt;
}

} // namespace

QString toneName(Tone tone)
{
    switch (tone) {
    case Tone::good:
        return QStringLiteral("good");
    case Tone::bad:
        return QStringLiteral("bad");
    case Tone::pending:
        return QStringLiteral("pending");
    case Tone::muted:
        return QStringLiteral("muted");
    case Tone::ink:
        return QStringLiteral("ink");
    case Tone::accent:
        return QStringLiteral("accent");
    case Tone::accentColour:
        return QStringLiteral("accentColour");
    case Tone::brandOrange:
        return QStringLiteral("brandOrange");
    }
    return QStringLiteral("ink");
}

QVariant flagVariant(const std::optional<bool> &flag)
{
    return flag ? QVariant(*flag) : QVariant();
}

std::optional<bool> flagOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toBool();
}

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
    return { QStringLiteral("Not a VORDA label of this company"), Tone::bad };
}

QString caseCodeGrouping(const QString &code)
{
    if (code.size() != labelCodeLength)
        return code;
    const QChar blank(u' ');
    return code.mid(0, 3) + blank + code.mid(3, 4) + blank + code.mid(7, 7) + blank + code.mid(14, 1);
}

qint64 notFoundCount(qint64 expected, qint64 found)
{
    // Raised first, then cut: std::clamp has no answer for a negative expectation.
    return std::min(std::max<qint64>(0, expected - found), expected);
}

qint64 notFoundCount(const QelInspection &inspection)
{
    return notFoundCount(inspection.boxesExpected, inspection.boxesFound);
}

QString verdictLabel(const std::optional<QString> &verdict)
{
    if (verdict == QStringLiteral("in_order"))
        return QStringLiteral("In order");
    if (verdict == QStringLiteral("remarks"))
        return QStringLiteral("In order, with remarks");
    if (verdict == QStringLiteral("not_in_order"))
        return QStringLiteral("Not in order");
    return QStringLiteral("Not signed");
}

QString signedLine(const std::optional<QString> &signedByName, const std::optional<QDateTime> &signedAt)
{
    QString line = QStringLiteral("Signed by ") + signedByName.value_or(QString());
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

} // namespace vorda
