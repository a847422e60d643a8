#pragma once

#include "inspection_texts.h"
#include "records/section/qel_inspection.h"
#include "records/section/qel_inspection_lot.h"
#include "records/section/qel_space_line.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// The rules and texts of the inspection page, built from the controller's records.
namespace vorda {

// The head and the parts stand side by side from this width of the page body.
inline constexpr qreal inspectionSideBySideFrom = 980;
// The boxes part puts its tiles two by two below this width.
inline constexpr qreal countingWideFrom = 560;
// The longest remarks a signature carries.
inline constexpr qsizetype remarksLimit = 2000;

// --- The head and the signed verdict ---

struct InspectionHead {
    QString breadcrumbTail; // the application, else the inspection's code
    QString kicker; // upper case: the magazine, and " · " and the site when it has one
    QString reasonText;
    Tone reasonTone;
    QString title; // the company, or empty
    QString description;
};
[[nodiscard]] InspectionHead inspectionHead(const QelInspection &inspection);

// What a signed inspection says of itself, in the strip under the head and in the
// verdict part. Sentences that do not apply are empty.
struct SignedVerdict {
    QString label;
    Tone tone; // of the verdict, also the strip's bar
    QString signedLine;
    QString stopSentence; // only when new stock is stopped
    QString spaceSentence; // only before an import permit
    QString remarks;
};
[[nodiscard]] SignedVerdict signedVerdict(const QelInspection &inspection);

// --- The licence ---

// Only lines of boxes or units whose register count is known can be compared.
[[nodiscard]] bool isCountable(const QelSpaceLine &line);
// What the licence line leaves once the import is in: the whole part of the licensed
// quantity less what the magazine holds and what comes; none for a line not countable.
[[nodiscard]] std::optional<qint64> headroom(const QelSpaceLine &line);

struct HeadroomText {
    QString text;
    Tone tone;
    friend bool operator==(const HeadroomText &, const HeadroomText &) = default;
};
[[nodiscard]] HeadroomText headroomText(const std::optional<qint64> &headroom);

// The three parts of a space bar as whole weights (per thousand of the licence): what the
// magazine holds now, what comes (cut to what the licence leaves after it), what is free.
struct SpaceBarWeights {
    qint64 now = 0;
    qint64 comes = 0;
    qint64 free = 0;
    friend bool operator==(const SpaceBarWeights &, const SpaceBarWeights &) = default;
};
[[nodiscard]] SpaceBarWeights spaceBarWeights(double nowShare, double comesShare);
// The shares of a countable line: what is held and what comes over the licensed quantity
// (over 1 when the licence allows nothing).
[[nodiscard]] SpaceBarWeights spaceBarWeights(const QelSpaceLine &line);

// "Line <position> · <description>".
[[nodiscard]] QString licenceLineTitle(const QelSpaceLine &line);
// The sentence in place of the lines when there are none.
[[nodiscard]] QString noLicenceLinesSentence(const QelInspection &inspection);

// --- The boxes ---

[[nodiscard]] QString modeSentence(const QString &mode);

struct CountTile {
    QString number;
    QString caption; // upper case
    Tone tone;
    friend bool operator==(const CountTile &, const CountTile &) = default;
};
// Found, not found, extra, elsewhere or unknown.
[[nodiscard]] std::array<CountTile, 4> countTiles(const QelInspection &inspection);
// The note on codes kept on the device; empty when none waits. Another inspector's codes
// go only when that inspector signs in on this device.
[[nodiscard]] QString waitingNote(qsizetype waiting, bool anotherInspectors = false);
// "<n> scanned case(s) of another inspector wait(s) on this device: ...".
[[nodiscard]] QString anotherInspectorsWaitingNote(qsizetype waiting);
[[nodiscard]] QString scanHint(bool narrow);

struct LotRow {
    QString key;
    QString name;
    QString detail; // the batch, its expiry as stored, whether the spot check left it out
    QString count; // found/expected and the extra, ungrouped
    Tone countTone;
    bool dimmed; // not in this spot check
    friend bool operator==(const LotRow &, const LotRow &) = default;
};
[[nodiscard]] LotRow lotRow(const QelInspectionLot &lot);

// --- The rules ---

struct RegisterCheck {
    bool passed;
    QString statement;
    QString detail;
    friend bool operator==(const RegisterCheck &, const RegisterCheck &) = default;
};
[[nodiscard]] std::array<RegisterCheck, 4> registerChecks(const QelInspection &inspection, const QDateTime &now);

struct SiteCheck {
    QString key;
    QString question;
    std::optional<bool> answer;
};
[[nodiscard]] std::array<SiteCheck, 4> siteChecks(const QelInspection &inspection);

// --- The verdict ---

enum class VerdictView {
    underWay, // open, and the user may not sign
    form,
    signedView,
};
[[nodiscard]] VerdictView verdictView(const QelInspection &inspection, bool mayInspect);

struct VerdictChoice {
    QString value;
    QString label;
    QString note; // empty for none
};
[[nodiscard]] const std::array<VerdictChoice, 3> &verdictChoices();

struct VerdictFormTexts {
    QString heading;
    QString question;
    QString stopTitle;
    QString stopNote;
    QString signer; // upper case: who signs and today
    QString sendsTo;
};
[[nodiscard]] VerdictFormTexts verdictFormTexts(const QelInspection &inspection, const QString &displayName, QDate today);

// The edit of a text field kept to limit characters, as a field with a length limit does
// it: what was inserted is cut to what fits, the rest of the text stays as it was. The
// cursor, where the field had it after the edit, moves back by what was cut, so that it
// stands where the kept text ends.
struct LimitedEdit {
    QString text;
    qsizetype cursor = 0;
    friend bool operator==(const LimitedEdit &, const LimitedEdit &) = default;
};
[[nodiscard]] LimitedEdit limitedEdit(const QString &before, const QString &after, qsizetype cursor, qsizetype limit);

} // namespace vorda
