#pragma once

#include "records/section/qel_inspection.h"
#include "screens/tones.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vorda {

// What a scan's outcome reads like, by the result code the server sent.
struct ScanResultLabel {
    QString label;
    Tone tone;
    friend bool operator==(const ScanResultLabel &, const ScanResultLabel &) = default;
};
[[nodiscard]] ScanResultLabel scanResultLabel(const QString &result);

// A case code of the printed label's length (15) in its four printed groups, 3, 4, 7 and
// 1 characters apart; any other code as it is.
[[nodiscard]] QString caseCodeGrouping(const QString &code);

// "Signed by <name> · <day>", the day in local time and never broken across lines; without
// a signing time the name alone.
[[nodiscard]] QString signedLine(const std::optional<QString> &signedByName, const std::optional<QDateTime> &signedAt);
[[nodiscard]] QString signedLine(const QelInspection &inspection);

// The register counts at least once a month: the last count lies at most 31 whole days
// back (a count dated ahead of now passes too).
[[nodiscard]] bool lastCountPasses(const std::optional<QDateTime> &lastCount, const QDateTime &now);
// The first moment at which that count no longer passes; none without a count.
[[nodiscard]] std::optional<QDateTime> lastCountLapses(const std::optional<QDateTime> &lastCount);

} // namespace vorda
