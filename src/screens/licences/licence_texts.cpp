/*
 * Turns a licence record into the texts the licences page shows and searches. licenceRow builds
 * the display lines and action keys, and toMap hands them on under the names the list model uses.
 * The search text and the filter test work on the record itself, so neither depends on how a row
 * is worded.
 */
#include "licence_texts.h"

#include "screens/data/provinces.h"
#include "screens/local_days.h"
#include "ui/formats.h"

#include <QStringList>

namespace vorda {

namespace {

const QString dot = QStringLiteral(" \u00B7 ");

// Parts that each stay whole: the line breaks only at the dots between them.
QString joinWhole(const QStringList &parts)
{
    // Blanks inside a part become non-breaking before the join, while the separator keeps its
    // ordinary ones.
    QStringList whole;
    whole.reserve(parts.size());
    for (const QString &part : parts)
        whole.append(noBreakBlanks(part));
    return whole.join(dot);
}

} // namespace

QVariantMap LicenceRow::toMap() const
{
    return { { QStringLiteral("key"), key }, { QStringLiteral("recordId"), id }, { QStringLiteral("line1"), line1 }, { QStringLiteral("line2"), line2 },
        { QStringLiteral("line3"), line3 }, { QStringLiteral("stopped"), stopped }, { QStringLiteral("canInspect"), canInspect },
        { QStringLiteral("inspectKey"), inspectKey } };
}

LicenceRow licenceRow(const QelLicence &licence, bool mayInspect)
{
    LicenceRow row;
    row.key = QStringLiteral("licence-") + licence.id;
    row.id = licence.id;
    row.line1 = licence.magazine + dot + licence.company.value_or(QString());

    QStringList details;
    if (licence.site)
        details.append(*licence.site);
    if (licence.province)
        details.append(provinceName(*licence.province));
    if (licence.reference)
        details.append(QStringLiteral("Ref ") + *licence.reference);
    if (licence.issuedOn)
        details.append(QStringLiteral("issued ") + formatDay(storedDayOf(*licence.issuedOn)));
    // The count is appended even when every optional detail is absent, so this line is never
    // blank: 1 gives "1 line", 0 gives "0 lines".
    details.append(QString::number(licence.lines) + (licence.lines == 1 ? QStringLiteral(" line") : QStringLiteral(" lines")));
    row.line2 = joinWhole(details);

    QStringList signing;
    if (licence.inspector)
        signing.append(QStringLiteral("Signed by ") + *licence.inspector);
    signing.append(licence.lastInspected ? QStringLiteral("Inspected ") + localDayText(licence.lastInspected) : QStringLiteral("Not inspected on VORDA yet"));
    row.line3 = joinWhole(signing);

    row.stopped = licence.stopped;
    row.canInspect = mayInspect;
    row.inspectKey = QStringLiteral("licence-inspect-") + licence.id;
    return row;
}

QString licenceSearchText(const QelLicence &licence)
{
    // Absent parts add no blank. A magazine "North" with only the site "Quarry" gives "north
    // quarry", so a query may run across two fields.
    QStringList parts { licence.magazine };
    for (const std::optional<QString> &part : { licence.company, licence.site, licence.reference, licence.registerCode }) {
        if (part)
            parts.append(*part);
    }
    return parts.join(QLatin1Char(' ')).toLower();
}

bool licenceFilterKeeps(const QString &filter, const QelLicence &licence)
{
    // A licence that doesn't say whether it is the user's counts as not theirs.
    return filter == QLatin1String("section") || licence.mine.value_or(false);
}

} // namespace vorda
