/*
 * Turns an inspection's raw state, counts, verdict and optional answers into the values pages
 * show, without keeping any state of its own.
 */
#include "inspection_state.h"

#include <algorithm>

namespace vorda {

bool isOpenInspection(const QelInspection &inspection)
{
    return inspection.state == QLatin1String("open");
}

// Of 12 expected, 5 found leaves 7; 15 found gives -3, raised to 0; -2 found gives 14, cut to 12.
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

QVariant flagVariant(const std::optional<bool> &flag)
{
    return flag ? QVariant(*flag) : QVariant();
}

std::optional<bool> flagOf(const QVariant &value)
{
    // Tested before toBool(), which would turn a missing answer into false.
    if (value.isNull())
        return std::nullopt;
    return value.toBool();
}

} // namespace vorda
