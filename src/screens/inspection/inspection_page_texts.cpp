/*
 * Builds the inspection page's texts, tones and figures from the records handed in; today and now
 * arrive as arguments, so no clock is read here. Licence lines pass from isCountable through
 * headroom to headroomText, with an empty optional standing for a line that cannot be compared.
 * The space bar takes the same line by its own path, shares first and then whole weights. The
 * functions need no order of calls and share no changing state.
 */
#include "inspection_page_texts.h"

#include "screens/inspection_state.h"
#include "screens/local_days.h"
#include "ui/formats.h"

#include <algorithm>
#include <cmath>

namespace vorda {

namespace {

// Chooses between the two kinds of inspection: a reason other than "import", an unknown one
// included, is treated as routine.
bool isImport(const QelInspection &inspection)
{
    return inspection.reason == QLatin1String("import");
}

// The share kept to 0..most; nothing that is not a number counts.
double keptShare(double share, double most)
{
    // Written as share > 0 so that NaN, for which the comparison is false, ends as 0 like a
    // negative share; infinity is cut to most.
    return share > 0 ? std::min(share, most) : 0.0;
}

qint64 weightOf(double share)
{
    // Halves away from zero.
    return std::llround(share * 1000);
}

// The whole part of a licensed quantity, kept inside what a count can hold.
qint64 wholeQuantity(double quantity)
{
    // Below the largest qint64, about 9.22e18, so the casts below stay in range; casting a double
    // outside it is undefined.
    constexpr double most = 9.0e18;
    // The negated test also catches NaN, which a plain quantity <= -most would let through to the
    // last cast.
    if (!(quantity > -most))
        return std::isnan(quantity) ? 0 : qint64(-most);
    // Floor, not the cast alone, so that a negative fraction goes down too: 12.7 gives 12, -0.5
    // gives -1.
    return qint64(std::floor(std::min(quantity, most)));
}

QString stopSentence(const QelInspection &inspection)
{
    return QStringLiteral("New stock into ") + inspection.magazine + QStringLiteral(" is stopped until a later inspection finds it in order.");
}

} // namespace

InspectionHead inspectionHead(const QelInspection &inspection)
{
    InspectionHead head;
    head.breadcrumbTail = inspection.application.value_or(inspection.code);
    head.kicker = (inspection.site ? inspection.magazine + QStringLiteral(" · ") + *inspection.site : inspection.magazine).toUpper();
    if (isImport(inspection)) {
        head.reasonText = QStringLiteral("BEFORE AN IMPORT PERMIT");
        head.reasonTone = Tone::accentColour;
        head.description = QStringLiteral("Before an import permit: ") + inspection.what.value_or(QString()) + QStringLiteral(".");
    } else {
        head.reasonText = QStringLiteral("ROUTINE");
        head.reasonTone = Tone::accent;
        head.description = QStringLiteral("Routine inspection, started ") + formatDay(localDayOf(inspection.startedAt)) + QStringLiteral(" by ")
            + inspection.startedByName.value_or(QString()) + QStringLiteral(".");
    }
    head.title = inspection.company.value_or(QString());
    return head;
}

SignedVerdict signedVerdict(const QelInspection &inspection)
{
    SignedVerdict verdict;
    verdict.label = verdictLabel(inspection.verdict);
    verdict.tone = inspection.verdict == QStringLiteral("not_in_order") ? Tone::bad : Tone::good;
    verdict.signedLine = signedLine(inspection);
    if (inspection.stopsReceipts)
        verdict.stopSentence = stopSentence(inspection);
    if (isImport(inspection))
        verdict.spaceSentence = inspection.spaceOk == true ? QStringLiteral("Space for the new stock.") : QStringLiteral("No space for the new stock.");
    verdict.remarks = inspection.remarks.value_or(QString());
    return verdict;
}

bool isCountable(const QelSpaceLine &line)
{
    // Tests that used is present, not that it is above zero: a known count of 0 is countable.
    // headroom relies on this test before it dereferences used.
    return line.used && (line.unitKind == QLatin1String("boxes") || line.unitKind == QLatin1String("units"));
}

std::optional<qint64> headroom(const QelSpaceLine &line)
{
    if (!isCountable(line))
        return std::nullopt;
    // Licensed 500.5, held 320, coming 200: 500 - 320 - 200 = -20, which headroomText shows as 20
    // over.
    return wholeQuantity(line.quantity) - *line.used - line.comes;
}

HeadroomText headroomText(const std::optional<qint64> &headroom)
{
    if (!headroom)
        return { QStringLiteral("not counted"), Tone::good };
    if (*headroom < 0)
        return { groupDigits(-*headroom) + QStringLiteral(" over"), Tone::bad };
    return { groupDigits(*headroom) + QStringLiteral(" free after"), Tone::good };
}

SpaceBarWeights spaceBarWeights(double nowShare, double comesShare)
{
    // What is held takes its room first and what comes gets the rest, so the shares stay within
    // the bar: 0.75 and 0.5 give the weights 750, 250 and 0.
    const double now = keptShare(nowShare, 1.0);
    const double comes = keptShare(comesShare, 1.0 - now);
    const double free = std::max(0.0, 1.0 - now - comes);
    // Each part is rounded alone, so the weights are proportions and need not add to exactly 1000:
    // 0.0625, 0.0625 and 0.875 give 63, 63 and 875, in sum 1001.
    return { weightOf(now), weightOf(comes), weightOf(free) };
}

SpaceBarWeights spaceBarWeights(const QelSpaceLine &line)
{
    // Avoids dividing by zero. With nothing licensed the counts themselves become the shares, and
    // the cut to 1 fills the bar: used 3 gives 1000, 0 and 0.
    const double divisor = line.quantity > 0 ? line.quantity : 1.0;
    return spaceBarWeights(double(line.used.value_or(0)) / divisor, double(line.comes) / divisor);
}

QString licenceLineTitle(const QelSpaceLine &line)
{
    return QStringLiteral("Line ") + QString::number(line.position) + QStringLiteral(" · ") + line.description;
}

QString noLicenceLinesSentence(const QelInspection &inspection)
{
    if (isImport(inspection))
        return QStringLiteral("No licence lines on VORDA for ") + inspection.magazine + QStringLiteral(".");
    return QStringLiteral("Licence lines are checked against the register in 3 · The rules. The space bars show only before an import permit.");
}

QString modeSentence(const QString &mode)
{
    if (mode == QLatin1String("spot"))
        return QStringLiteral("A spot check: the lots VORDA drew at the start are counted; the others are not.");
    return QStringLiteral("Every box: each case label against what the register says each lot holds.");
}

std::array<CountTile, 4> countTiles(const QelInspection &inspection)
{
    const qint64 notFound = notFoundCount(inspection);
    const qint64 odd = inspection.boxesElsewhere + inspection.boxesUnknown;
    // While the inspection is open a missing box may still be scanned, hence YET in the caption
    // below.
    const bool open = inspection.state == QLatin1String("open");
    return { {
        { groupDigits(inspection.boxesFound), (QStringLiteral("found of ") + groupDigits(inspection.boxesExpected)).toUpper(), Tone::good },
        { groupDigits(notFound), open ? QStringLiteral("NOT FOUND YET") : QStringLiteral("NOT FOUND"), notFound == 0 ? Tone::muted : Tone::bad },
        { groupDigits(inspection.boxesExtra), QStringLiteral("EXTRA"), inspection.boxesExtra <= 0 ? Tone::muted : Tone::brandOrange },
        { groupDigits(odd), QStringLiteral("ELSEWHERE OR UNKNOWN"), odd <= 0 ? Tone::muted : Tone::bad },
    } };
}

QString waitingNote(qsizetype waiting, bool anotherInspectors)
{
    if (waiting <= 0)
        return {};
    if (anotherInspectors)
        return anotherInspectorsWaitingNote(waiting);
    return QString::number(waiting) + QStringLiteral(" scanned ") + (waiting == 1 ? QStringLiteral("case is") : QStringLiteral("cases are"))
        + QStringLiteral(" kept on this device, sent when VORDA can be reached.");
}

QString anotherInspectorsWaitingNote(qsizetype waiting)
{
    const bool one = waiting == 1;
    return QString::number(waiting)
        + (one ? QStringLiteral(" scanned case of another inspector waits") : QStringLiteral(" scanned cases of another inspector wait"))
        + QStringLiteral(" on this device: ") + (one ? QStringLiteral("it goes") : QStringLiteral("they go"))
        + QStringLiteral(" when that inspector signs in here.");
}

QString scanHint(bool narrow)
{
    return narrow ? QStringLiteral("Scan, or type a code and Enter") : QStringLiteral("Scan with the scanner, or type a case code and press Enter");
}

LotRow lotRow(const QelInspectionLot &lot)
{
    LotRow row;
    row.key = QStringLiteral("lot-") + lot.batch;
    row.name = lot.productName.value_or(QString());
    row.detail = lot.batch;
    if (lot.expiresOn)
        row.detail += QStringLiteral(" · ends ") + formatDay(storedDayOf(*lot.expiresOn));
    if (!lot.sampled)
        row.detail += QStringLiteral(" · not in this spot check");
    row.count = QString::number(lot.found) + QStringLiteral("/") + QString::number(lot.expected);
    if (lot.extra >= 1)
        row.count += QStringLiteral(" +") + QString::number(lot.extra) + QStringLiteral(" extra");
    // Extra boxes do not alter the tone, and a lot that expects 0 is good from the start.
    row.countTone = lot.found < lot.expected ? Tone::ink : Tone::good;
    row.dimmed = !lot.sampled;
    return row;
}

std::array<RegisterCheck, 4> registerChecks(const QelInspection &inspection, const QDateTime &now)
{
    const std::optional<QDateTime> lastCount = inspection.ruleLastCount ? std::optional(inspection.ruleLastCount->toQDateTime()) : std::nullopt;
    // The two optionals read opposite ways: a present ruleExpired fails its check and supplies the
    // detail, while a present ruleMaster passes. The last check depends on now, so its result can
    // change though the record does not.
    return { {
        { inspection.ruleLinesOk, QStringLiteral("Every licence line holds no more than it allows"), QStringLiteral("Licence lines") },
        { !inspection.ruleExpired, QStringLiteral("Nothing past its expiry date in the magazine"),
            inspection.ruleExpired.value_or(QStringLiteral("None expired")) },
        { inspection.ruleMaster.has_value(), QStringLiteral("A magazine master appointed"), inspection.ruleMaster.value_or(QStringLiteral("None appointed")) },
        { lastCountPasses(lastCount, now), QStringLiteral("The register counted in the last month"),
            inspection.ruleLastCount ? QStringLiteral("Counted ") + formatDay(localDayOf(*inspection.ruleLastCount)) : QStringLiteral("Never counted") },
    } };
}

std::array<SiteCheck, 4> siteChecks(const QelInspection &inspection)
{
    // Keys and questions are fixed; the answers alone come from the record, and an empty one is
    // distinct from false. Questions and answers reach the page apart, matched by key, so the keys
    // must stay distinct and stable.
    return { {
        { QStringLiteral("locked"), QStringLiteral("The magazine is locked, its keys with the master"), inspection.siteLocked },
        { QStringLiteral("signs"), QStringLiteral("Signs, fire extinguishers and lightning protection in order"), inspection.siteSigns },
        { QStringLiteral("apart"), QStringLiteral("Detonators stored apart from other explosives, as licensed"), inspection.siteApart },
        { QStringLiteral("clear"), QStringLiteral("The surroundings clear: no grass, no stores closer than allowed"), inspection.siteClear },
    } };
}

VerdictView verdictView(const QelInspection &inspection, bool mayInspect)
{
    // State goes before permission: once the inspection is no longer open, users with and without
    // the right to inspect get the same view.
    if (inspection.state != QLatin1String("open"))
        return VerdictView::signedView;
    return mayInspect ? VerdictView::form : VerdictView::underWay;
}

const std::array<VerdictChoice, 3> &verdictChoices()
{
    // Built at the first call and kept for the whole run, so the returned reference stays valid.
    // The value not_in_order must match the word signedVerdict compares with, or its tone would be
    // good.
    static const std::array<VerdictChoice, 3> choices { {
        { QStringLiteral("in_order"), QStringLiteral("In order"), QString() },
        { QStringLiteral("remarks"), QStringLiteral("In order, with remarks"), QStringLiteral("The company puts it right and says so") },
        { QStringLiteral("not_in_order"), QStringLiteral("Not in order"), QStringLiteral("Something must be put right") },
    } };
    return choices;
}

VerdictFormTexts verdictFormTexts(const QelInspection &inspection, const QString &displayName, QDate today)
{
    VerdictFormTexts texts;
    texts.heading = inspection.state == QLatin1String("open") ? QStringLiteral("4 · YOUR VERDICT") : QStringLiteral("4 · THE VERDICT");
    texts.question = QStringLiteral("Is ") + inspection.magazine + QStringLiteral(" in order?");
    texts.stopTitle = QStringLiteral("Stop new stock into ") + inspection.magazine;
    texts.stopNote = QStringLiteral("Until a later inspection finds it in order. Your section starts this ")
        + (inspection.stopDefault ? QStringLiteral("on") : QStringLiteral("off")) + QStringLiteral(".");
    texts.signer = displayName.toUpper() + QStringLiteral(" · ") + formatDay(today).toUpper();
    texts.sendsTo = QStringLiteral("Signed, it goes to ") + inspection.company.value_or(QStringLiteral("the company"))
        + QStringLiteral(" at once. Nobody changes it after.");
    return texts;
}

namespace {

// Compares the texts before and after an edit to find the inserted run, and cuts that run first.
// Lengths are UTF-16 units, so a character stored as a surrogate pair counts as two.
QString limitedText(const QString &before, const QString &after, qsizetype limit)
{
    if (after.size() <= limit)
        return after;
    // The edit is what lies between the common start and the common end.
    qsizetype head = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    // Bounded by shorter - head so that no character is counted in both ends: from aa to aaa head
    // is 2, and an unbounded tail of 2 would make the insertion -1 long.
    while (tail < shorter - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    const qsizetype inserted = after.size() - head - tail;
    // The size less the insertion is head + tail, the text to be kept. With limit 10, abcdefgh
    // changed to abcdWXYZefgh has head 4, tail 4 and 4 inserted, so 10 - 8 = 2 fit and the result
    // is abcdWXefgh.
    qsizetype fits = std::max<qsizetype>(0, limit - (after.size() - inserted));
    // Never half a character.
    if (fits > 0 && fits < inserted && after.at(head + fits - 1).isHighSurrogate())
        --fits;
    const QString kept = after.left(head) + after.mid(head, fits) + after.right(tail);
    // Text that was too long before the edit is cut at the limit.
    return kept.size() <= limit ? kept : kept.left(limit);
}

} // namespace

LimitedEdit limitedEdit(const QString &before, const QString &after, qsizetype cursor, qsizetype limit)
{
    LimitedEdit edit;
    edit.text = limitedText(before, after, limit);
    // The cursor moves back by as much as was cut: in limitedText's example from 8 to 8 - (12 -
    // 10) = 6, right after WX. The clamp keeps the position inside the shortened text.
    edit.cursor = std::clamp<qsizetype>(cursor - (after.size() - edit.text.size()), 0, edit.text.size());
    return edit;
}

} // namespace vorda
