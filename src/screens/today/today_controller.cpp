/*
 * Gathers what waits for the user and shows it as tiles and as rows of stopped licences. A reload
 * reads inspections, licences and space checks in turn, countToday reduces them to one
 * TodayCounts, and setCounts stores that and refreshes both row models. Tiles depend on the user's
 * permissions as well, so a change of access rebuilds them from the stored counts without a read.
 * Opening a stopped licence goes through an index from magazine to its latest signed inspection,
 * which setCounts rebuilds with the counts.
 */
#include "today_controller.h"

#include "app/access_context.h"
#include "app/session_ports.h"
#include "clock.h"
#include "detach.h"
#include "screens/data/inspection_data.h"
#include "screens/data/section_data.h"
#include "screens/inspection_state.h"
#include "screens/local_days.h"
#include "screens/page_routes.h"
#include "screens/row_list_model.h"
#include "store/live_sync_service.h"
#include "ui/formats.h"
#include "vorda_log.h"

#include <algorithm>
#include <functional>

namespace vorda {

namespace {

// These names must match the keys that updateTileRows puts in each row.
const QStringList tileRoles { QStringLiteral("key"), QStringLiteral("name"), QStringLiteral("count"), QStringLiteral("label"), QStringLiteral("colour"),
    QStringLiteral("route"), QStringLiteral("place") };

struct Tile {
    const char *name;
    // A pointer to member, so that one table can name the count each tile reads from whatever
    // TodayCounts is current.
    int TodayCounts::*count;
    const char *label;
    const char *colour; // the tone of a count above 0
    // Whether a count of 0 turns the tile "muted" instead of its own colour.
    bool mutedWhenNone;
    const QString *route;
};

} // namespace

// Sorts each inspection into open, signed or neither. The checks come by value because
// openRequests takes them over.
TodayCounts countToday(
    const std::vector<QelInspection> &inspections, std::vector<QelSpaceCheck> checks, const std::vector<QelLicence> &licences, const QDateTime &now)
{
    TodayCounts counts;
    counts.requestCount = int(InspectionData::openRequests(std::move(checks), inspections).size());
    const QDate today = now.toLocalTime().date();
    for (const QelInspection &inspection : inspections) {
        if (isOpenInspection(inspection)) {
            counts.openCount += inspection.mine.value_or(false) ? 1 : 0;
            // An open inspection ends here even when it belongs to someone else, so it can't reach
            // the signed list.
            continue;
        }
        if (!inspection.signedAt)
            continue;
        const QDate signedDay = localDayOf(*inspection.signedAt);
        // The year is compared too, so March of last year doesn't count in March of this year.
        // Older signings miss only this count and still join the list below.
        if (signedDay.year() == today.year() && signedDay.month() == today.month())
            ++counts.signedThisMonth;
        counts.signedInspections.push_back(inspection);
    }
    // Newest first is what setCounts relies on to find the latest signing of a magazine. Equal
    // instants keep the order they were given in. Each element has a signedAt, as those without
    // one were skipped above.
    std::stable_sort(counts.signedInspections.begin(), counts.signedInspections.end(), [](const QelInspection &a, const QelInspection &b) {
        return instantMsOf(*a.signedAt) > instantMsOf(*b.signedAt);
    });
    for (const QelLicence &licence : licences) {
        if (licence.stopped)
            counts.stoppedLicences.push_back(licence);
        // Stopped licences count here as well, and an absent "mine" counts as not the user's.
        counts.licencesSignedCount += licence.mine.value_or(false) ? 1 : 0;
    }
    return counts;
}

QString todayDescription(int waiting)
{
    if (waiting == 0)
        return QStringLiteral("Nothing waits for you.");
    return QString::number(waiting) + (waiting == 1 ? QStringLiteral(" inspection waits") : QStringLiteral(" inspections wait")) + QStringLiteral(" for you.");
}

QVariantMap StoppedRow::toMap() const
{
    return { { QStringLiteral("key"), key }, { QStringLiteral("startText"), left }, { QStringLiteral("endText"), right },
        { QStringLiteral("opens"), inspectionId.has_value() } };
}

// The right side has up to two parts, the inspection date and "Open →". With neither it is an
// empty string, and without an inspection id the row's "opens" is false.
StoppedRow stoppedRow(const QelLicence &licence, const std::optional<QString> &signedInspectionId)
{
    StoppedRow row;
    row.key = QStringLiteral("today-stopped-") + licence.magazineId;
    row.left = licence.magazine + QStringLiteral(" \u00B7 ") + licence.company.value_or(QString());
    QStringList right;
    if (licence.lastInspected)
        right.append(noBreakBlanks(QStringLiteral("Inspected ") + localDayText(licence.lastInspected)));
    if (signedInspectionId)
        right.append(QStringLiteral("Open \u2192"));
    row.right = right.join(QStringLiteral("   "));
    row.inspectionId = signedInspectionId;
    return row;
}

std::shared_ptr<TodayController> TodayController::create(Services services)
{
    return started(new TodayController(services));
}

TodayController::TodayController(Services services)
    : PageController(QStringLiteral("today"), services.access, &SectionData::sectionErrorText)
    , m_services(services)
    , m_tileRows(std::make_unique<RowListModel>(tileRoles))
    , m_stoppedRows(std::make_unique<RowListModel>(StoppedRow().toMap().keys()))
{
    // Fills the model with zero counts, so the tiles exist before the first reload ends.
    updateTileRows();
    connect(this, &PageController::accessChanged, this, &TodayController::updateTileRows);
}

TodayController::~TodayController() = default;

void TodayController::start()
{
    loadAndWatch(this, &TodayController::reloadToday, std::bind_front(&SectionData::watchSectionTables, m_services.section));
}

QCoro::Task<> TodayController::reloadToday()
{
    const Clock &clock = m_services.clock ? *m_services.clock : Clock::system();
    // Taken before the reads, so a reload that runs over midnight at a month's end still counts
    // for the month in which it began.
    const QDateTime now = clock.now();
    try {
        auto readInspections = stillOpen(m_services.inspections->loadInspections());
        const std::vector<QelInspection> inspections = co_await std::move(readInspections);
        auto readLicences = stillOpen(m_services.section->loadLicences());
        const std::vector<QelLicence> licences = co_await std::move(readLicences);
        auto readChecks = stillOpen(m_services.inspections->loadSpaceChecks());
        std::vector<QelSpaceCheck> checks = co_await std::move(readChecks);
        // Reached only when the three reads have succeeded, so the counts always come from one
        // complete pass.
        setCounts(countToday(inspections, std::move(checks), licences, now));
    } catch (...) {
        logFailure(std::current_exception());
    }
    // Counts ended reloads, failed ones included.
    ++m_reloads;
}

void TodayController::openTile(const QString &name)
{
    if (isClosed())
        return;
    // The search runs over the shown tiles only, so the name of a tile the user has no permission
    // for opens nothing.
    for (const QVariant &tile : tiles()) {
        const QVariantMap map = tile.toMap();
        if (map.value(QStringLiteral("name")).toString() == name) {
            m_services.pages->replaceAll(map.value(QStringLiteral("route")).toString());
            return;
        }
    }
}

void TodayController::openStopped(int index)
{
    // The index is a row of the stopped model, which setCounts fills in the order of
    // stoppedLicences.
    if (index < 0 || size_t(index) >= m_counts.stoppedLicences.size())
        return;
    run(openMagazineInspection(m_counts.stoppedLicences.at(size_t(index))));
}

// Takes the licence by value, since a reload may replace m_counts while the opened page is
// awaited.
QCoro::Task<> TodayController::openMagazineInspection(QelLicence licence)
{
    // This points into m_counts, so its id is read before the co_await and the pointer isn't used
    // afterwards.
    const QelInspection *inspection = latestSignedOf(licence.magazineId);
    if (!inspection || isClosed())
        co_return;
    // Nothing reloads on the way back: the watch brings what changed.
    auto shown = stillOpen(m_services.pages->pushForResult(page_routes::inspectionOf(inspection->id)));
    co_await std::move(shown);
}

// The result points into m_counts.signedInspections and is void once setCounts runs again.
const QelInspection *TodayController::latestSignedOf(const QString &magazineId) const
{
    const auto found = m_latestSignedByMagazine.constFind(magazineId);
    return found == m_latestSignedByMagazine.cend() ? nullptr : &m_counts.signedInspections.at(size_t(*found));
}

QString TodayController::kicker() const
{
    return placeName().toUpper();
}

QString TodayController::description() const
{
    // Two requests and one open inspection give "3 inspections wait for you."
    return todayDescription(m_counts.requestCount + m_counts.openCount);
}

QVariantList TodayController::tiles() const
{
    QVariantList out;
    for (const QVariantMap &row : m_tileRows->rows()) {
        if (row.value(QStringLiteral("place")).toInt() < 0)
            continue;
        QVariantMap tile = row;
        tile.remove(QStringLiteral("place"));
        out.append(tile);
    }
    return out;
}

// Writes a row for each tile, hidden ones too, and marks visibility by place alone, so the model
// keeps its length and order.
void TodayController::updateTileRows()
{
    static const Tile all[] = {
        { "requests", &TodayCounts::requestCount, "Import applications asking for an inspection", "brandOrange", true, &page_routes::inspections },
        { "open", &TodayCounts::openCount, "Inspections you started and have not signed", "brandOrange", true, &page_routes::inspections },
        { "signed", &TodayCounts::signedThisMonth, "Signed this month", "good", false, &page_routes::inspections },
        { "licences", &TodayCounts::licencesSignedCount, "Licences you signed", "accent", false, &page_routes::licences },
    };
    const bool inspect = hasPermission(permission::inspect);
    const bool licences = hasPermission(permission::licencesOwn) || hasPermission(permission::licencesAll);
    QList<QVariantMap> rows;
    int place = 0;
    for (const Tile &tile : all) {
        const QString name = QString::fromLatin1(tile.name);
        // "signed" is shown to everyone, "licences" needs either licence permission, and the other
        // two need the inspect permission.
        const bool shown = name == QLatin1String("signed") || (name == QLatin1String("licences") ? licences : inspect);
        const int count = m_counts.*tile.count;
        rows.append(QVariantMap { { QStringLiteral("name"), name }, { QStringLiteral("key"), QStringLiteral("today-") + name },
            { QStringLiteral("count"), count }, { QStringLiteral("label"), QString::fromLatin1(tile.label) },
            { QStringLiteral("colour"), tile.mutedWhenNone && count == 0 ? QStringLiteral("muted") : QString::fromLatin1(tile.colour) },
            { QStringLiteral("route"), *tile.route }, { QStringLiteral("place"), shown ? place++ : -1 } });
    }
    m_tileRows->setRows(std::move(rows));
}

// The order matters: the index is built from the new counts, the stopped rows look inspections up
// through that index, and the signal goes out last, when both models agree with the counts.
void TodayController::setCounts(TodayCounts counts)
{
    m_counts = std::move(counts);
    m_latestSignedByMagazine.clear();
    for (size_t i = 0; i < m_counts.signedInspections.size(); ++i) {
        const QString &magazine = m_counts.signedInspections.at(i).magazineId;
        // The list runs newest first, so the first entry seen for a magazine is its latest.
        // Signings for m1, m2, m1 give m1 index 0 and m2 index 1.
        if (!m_latestSignedByMagazine.contains(magazine))
            m_latestSignedByMagazine.insert(magazine, qsizetype(i));
    }
    QList<QVariantMap> rows;
    rows.reserve(qsizetype(m_counts.stoppedLicences.size()));
    for (const QelLicence &licence : m_counts.stoppedLicences) {
        const QelInspection *inspection = latestSignedOf(licence.magazineId);
        rows.append(stoppedRow(licence, inspection ? std::optional<QString>(inspection->id) : std::nullopt).toMap());
    }
    m_stoppedRows->setRows(std::move(rows));
    updateTileRows();
    emit countsChanged();
}

} // namespace vorda
