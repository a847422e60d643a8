/*
 * Builds what the inspections list displays, from records alone and without keeping state.
 * requestRow() and inspectionRow() fill the same row struct, and toMap() turns it into the map
 * that the controller hands to its model. The other functions decide which inspections a tab
 * keeps, how many entries wait, and which sentences stand in the header and in an empty tab. Open
 * and signed are told apart by isOpenInspection() throughout, so the tabs, the count and the rows
 * agree.
 */
#include "inspections_texts.h"

#include "screens/local_days.h"
#include "ui/formats.h"

#include <algorithm>

namespace vorda {

namespace {

const QString dot = QStringLiteral(" \u00B7 ");
const QString importChip = QStringLiteral("BEFORE AN IMPORT PERMIT");

// Leaves out a part that is missing or empty, so the dot stands only between two real parts: "A ·
// B", "A" or "B" alone, or an empty string.
QString joinPresent(const std::optional<QString> &a, const std::optional<QString> &b)
{
    QStringList parts;
    for (const std::optional<QString> &part : { a, b }) {
        if (part && !part->isEmpty())
            parts.append(*part);
    }
    return parts.join(dot);
}

QString placeOf(const QelInspection &inspection)
{
    return inspection.site ? inspection.magazine + dot + *inspection.site : inspection.magazine;
}

// "Scanned 5 of 12 boxes · 7 not found yet": the rest only once something was found.
QString scannedText(const QelInspection &inspection)
{
    const qint64 found = inspection.boxesFound;
    const qint64 expected = inspection.boxesExpected;
    QString text = QStringLiteral("Scanned ") + groupDigits(found) + QStringLiteral(" of ") + groupDigits(expected) + QStringLiteral(" boxes");
    const qint64 missing = notFoundCount(expected, found);
    // 5 of 12 adds "7 not found yet". 0 of 12 adds nothing although 12 are missing, and neither
    // does 12 of 12.
    if (missing >= 1 && found >= 1)
        text += dot + groupDigits(missing) + QStringLiteral(" not found yet");
    return text;
}

QString signedProgress(const QelInspection &inspection)
{
    // Any mode other than "spot" reads as "Every box". A spot check with 5 of 12 found that stops
    // receipts gives "Spot check: 5 of 12 · new stock stopped".
    QString text = inspection.mode == QLatin1String("spot") ? QStringLiteral("Spot check") : QStringLiteral("Every box");
    text += QStringLiteral(": ") + groupDigits(inspection.boxesFound) + QStringLiteral(" of ") + groupDigits(inspection.boxesExpected);
    if (inspection.stopsReceipts)
        text += dot + QStringLiteral("new stock stopped");
    return text;
}

} // namespace

// These keys are a contract: the controller builds its model from them, and activate() looks up
// "key", "recordId" and "request" by name. Tones go out as names instead of enum values, and the
// id goes out as "recordId".
QVariantMap InspectionListRow::toMap() const
{
    return {
        { QStringLiteral("key"), key },
        { QStringLiteral("recordId"), id },
        { QStringLiteral("stripe"), toneName(stripe) },
        { QStringLiteral("title"), title },
        { QStringLiteral("underTitle"), underTitle },
        { QStringLiteral("company"), company },
        { QStringLiteral("place"), place },
        { QStringLiteral("chip"), chip },
        { QStringLiteral("chipColour"), toneName(chipColour) },
        { QStringLiteral("progress"), progress },
        { QStringLiteral("actionKind"), actionKind },
        { QStringLiteral("actionText"), actionText },
        { QStringLiteral("actionKey"), actionKey },
        { QStringLiteral("actionEnabled"), actionEnabled },
        { QStringLiteral("dimmed"), dimmed },
        { QStringLiteral("request"), request },
    };
}

InspectionListRow requestRow(const QelSpaceCheck &request, bool mayInspect, const std::optional<QString> &startingRequestId)
{
    InspectionListRow row;
    row.request = true;
    // The prefix keeps a request's key apart from an inspection's, even if both have the same
    // code, as activate() finds a row by key alone.
    row.key = QStringLiteral("request-") + request.code;
    row.id = request.id;
    row.stripe = Tone::brandOrange;
    row.title = request.code;
    row.underTitle = QStringLiteral("Asked ") + formatDay(localDayOf(request.createdAt));
    row.company = request.company.value_or(QString());
    row.place = joinPresent(request.magazine, request.site);
    row.chip = importChip;
    row.chipColour = Tone::accentColour;
    row.progress = request.what.value_or(QString());
    // Without the permission actionKind stays empty, which means the row has no action.
    if (mayInspect) {
        row.actionKind = QStringLiteral("primary");
        row.actionKey = QStringLiteral("request-start-") + request.code;
        // An empty startingRequestId equals no id. While request A is starting, A reads
        // "Starting…" and B still reads "Start →", but both are disabled, since any running start
        // blocks the others.
        row.actionText = startingRequestId == request.id ? QStringLiteral("Starting\u2026") : QStringLiteral("Start \u2192");
        row.actionEnabled = !startingRequestId.has_value();
    }
    return row;
}

// Fills what open and signed inspections share, then returns early for an open one; everything
// after that branch describes a signed one.
InspectionListRow inspectionRow(const QelInspection &inspection, bool mayInspect)
{
    InspectionListRow row;
    row.key = QStringLiteral("inspection-") + inspection.code;
    row.id = inspection.id;
    row.title = inspection.application.value_or(inspection.code);
    row.company = inspection.company.value_or(QString());
    row.place = placeOf(inspection);
    row.actionKey = QStringLiteral("inspection-open-") + inspection.code;
    const bool import = inspection.reason == QLatin1String("import");
    if (isOpenInspection(inspection)) {
        row.stripe = import ? Tone::brandOrange : Tone::accent;
        row.underTitle = noBreakBlanks(QStringLiteral("Started ") + formatDay(localDayOf(inspection.startedAt)));
        // A missing "mine" counts as not the reader's own, so nothing is added.
        if (inspection.mine.value_or(false))
            row.underTitle += dot + noBreakBlanks(QStringLiteral("by you"));
        row.chip = import ? importChip : QStringLiteral("ROUTINE");
        row.chipColour = import ? Tone::accentColour : Tone::accent;
        row.progress = scannedText(inspection);
        // Without the permission the open inspection can still be opened, but with a quiet button
        // that doesn't offer to continue it.
        row.actionKind = mayInspect ? QStringLiteral("primary") : QStringLiteral("quiet");
        row.actionText = mayInspect ? QStringLiteral("Continue \u2192") : QStringLiteral("Open");
        return row;
    }
    row.stripe = Tone::good;
    // The server signs every inspection it closes; one without a time still says so.
    row.underTitle = inspection.signedAt ? QStringLiteral("Signed ") + localDayText(inspection.signedAt) : QStringLiteral("Signed");
    row.chip = verdictLabel(inspection.verdict).toUpper();
    // Only this verdict gets the bad tone; "in order" with or without remarks is muted, so the
    // chip's words alone tell those two apart.
    row.chipColour = inspection.verdict == QLatin1String("not_in_order") ? Tone::bad : Tone::muted;
    row.progress = signedProgress(inspection);
    row.actionKind = QStringLiteral("quiet");
    row.actionText = QStringLiteral("Open");
    row.dimmed = true;
    return row;
}

bool statusFilterKeeps(const QString &statusFilter, const QelInspection &inspection)
{
    if (statusFilter == QLatin1String("waiting"))
        return isOpenInspection(inspection);
    // Any state but "open" counts as done, so an inspection appears under exactly one of Waiting
    // and Done.
    if (statusFilter == QLatin1String("done"))
        return !isOpenInspection(inspection);
    return true;
}

qsizetype waitingCount(const std::vector<QelSpaceCheck> &requests, const std::optional<std::vector<QelInspection>> &inspections)
{
    qsizetype count = qsizetype(requests.size());
    if (inspections)
        count += std::count_if(inspections->begin(), inspections->end(), &isOpenInspection);
    return count;
}

QString inspectionsDescription(qsizetype waiting)
{
    const QString lead = QStringLiteral("A magazine, its licence, every box against VORDA's register, and the rules: then your verdict, signed. ");
    if (waiting == 0)
        return lead + QStringLiteral("Nothing waits for you.");
    // The verb follows the number: "1 waits for you.", "2 wait for you."
    return lead + QString::number(waiting) + (waiting == 1 ? QStringLiteral(" waits") : QStringLiteral(" wait")) + QStringLiteral(" for you.");
}

QString inspectionsEmptyNote(const QString &statusFilter)
{
    if (statusFilter == QLatin1String("done"))
        return QStringLiteral("None signed yet.");
    // Shared by Waiting and All: an empty All tab has no requests and no inspections, so nothing
    // waits there either.
    return QStringLiteral("Nothing waits for you. A company's application for an import permit asks for one; you can start one on any magazine.");
}

} // namespace vorda
