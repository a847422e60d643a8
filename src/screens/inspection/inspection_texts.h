#pragma once

#include "records/section/qel_inspection.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace vorda {

// The colour a text or mark of the inspection views takes, by its name in the theme: a
// status token (good, bad, pending, muted, ink) or a colour of the theme itself (accent,
// accentColour, brandOrange).
enum class Tone { good, bad, pending, muted, ink, accent, accentColour, brandOrange };
[[nodiscard]] QString toneName(Tone tone);

// A yes-or-no answer that may be missing, as the views hold it: true, false or an empty
// value (undefined or null in QML).
// An inspection under way, not yet signed.
[[nodiscard]] bool isOpenInspection(const QelInspection &inspection);

[[nodiscard]] QVariant flagVariant(const std::optional<bool> &flag);
[[nodiscard]] std::optional<bool> flagOf(const QVariant &value);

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

// The boxes still to find: expected less found, at least 0 and at most expected.
[[nodiscard]] qint64 notFoundCount(qint64 expected, qint64 found);
[[nodiscard]] qint64 notFoundCount(const QelInspection &inspection);

// "In order", "In order, with remarks", "Not in order"; "Not signed" for anything else.
[[nodiscard]] QString verdictLabel(const std::optional<QString> &verdict);

// "Signed by <name> · <day>", the day in local time and never broken across lines; without
// a signing time the name alone.
[[nodiscard]] QString signedLine(const std::optional<QString> &signedByName, const std::optional<QDateTime> &signedAt);
[[nodiscard]] QString signedLine(const QelInspection &inspection);

// The register counts at least once a month: the last count lies at most 31 whole days
// back (a count dated ahead of now passes too).
[[nodiscard]] bool lastCountPasses(const std::optional<QDateTime> &lastCount, const QDateTime &now);

} // namespace vorda
