#pragma once

#include "records/section/qel_inspection.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace vorda {

// What the pages read of an inspection's state: the inspection page, the camera page,
// the inspections list and Today.

// An inspection under way, not yet signed.
[[nodiscard]] bool isOpenInspection(const QelInspection &inspection);

// The boxes still to find: expected less found, at least 0 and at most expected.
[[nodiscard]] qint64 notFoundCount(qint64 expected, qint64 found);
[[nodiscard]] qint64 notFoundCount(const QelInspection &inspection);

// "In order", "In order, with remarks", "Not in order"; "Not signed" for anything else.
[[nodiscard]] QString verdictLabel(const std::optional<QString> &verdict);

// A yes-or-no answer that may be missing (a site check, the space answer, the stop
// switch), as the views hold it: true, false or an empty value (undefined or null in QML).
[[nodiscard]] QVariant flagVariant(const std::optional<bool> &flag);
[[nodiscard]] std::optional<bool> flagOf(const QVariant &value);

} // namespace vorda
