#include "box_scan_screen.h"

#include "box_scan_texts.h"
#include "records/record_variant.h"

namespace vorda {

namespace {

std::optional<QelInspection> inspectionOf(const QVariant &value)
{
    // None comes as undefined or null; a record as a map of its fields (a JS object when
    // it passed through QML).
    const QVariantMap fields = value.toMap();
    if (fields.isEmpty())
        return std::nullopt;
    return recordFromVariantMap<QelInspection>(fields);
}

} // namespace

QString BoxScanScreen::title(const QVariant &inspection)
{
    return boxScanTitle(inspectionOf(inspection));
}

QString BoxScanScreen::modeChip(const QVariant &inspection)
{
    return boxScanModeChip(inspectionOf(inspection));
}

QVariantList BoxScanScreen::tiles(const QVariant &inspection)
{
    QVariantList list;
    if (const std::optional<QelInspection> loaded = inspectionOf(inspection)) {
        for (const BoxScanTile &tile : boxScanTiles(*loaded))
            list.append(QVariantMap {
                { QStringLiteral("number"), tile.number }, { QStringLiteral("caption"), tile.caption }, { QStringLiteral("tone"), toneName(tile.tone) } });
    }
    return list;
}

QString BoxScanScreen::keptLine(int count, bool anotherInspectors)
{
    return keptOnDeviceLine(count, anotherInspectors);
}

QVariantList BoxScanScreen::lotRows(const QVariantList &lots)
{
    std::vector<QelInspectionLot> records;
    records.reserve(lots.size());
    for (const QVariant &lot : lots)
        records.push_back(recordFromVariantMap<QelInspectionLot>(lot.toMap()));
    QVariantList list;
    for (const SampledLotRow &row : sampledLotRows(records))
        list.append(
            QVariantMap { { QStringLiteral("name"), row.name }, { QStringLiteral("count"), row.count }, { QStringLiteral("tone"), toneName(row.tone) } });
    return list;
}

} // namespace vorda
