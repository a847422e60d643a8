#pragma once

#include "records/section/qel_inspection.h"
#include "records/section/qel_space_check.h"
#include "screens/inspection_state.h"
#include "screens/tones.h"

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace vorda {

// One row of the inspections list as the page shows it: a request before an import
// permit, an open inspection or a signed one.
struct InspectionListRow {
    QString key;
    QString id;
    Tone stripe = Tone::muted;
    QString title;
    QString underTitle;
    QString company;
    QString place;
    QString chip;
    Tone chipColour = Tone::muted;
    QString progress;
    QString actionKind; // "primary", "quiet", or empty for no action
    QString actionText;
    QString actionKey;
    bool actionEnabled = true;
    bool dimmed = false;
    bool request = false;

    [[nodiscard]] QVariantMap toMap() const;
};

[[nodiscard]] InspectionListRow requestRow(const QelSpaceCheck &request, bool mayInspect, const std::optional<QString> &startingRequestId);
[[nodiscard]] InspectionListRow inspectionRow(const QelInspection &inspection, bool mayInspect);

// Whether the tab ("waiting", "done", anything else for all) shows the inspection.
[[nodiscard]] bool statusFilterKeeps(const QString &statusFilter, const QelInspection &inspection);
// The requests and every open inspection, whoever started it; none counts as no inspection.
[[nodiscard]] qsizetype waitingCount(const std::vector<QelSpaceCheck> &requests, const std::optional<std::vector<QelInspection>> &inspections);
// The header's description for that count.
[[nodiscard]] QString inspectionsDescription(qsizetype waiting);
// The note of a tab that shows nothing.
[[nodiscard]] QString inspectionsEmptyNote(const QString &statusFilter);

// What a start of an inspection, from a request or from the start page, says when it
// could not reach the server.
inline const QString startingFailedText = QStringLiteral("Starting needs a connection to VORDA.");

} // namespace vorda
