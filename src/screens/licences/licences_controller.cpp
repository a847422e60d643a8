/*
 * Loads the section's licences and shows those that the filter, the permissions and the search let
 * through. A reload replaces three parallel lists: the records, their search texts and their
 * ready-made row maps. Changing the filter or the query only selects again from these, without
 * another read. An access change remakes the rows first, since each carries whether the user may
 * inspect. All the paths end in showRows, which fills the model and then signals.
 */
#include "licences_controller.h"

#include "app/access_context.h"
#include "app/session_ports.h"
#include "detach.h"
#include "licence_texts.h"
#include "screens/data/section_data.h"
#include "screens/page_routes.h"
#include "screens/row_list_model.h"
#include "store/live_sync_service.h"
#include "vorda_log.h"

#include <functional>

namespace vorda {

std::shared_ptr<LicencesController> LicencesController::create(Services services)
{
    return started(new LicencesController(services));
}

// The model's keys come from an empty row's map, so a field added to toMap reaches the model
// without a second list to maintain.
LicencesController::LicencesController(Services services)
    : PageController(QStringLiteral("licences"), services.access, &SectionData::sectionErrorText)
    , m_services(services)
    , m_rows(std::make_unique<RowListModel>(LicenceRow().toMap().keys()))
{
    // Access decides both canInspect in each row and the filter that applies, so the rows are
    // remade before they are selected.
    connect(this, &PageController::accessChanged, this, [this] {
        remakeRows();
        showRows();
    });
}

LicencesController::~LicencesController() = default;

void LicencesController::start()
{
    loadAndWatch(this, &LicencesController::reloadLicences, std::bind_front(&SectionData::watchSectionTables, m_services.data));
}

void LicencesController::inspect(const QString &licenceId)
{
    if (!m_licences || isClosed())
        return;
    // The search covers every loaded licence, not just those on show; an id that a reload has
    // removed does nothing.
    for (const QelLicence &licence : *m_licences) {
        if (licence.id == licenceId) {
            // The watch brings whatever the start changes: nothing waits for that page.
            m_services.pages->push(page_routes::startFor(licence.magazineId));
            return;
        }
    }
}

QCoro::Task<> LicencesController::reloadLicences()
{
    try {
        auto read = stillOpen(m_services.data->loadLicences());
        std::vector<QelLicence> licences = co_await std::move(read);
        // Nothing suspends from here to showRows, so no other call sees lists of different
        // lengths. The search texts must be made before the move empties the local vector.
        m_searchTexts.clear();
        m_searchTexts.reserve(qsizetype(licences.size()));
        for (const QelLicence &licence : licences)
            m_searchTexts.append(licenceSearchText(licence));
        m_licences = std::move(licences);
        remakeRows();
        showRows();
    } catch (...) {
        logFailure(std::current_exception());
    }
    // Failed reads count too.
    ++m_reloads;
}

void LicencesController::setLicenceFilter(const QString &filter)
{
    if (m_licenceFilter == filter)
        return;
    // The choice is stored even without the permission to see all; effectiveFilter holds it back
    // until the permission is there.
    m_licenceFilter = filter;
    emit filterChanged();
    showRows();
}

QString LicencesController::effectiveFilter() const
{
    return maySeeAllLicences() ? m_licenceFilter : QStringLiteral("mine");
}

void LicencesController::setSearchText(const QString &text)
{
    // Typing a blank after "north" changes the text but not the query: the signal goes out, yet
    // the list is left alone.
    bool moved = false;
    if (!m_search.setText(text, &moved))
        return;
    emit filterChanged();
    if (moved)
        showRows();
}

bool LicencesController::maySeeAllLicences() const
{
    return hasPermission(permission::licencesAll);
}

bool LicencesController::mayInspect() const
{
    return hasPermission(permission::inspect);
}

QVariantList LicencesController::tabs() const
{
    if (!maySeeAllLicences())
        return {};
    return {
        QVariantMap { { QStringLiteral("key"), QStringLiteral("mine") }, { QStringLiteral("label"), QStringLiteral("Signed by me") } },
        QVariantMap { { QStringLiteral("key"), QStringLiteral("section") }, { QStringLiteral("label"), QStringLiteral("The section's") } },
    };
}

std::vector<const QelLicence *> LicencesController::filterLicences() const
{
    // The pointers lead into m_licences and hold only until the next reload replaces it.
    std::vector<const QelLicence *> out;
    if (!m_licences)
        return out;
    const QString filter = effectiveFilter();
    for (size_t i = 0; i < m_licences->size(); ++i) {
        const QelLicence &licence = m_licences->at(i);
        if (licenceFilterKeeps(filter, licence) && m_search.matches(m_searchTexts.at(qsizetype(i))))
            out.push_back(&licence);
    }
    return out;
}

QString LicencesController::emptyNote() const
{
    if (!loaded())
        return lookingText;
    // This reads the model, not the filter, so it is right only once showRows has set the rows;
    // rowsChanged follows that.
    if (m_rows->count() > 0)
        return {};
    return effectiveFilter() == QLatin1String("mine") ? QStringLiteral("No licence on VORDA names you as the inspector who signed it.")
                                                      : QStringLiteral("No licence matches.");
}

void LicencesController::remakeRows()
{
    m_licenceRows.clear();
    if (!m_licences)
        return;
    const bool inspect = mayInspect();
    m_licenceRows.reserve(qsizetype(m_licences->size()));
    for (const QelLicence &licence : *m_licences)
        m_licenceRows.append(licenceRow(licence, inspect).toMap());
}

void LicencesController::showRows()
{
    QList<QVariantMap> rows;
    if (m_licences) {
        // The distance from the first record is the licence's index, which finds its row map. If
        // records 0 and 2 pass, rows 0 and 2 are shown.
        const QelLicence *first = m_licences->data();
        for (const QelLicence *licence : filterLicences())
            rows.append(m_licenceRows.at(licence - first));
    }
    m_rows->setRows(std::move(rows));
    emit rowsChanged();
}

} // namespace vorda
