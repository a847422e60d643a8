#pragma once

#include "routes/router.h"

#include <QString>

namespace vorda::page_routes {

// The routes that the list pages open, whole.
inline const QString inspections = QStringLiteral("/inspections");
inline const QString startInspection = QStringLiteral("/inspections/start");
inline const QString inspection = QStringLiteral("/inspections/inspection");
inline const QString licences = QStringLiteral("/licences");

// One inspection's page; the id is percent-encoded.
[[nodiscard]] inline QString inspectionOf(const QString &inspectionId)
{
    return routeWithParameters(inspection, { { QStringLiteral("id"), inspectionId } });
}
// The start page with that magazine chosen; the id is percent-encoded.
[[nodiscard]] inline QString startFor(const QString &magazineId)
{
    return routeWithParameters(startInspection, { { QStringLiteral("magazine"), magazineId } });
}

} // namespace vorda::page_routes
