/*
 * Runs the page on which the user picks a magazine and a counting mode and starts an inspection. A
 * load fills the magazines and, beside them, one lower-cased search text each, and later searches
 * filter these in memory without another read. A new choice, a moved query or a finished load
 * rebuilds the visible rows through showRows. Starting sends the chosen id and mode to the data
 * service, then puts the new inspection's page in place of this one. A failed load is only logged,
 * while a failed start is shown to the user as the page's problem.
 */
#include "start_inspection_controller.h"

#include "app/session_ports.h"
#include "detach.h"
#include "screens/data/inspection_data.h"
#include "screens/inspections/inspections_texts.h"
#include "screens/page_routes.h"
#include "screens/row_list_model.h"
#include "vorda_log.h"

#include <QJsonObject>

namespace vorda {

namespace {

const QString dot = QStringLiteral(" \u00B7 ");

struct CountingMode {
    const char *value;
    const char *label;
};
// The value goes out as "mode" when an inspection starts and the label is what the user reads. The
// controller's initial mode, "every", has to stay among these values for a mode to be marked at
// first.
constexpr CountingMode countingModes[] = { { "every", "Every box" }, { "spot", "Spot check: 1 lot in 5" } };

} // namespace

QVariantMap MagazineRow::toMap() const
{
    return { { QStringLiteral("key"), key }, { QStringLiteral("recordId"), id }, { QStringLiteral("title"), title }, { QStringLiteral("detail"), detail },
        { QStringLiteral("chosen"), chosen } };
}

// The detail joins only the parts that have text: site "North" with an empty province gives
// "North", with no separator left over.
MagazineRow magazineRow(const QelMagazine &magazine, const std::optional<QString> &chosenId)
{
    MagazineRow row;
    row.key = QStringLiteral("start-magazine-") + magazine.id;
    row.id = magazine.id;
    row.title = magazine.number + dot + magazine.company.value_or(QString());
    QStringList where;
    for (const std::optional<QString> &part : { magazine.site, magazine.province }) {
        if (part && !part->isEmpty())
            where.append(*part);
    }
    row.detail = where.join(dot);
    // An empty optional equals no string, so without a choice no row is marked.
    row.chosen = chosenId == magazine.id;
    return row;
}

QString magazineSearchText(const QelMagazine &magazine)
{
    QStringList parts { magazine.number };
    for (const std::optional<QString> &part : { magazine.company, magazine.site, magazine.province }) {
        if (part)
            parts.append(*part);
    }
    // One string holds all the parts, so a single match call covers number, company, site and
    // province.
    return parts.join(QLatin1Char(' ')).toLower();
}

std::shared_ptr<StartInspectionController> StartInspectionController::create(Services services)
{
    return started(new StartInspectionController(std::move(services)));
}

// The model takes its roles from the keys of a default row's map, so a key added to
// MagazineRow::toMap becomes a role without a change here.
StartInspectionController::StartInspectionController(Services services)
    : PageController(QStringLiteral("start inspection"), services.access, &InspectionData::inspectionErrorText)
    , m_services(std::move(services))
    , m_rows(std::make_unique<RowListModel>(MagazineRow().toMap().keys()))
{
    // An empty id is dropped here because startForMagazine tests only whether a choice is present,
    // not whether it has text.
    if (m_services.magazineId && !m_services.magazineId->isEmpty())
        m_chosenMagazineId = m_services.magazineId;
}

StartInspectionController::~StartInspectionController() = default;

void StartInspectionController::start()
{
    // The magazines as the mirror holds them now: a change from elsewhere does not move
    // the list under the user's hand.
    run(loadMagazines());
}

void StartInspectionController::choose(const QString &magazineId)
{
    if (m_chosenMagazineId == magazineId)
        return;
    m_chosenMagazineId = magazineId;
    emit chosenMagazineIdChanged();
    // The chosen flag is stored in the rows themselves, so they are rebuilt to move the mark.
    showRows();
}

void StartInspectionController::chooseMode(const QString &mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

void StartInspectionController::startInspection()
{
    run(startForMagazine());
}

void StartInspectionController::leave()
{
    if (!isClosed())
        m_services.pages->back(std::nullopt);
}

QCoro::Task<> StartInspectionController::loadMagazines()
{
    try {
        auto read = stillOpen(m_services.data->loadMagazines());
        std::vector<QelMagazine> magazines = co_await std::move(read);
        // No suspension lies between here and the assignment of m_magazines, so nothing else on
        // this thread sees texts and magazines of different lengths. filterMagazines pairs them by
        // index.
        m_searchTexts.clear();
        m_searchTexts.reserve(qsizetype(magazines.size()));
        for (const QelMagazine &magazine : magazines)
            m_searchTexts.append(magazineSearchText(magazine));
        m_magazines = std::move(magazines);
        showRows();
    } catch (...) {
        logFailure(std::current_exception());
    }
    // Set after a failure too: it tells that the read has ended, not that there are magazines.
    m_loaded = true;
}

QCoro::Task<> StartInspectionController::startForMagazine()
{
    if (isClosed())
        co_return;
    if (!m_chosenMagazineId) {
        setProblem(chooseFirst);
        co_return;
    }
    // The flag stays up while the request is awaited, so a second tap in that time sends no second
    // request.
    if (m_starting)
        co_return;
    setStarting(true);
    // Clears what an earlier attempt left, such as the "Choose the magazine." message.
    setProblem(std::nullopt);
    try {
        const QJsonObject start { { QStringLiteral("magazine_id"), *m_chosenMagazineId }, { QStringLiteral("mode"), m_mode } };
        auto started = stillOpen(m_services.data->startInspection(start));
        const QString inspectionId = co_await std::move(started);
        // The inspection page takes this page's place: whoever waits for this page now
        // waits for that one.
        m_services.pages->replace(page_routes::inspectionOf(inspectionId));
    } catch (...) {
        setProblemFor(std::current_exception(), startingFailedText);
    }
    // Reached after success and failure alike, since the catch swallows the exception. After a
    // failure the user can try again.
    setStarting(false);
}

void StartInspectionController::setSearchText(const QString &text)
{
    bool moved = false;
    if (!m_search.setText(text, &moved))
        return;
    emit queryChanged();
    // The typed text can change without moving the query. The bindings are then told, but the rows
    // stay as they are.
    if (moved)
        showRows();
}

QVariantList StartInspectionController::modes()
{
    QVariantList out;
    for (const CountingMode &mode : countingModes) {
        const QString value = QString::fromLatin1(mode.value);
        out.append(QVariantMap { { QStringLiteral("value"), value }, { QStringLiteral("label"), QString::fromLatin1(mode.label) },
            { QStringLiteral("key"), QStringLiteral("start-mode-") + value } });
    }
    return out;
}

// The pointers lead into m_magazines and hold only until the next load replaces that vector. Use
// them at once and don't keep them across a co_await.
std::vector<const QelMagazine *> StartInspectionController::filterMagazines() const
{
    std::vector<const QelMagazine *> out;
    for (size_t i = 0; i < m_magazines.size(); ++i) {
        if (m_search.matches(m_searchTexts.at(qsizetype(i))))
            out.push_back(&m_magazines.at(i));
    }
    return out;
}

void StartInspectionController::setStarting(bool starting)
{
    if (m_starting == starting)
        return;
    m_starting = starting;
    emit startingChanged();
}

void StartInspectionController::showRows()
{
    const std::vector<const QelMagazine *> matches = filterMagazines();
    QList<QVariantMap> rows;
    for (const QelMagazine *magazine : matches) {
        // The cut comes after the filtering, so the count below still covers everything: 57
        // matches give 40 rows and a matchCount of 57.
        if (rows.size() == shownRows)
            break;
        rows.append(magazineRow(*magazine, m_chosenMagazineId).toMap());
    }
    m_matchCount = int(matches.size());
    m_rows->setRows(std::move(rows));
    emit rowsChanged();
}

} // namespace vorda
