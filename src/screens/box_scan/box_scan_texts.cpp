/*
 * Builds what the camera page shows from an inspection, its lots and the count of kept codes. Each
 * function works from its arguments alone and stores nothing, so a changed inspection shows only
 * after a new call.
 */
#include "box_scan_texts.h"

#include "screens/inspection_state.h"
#include "ui/formats.h"

namespace vorda {

QString boxScanTitle(const std::optional<QelInspection> &inspection)
{
    return QStringLiteral("The boxes · ") + (inspection ? inspection->magazine : QString());
}

QString boxScanModeChip(const std::optional<QelInspection> &inspection)
{
    // The mode is read only when there is an inspection; any mode but "spot" gives EVERY BOX.
    return inspection && inspection->mode == QLatin1String("spot") ? QStringLiteral("SPOT CHECK") : QStringLiteral("EVERY BOX");
}

std::vector<BoxScanTile> boxScanTiles(const QelInspection &inspection)
{
    // With 2 extra, 1 elsewhere and 4 unknown the tile shows 7.
    const qint64 odd = inspection.boxesExtra + inspection.boxesElsewhere + inspection.boxesUnknown;
    return {
        { groupDigits(inspection.boxesFound), (QStringLiteral("of ") + groupDigits(inspection.boxesExpected)).toUpper(), Tone::good },
        { groupDigits(notFoundCount(inspection)), QStringLiteral("NOT YET"), Tone::bad },
        { groupDigits(odd), QStringLiteral("ODD"), Tone::brandOrange },
    };
}

QString keptOnDeviceLine(qsizetype count, bool anotherInspectors)
{
    if (anotherInspectors)
        return QString::number(count) + QStringLiteral(" of another inspector kept on this phone until that inspector signs in here");
    return QString::number(count) + QStringLiteral(" kept on this phone until VORDA is reached");
}

std::vector<SampledLotRow> sampledLotRows(const std::vector<QelInspectionLot> &lots)
{
    std::vector<SampledLotRow> rows;
    for (const QelInspectionLot &lot : lots) {
        if (!lot.sampled)
            continue;
        QString count = QString::number(lot.found) + QLatin1Char('/') + QString::number(lot.expected);
        // 9 found of 12 with 2 extra reads "9/12 +2". Extra boxes do not touch the tone, which
        // compares found with expected only.
        if (lot.extra >= 1)
            count += QStringLiteral(" +") + QString::number(lot.extra);
        rows.push_back({ lot.batch + QStringLiteral(" · ") + lot.productName.value_or(QString()), count, lot.found < lot.expected ? Tone::ink : Tone::good });
    }
    return rows;
}

} // namespace vorda
