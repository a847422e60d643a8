/*
 * Keeps the last read requests and inspections and turns them into the rows of the chosen tab.
 * Reads end in setLists(), which stores the lists and calls showRows(); a change of tab, access or
 * running start also ends in showRows(), without a new read. Inspection rows are cached beside the
 * inspections, while request rows are built each time. The runs that open a page wait for it and
 * then read both lists again.
 */
#include "inspections_controller.h"

#include "app/access_context.h"
#include "app/session_ports.h"
#include "detach.h"
#include "inspections_texts.h"
#include "screens/data/inspection_data.h"
#include "screens/page_routes.h"
#include "screens/row_list_model.h"
#include "store/live_sync_service.h"
#include "vorda_log.h"

#include <QJsonObject>
#include <functional>

namespace vorda {

std::shared_ptr<InspectionsController> InspectionsController::create(Services services)
{
    return started(new InspectionsController(services));
}

InspectionsController::InspectionsController(Services services)
    : PageController(QStringLiteral("inspections"), services.access, &InspectionData::inspectionErrorText)
    , m_services(services)
    , m_rows(std::make_unique<RowListModel>(InspectionListRow().toMap().keys()))
{
    // Cached rows carry the button that the permission allows, so they are remade before they are
    // shown again.
    connect(this, &PageController::accessChanged, this, [this] {
        remakeInspectionRows();
        showRows();
    });
}

InspectionsController::~InspectionsController() = default;

void InspectionsController::start()
{
    loadAndWatch(this, &InspectionsController::reloadLists, std::bind_front(&InspectionData::watchInspectionTables, m_services.data));
}

void InspectionsController::activate(const QString &rowKey)
{
    for (const QVariantMap &row : m_rows->rows()) {
        if (row.value(QStringLiteral("key")).toString() != rowKey)
            continue;
        // Copied out of the row because startFromRequest() refills the model before its first
        // wait; the return below then ends the loop without another step over replaced rows.
        const QString id = row.value(QStringLiteral("recordId")).toString();
        if (row.value(QStringLiteral("request")).toBool())
            run(startFromRequest(id));
        else
            run(openInspection(id));
        return;
    }
}

void InspectionsController::openStart()
{
    run(openStartPage());
}

QCoro::Task<> InspectionsController::reloadLists()
{
    // The rows are made once, when both reads have ended; requests read before a failed
    // read of the inspections still show.
    std::optional<std::vector<QelSpaceCheck>> requests;
    try {
        auto readRequests = stillOpen(m_services.data->loadRequests());
        requests = co_await std::move(readRequests);
        auto readInspections = stillOpen(m_services.data->loadInspections());
        std::vector<QelInspection> inspections = co_await std::move(readInspections);
        setLists(std::move(*requests), std::move(inspections));
    } catch (...) {
        logFailure(std::current_exception());
        // A failed read of the requests leaves both lists alone. If only the inspections failed,
        // the new requests are shown beside the inspections of the last good read.
        if (requests)
            setLists(std::move(*requests), std::nullopt);
    }
    // Failed reloads count too, since the catch above lets no exception out. For the same reason
    // startFromRequest() goes on to open its inspection when the reload between fails.
    ++m_reloads;
}

QCoro::Task<> InspectionsController::startFromRequest(QString requestId)
{
    // One start at a time: a second call while an id is set ends here, before it can create
    // another inspection.
    if (m_startingRequestId || isClosed())
        co_return;
    // Redraws the request rows with their buttons disabled, and they stay so until the reset at
    // the end of this run.
    setStartingRequestId(requestId);
    setProblem(std::nullopt);
    try {
        auto started = stillOpen(m_services.data->startInspection(QJsonObject { { QStringLiteral("application_id"), requestId } }));
        const QString inspectionId = co_await std::move(started);
        auto reload = stillOpen(reloadLists());
        co_await std::move(reload);
        auto opened = stillOpen(openInspection(inspectionId));
        co_await std::move(opened);
    } catch (...) {
        setProblemFor(std::current_exception(), startingFailed);
    }
    // Placed after the catch so that a failed start enables the buttons again. On success it is
    // reached only when the opened inspection page has closed and openInspection() has read the
    // lists again.
    setStartingRequestId(std::nullopt);
}

QCoro::Task<> InspectionsController::openInspection(QString inspectionId)
{
    if (isClosed())
        co_return;
    auto shown = stillOpen(m_services.pages->pushForResult(page_routes::inspectionOf(inspectionId)));
    co_await std::move(shown);
    // Read only after the page has closed, so that the list shows what was done there.
    auto reload = stillOpen(reloadLists());
    co_await std::move(reload);
}

QCoro::Task<> InspectionsController::openStartPage()
{
    if (isClosed())
        co_return;
    // Lasts until the inspection page that a start puts in its place is closed too.
    auto shown = stillOpen(m_services.pages->pushForResult(page_routes::startInspection));
    co_await std::move(shown);
    auto reload = stillOpen(reloadLists());
    co_await std::move(reload);
}

void InspectionsController::setStatusFilter(const QString &filter)
{
    if (m_statusFilter == filter)
        return;
    m_statusFilter = filter;
    emit statusFilterChanged();
    showRows();
}

bool InspectionsController::mayInspect() const
{
    return hasPermission(permission::inspect);
}

qsizetype InspectionsController::waitingCount() const
{
    // The namespace is spelled out because the member of the same name hides the free function.
    return vorda::waitingCount(m_requests, m_inspections);
}

QString InspectionsController::description() const
{
    return inspectionsDescription(waitingCount());
}

QVariantList InspectionsController::tabs() const
{
    return {
        QVariantMap { { QStringLiteral("key"), QStringLiteral("waiting") }, { QStringLiteral("label"), QStringLiteral("Waiting") },
            { QStringLiteral("count"), waitingCountValue() } },
        QVariantMap { { QStringLiteral("key"), QStringLiteral("done") }, { QStringLiteral("label"), QStringLiteral("Done") } },
        QVariantMap { { QStringLiteral("key"), QStringLiteral("all") }, { QStringLiteral("label"), QStringLiteral("All") } },
    };
}

QString InspectionsController::emptyNote() const
{
    // Until the inspections have been read once this text stands, whatever rows the requests
    // already give.
    if (!loaded())
        return lookingText;
    return m_rows->count() == 0 ? inspectionsEmptyNote(m_statusFilter) : QString();
}

void InspectionsController::setLists(std::vector<QelSpaceCheck> requests, std::optional<std::vector<QelInspection>> inspections)
{
    m_requests = std::move(requests);
    // The inspections and their cached rows change together, before showRows() pairs them by
    // index.
    if (inspections) {
        m_inspections = std::move(inspections);
        remakeInspectionRows();
    }
    emit listsChanged();
    showRows();
}

void InspectionsController::setStartingRequestId(std::optional<QString> id)
{
    if (m_startingRequestId == id)
        return;
    m_startingRequestId = std::move(id);
    emit startingRequestIdChanged();
    showRows();
}

// Makes one row for each inspection, in the same order and whatever the tab, so showRows() can
// filter by index without building them again. It must run after every change to m_inspections or
// to the permission.
void InspectionsController::remakeInspectionRows()
{
    m_inspectionRows.clear();
    if (!m_inspections)
        return;
    const bool inspect = mayInspect();
    m_inspectionRows.reserve(qsizetype(m_inspections->size()));
    for (const QelInspection &inspection : *m_inspections)
        m_inspectionRows.append(inspectionRow(inspection, inspect).toMap());
}

void InspectionsController::showRows()
{
    QList<QVariantMap> rows;
    if (m_statusFilter != QLatin1String("done")) {
        const bool inspect = mayInspect();
        // Built on every call because their text and button depend on m_startingRequestId.
        for (const QelSpaceCheck &request : m_requests)
            rows.append(requestRow(request, inspect, m_startingRequestId).toMap());
    }
    if (m_inspections) {
        for (size_t i = 0; i < m_inspections->size(); ++i) {
            if (statusFilterKeeps(m_statusFilter, m_inspections->at(i)))
                rows.append(m_inspectionRows.at(qsizetype(i)));
        }
    }
    m_rows->setRows(std::move(rows));
    // Emitted after the model is filled, as emptyNote() reads the model's count.
    emit rowsChanged();
    // The count ignores the tab: 2 requests and 3 open inspections make 5 under Done as well, so
    // switching tabs emits nothing here.
    if (const qsizetype waiting = waitingCount(); waiting != m_shownWaiting) {
        m_shownWaiting = waiting;
        emit waitingCountChanged();
    }
}

} // namespace vorda
