#pragma once

#include "records/section/qel_inspection.h"
#include "records/section/qel_inspection_lot.h"
#include "screens/tones.h"

#include <QString>
#include <optional>
#include <vector>

namespace vorda {

// The texts of the camera page that come from the inspection's values.

// "The boxes · " and the magazine; nothing after it without an inspection.
[[nodiscard]] QString boxScanTitle(const std::optional<QelInspection> &inspection);
// "SPOT CHECK" for a spot check, else (also without an inspection) "EVERY BOX".
[[nodiscard]] QString boxScanModeChip(const std::optional<QelInspection> &inspection);

// One of the page's three count tiles: the boxes found, those not found yet, the odd ones.
struct BoxScanTile {
    QString number;
    QString caption; // in capitals
    Tone tone;
    friend bool operator==(const BoxScanTile &, const BoxScanTile &) = default;
};
[[nodiscard]] std::vector<BoxScanTile> boxScanTiles(const QelInspection &inspection);

// "<count> kept on this phone until VORDA is reached", the count not grouped; another inspector's codes go only
// when that inspector signs in on this phone.
[[nodiscard]] QString keptOnDeviceLine(qsizetype count, bool anotherInspectors = false);

// A row of the lots to count: "<batch> · <product>", and "<found>/<expected>" with
// " +<extra>" when there are extra boxes (numbers not grouped), in ink until every
// expected box is found. The tiles' numbers are grouped.
struct SampledLotRow {
    QString name;
    QString count;
    Tone tone;
    friend bool operator==(const SampledLotRow &, const SampledLotRow &) = default;
};
// The sampled lots only, in the order given.
[[nodiscard]] std::vector<SampledLotRow> sampledLotRows(const std::vector<QelInspectionLot> &lots);

} // namespace vorda
