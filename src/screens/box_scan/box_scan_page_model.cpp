/*
 * Turns the followed controller's records into the texts and lists that the camera page binds to.
 * A change of controller or one of its watched signals leads to rebuild, which reads the current
 * values and passes them to show. There they are formatted, compared with what is already shown,
 * and announced only if something differs.
 */
#include "box_scan_page_model.h"

#include "box_scan_texts.h"
#include "screens/inspection/inspection_controller.h"

namespace vorda {

BoxScanPageModel::BoxScanPageModel(QObject *parent)
    : QObject(parent)
{
    // Fills in the texts for "no inspection", so the properties are usable before a controller is
    // set.
    rebuild();
}

QObject *BoxScanPageModel::controllerObject() const
{
    return m_watch.controller();
}

void BoxScanPageModel::setControllerObject(QObject *object)
{
    const auto rebuilt = [this] {
        rebuild();
    };
    // When follow returns false, nothing is announced or rebuilt.
    if (!m_watch.follow(object, this, rebuilt,
            { &InspectionController::inspectionChanged, &InspectionController::lotsChanged, &InspectionController::waitingCodesChanged }))
        return;
    emit controllerChanged();
    // The signals report later changes only, so the new controller's present values are read here
    // once.
    rebuild();
}

void BoxScanPageModel::rebuild()
{
    if (const InspectionController *controller = m_watch.controller())
        show(controller->inspection(), controller->lots(), controller->waitingCodes().size(), controller->othersWaiting());
    else
        show(std::nullopt, {}, 0, false);
}

void BoxScanPageModel::show(const std::optional<QelInspection> &inspection, const std::vector<QelInspectionLot> &lots, qsizetype kept, bool othersKept)
{
    QVariantList tiles;
    if (inspection) {
        for (const BoxScanTile &tile : boxScanTiles(*inspection))
            tiles.append(QVariantMap {
                { QStringLiteral("number"), tile.number }, { QStringLiteral("caption"), tile.caption }, { QStringLiteral("tone"), toneName(tile.tone) } });
    }
    QVariantList lotRows;
    for (const SampledLotRow &row : sampledLotRows(lots))
        lotRows.append(
            QVariantMap { { QStringLiteral("name"), row.name }, { QStringLiteral("count"), row.count }, { QStringLiteral("tone"), toneName(row.tone) } });
    const QString title = boxScanTitle(inspection);
    const QString modeChip = boxScanModeChip(inspection);
    // With kept at 0 the line is empty, whatever othersKept says; with 3 it is keptOnDeviceLine(3,
    // othersKept).
    const QString keptLine = kept > 0 ? keptOnDeviceLine(kept, othersKept) : QString();
    if (title == m_title && modeChip == m_modeChip && tiles == m_tiles && keptLine == m_keptLine && lotRows == m_lotRows)
        return;
    // The members are all set before the signal, because one signal serves five properties and a
    // binding may read them at once.
    m_title = title;
    m_modeChip = modeChip;
    m_tiles = std::move(tiles);
    m_keptLine = keptLine;
    m_lotRows = std::move(lotRows);
    emit changed();
}

} // namespace vorda
