/*
 * Reads inspections and what belongs to them from the local repository, sorts them for display,
 * and sends the inspector's actions to the backend as procedure calls. Starting, answering and
 * signing go through callAndRefresh() with a refresh of the models they affect, while a scan goes
 * out alone and hands its answer to the caller. The load functions do not refresh anything
 * themselves; a caller learns of changed tables through watchInspectionTables(). Answers of an
 * unexpected shape become a ProtocolError, and refusal codes are turned into sentences for the
 * user.
 */
#include "inspection_data.h"

#include "backend/backend_errors.h"
#include "record_instants.h"
#include "remote_call.h"
#include "service_registry.h"
#include "store/live_sync_service.h"
#include "store/refresh_and_reconcile.h"
#include "waiting_scan_store.h"

#include <algorithm>

namespace vorda {

namespace {

const QString refreshArea = QStringLiteral("inspection");

// The narrow refresh, used after a site answer; refreshInspectionModels() also renews lots and
// scans.
QCoro::Task<> refreshInspectionOnly()
{
    auto refresh = refreshAndReconcile<QelInspection>();
    co_await std::move(refresh);
}

} // namespace

// The tables whose changes trigger a reload; a change in a table not named here does not call the
// reload function.
const QStringList InspectionData::inspectionTables { QStringLiteral("qel_inspections"), QStringLiteral("qel_inspection_lots"),
    QStringLiteral("qel_inspection_scans"), QStringLiteral("qel_space_checks"), QStringLiteral("qel_magazines") };

// Both are kept by reference and must outlive this object.
InspectionData::InspectionData(WaitingScanStore &waiting, ServiceRegistry &registry)
    : m_waiting(waiting)
    , m_registry(registry)
{
}

std::unique_ptr<CounterWatch> InspectionData::watchInspectionTables(std::function<void()> reload) const
{
    // Without live sync there is nothing to watch, and the caller gets a null pointer that it must
    // allow for.
    if (!m_registry.isRegistered<LiveSyncService>())
        return nullptr;
    return watchCounters(m_registry.find<LiveSyncService>(), inspectionTables, std::move(reload));
}

QCoro::Task<std::vector<QelInspection>> InspectionData::loadInspections() const
{
    auto read = VordaRepository::requireRepository().readAll<QelInspection>();
    std::vector<QelInspection> inspections = co_await std::move(read);
    std::sort(inspections.begin(), inspections.end(), [](const QelInspection &a, const QelInspection &b) {
        // Highest number first.
        return a.no > b.no;
    });
    co_return inspections;
}

QCoro::Task<std::vector<QelSpaceCheck>> InspectionData::loadRequests() const
{
    auto readInspections = VordaRepository::requireRepository().readAll<QelInspection>();
    const std::vector<QelInspection> inspections = co_await std::move(readInspections);
    auto readChecks = loadSpaceChecks();
    std::vector<QelSpaceCheck> checks = co_await std::move(readChecks);
    co_return openRequests(std::move(checks), inspections);
}

QCoro::Task<std::vector<QelSpaceCheck>> InspectionData::loadSpaceChecks() const
{
    auto read = VordaRepository::requireRepository().readAll<QelSpaceCheck>();
    co_return co_await std::move(read);
}

std::vector<QelSpaceCheck> InspectionData::openRequests(std::vector<QelSpaceCheck> checks, const std::vector<QelInspection> &inspections)
{
    // The applications that already led to an inspection. An inspection without an application id
    // adds nothing, so it closes no request.
    QSet<QString> startedFrom;
    for (const QelInspection &inspection : inspections) {
        if (inspection.applicationId)
            startedFrom.insert(*inspection.applicationId);
    }
    // A check stays only if it is a draft, has no answer about space yet and no inspection was
    // started from it. An answer of "no space" removes it as well, because has_value() asks
    // whether there is an answer, not which one.
    std::erase_if(checks, [&startedFrom](const QelSpaceCheck &check) {
        return check.state != QLatin1String("draft") || check.spaceOk.has_value() || startedFrom.contains(check.id);
    });
    std::sort(checks.begin(), checks.end(), [](const QelSpaceCheck &a, const QelSpaceCheck &b) {
        // Newest first, compared as instants.
        return instantMicros(a.createdAt) > instantMicros(b.createdAt);
    });
    return checks;
}

QCoro::Task<std::vector<QelMagazine>> InspectionData::loadMagazines() const
{
    auto read = VordaRepository::requireRepository().readAll<QelMagazine>();
    std::vector<QelMagazine> magazines = co_await std::move(read);
    const auto sortText = [](const QelMagazine &m) {
        // Sorts by company, then number, as one text: number "10" comes before "9". A magazine
        // without a company starts with the space and so comes before names that start with a
        // letter.
        return m.company.value_or(QString()) + QLatin1Char(' ') + m.number;
    };
    std::sort(magazines.begin(), magazines.end(), [&sortText](const QelMagazine &a, const QelMagazine &b) {
        return sortText(a) < sortText(b);
    });
    co_return magazines;
}

// The id is taken by value here and in the other coroutines, so it lives in the coroutine's frame;
// a reference could dangle once the caller has gone on during the wait.
QCoro::Task<std::optional<QelInspection>> InspectionData::loadInspection(QString inspectionId) const
{
    auto read = getWhereEquals<QelInspection>(QStringLiteral("id"), SqlValue::text(inspectionId));
    const std::vector<QelInspection> found = co_await std::move(read);
    // An unknown id is not an error: the caller gets no value.
    if (found.empty())
        co_return std::nullopt;
    co_return found.front();
}

QCoro::Task<std::vector<QelInspectionLot>> InspectionData::loadLots(QString inspectionId) const
{
    auto read = getWhereEquals<QelInspectionLot>(QStringLiteral("inspectionId"), SqlValue::text(inspectionId));
    std::vector<QelInspectionLot> lots = co_await std::move(read);
    std::sort(lots.begin(), lots.end(), [](const QelInspectionLot &a, const QelInspectionLot &b) {
        // A lot without a product name counts as having an empty one and comes first; lots with
        // the same name are ordered by batch.
        const QString nameA = a.productName.value_or(QString());
        const QString nameB = b.productName.value_or(QString());
        return nameA != nameB ? nameA < nameB : a.batch < b.batch;
    });
    co_return lots;
}

QCoro::Task<std::vector<QelInspectionScan>> InspectionData::loadScans(QString inspectionId) const
{
    auto read = getWhereEquals<QelInspectionScan>(QStringLiteral("inspectionId"), SqlValue::text(inspectionId));
    std::vector<QelInspectionScan> scans = co_await std::move(read);
    std::sort(scans.begin(), scans.end(), [](const QelInspectionScan &a, const QelInspectionScan &b) {
        // The latest scan comes first.
        return instantMicros(a.scannedAt) > instantMicros(b.scannedAt);
    });
    co_return scans;
}

QCoro::Task<std::vector<QelSpaceLine>> InspectionData::loadSpaceLines(QString applicationId) const
{
    auto read = getWhereEquals<QelSpaceLine>(QStringLiteral("applicationId"), SqlValue::text(applicationId));
    std::vector<QelSpaceLine> lines = co_await std::move(read);
    std::sort(lines.begin(), lines.end(), [](const QelSpaceLine &a, const QelSpaceLine &b) {
        return a.position < b.position;
    });
    co_return lines;
}

QString InspectionData::waitingScansKey(const QString &inspectionId)
{
    // The key comes from the store itself, so whoever uses it agrees with the store on its form.
    return WaitingScanStore::key(inspectionId);
}

QStringList InspectionData::loadWaitingScans(const QString &inspectionId) const
{
    return m_waiting.codes(inspectionId);
}

QCoro::Task<> InspectionData::refreshInspectionModels() const
{
    // Each refresh is awaited before the next begins. If one throws, the later ones do not run,
    // and the exception reaches whoever awaits this task.
    auto inspections = refreshAndReconcile<QelInspection>();
    co_await std::move(inspections);
    auto lots = refreshAndReconcile<QelInspectionLot>();
    co_await std::move(lots);
    auto scans = refreshAndReconcile<QelInspectionScan>();
    co_await std::move(scans);
}

QCoro::Task<QString> InspectionData::startInspection(QJsonObject start) const
{
    // The refresh function captures this object, which must therefore live until the call and its
    // refresh are done.
    auto sent = callAndRefresh(QStringLiteral("qel_start_inspection"), QJsonObject { { QStringLiteral("p"), start } }, refreshArea, [this] {
        return refreshInspectionModels();
    });
    const QJsonValue answer = co_await std::move(sent);
    const QJsonValue id = answer.toObject().value(QStringLiteral("inspection"));
    // toObject() gives an empty object for any other kind of value, so the lookup above cannot
    // fail; a missing id is then undefined and fails isString().
    if (!answer.isObject() || !id.isString())
        throw ProtocolError(QStringLiteral("qel_start_inspection answered no inspection id"));
    co_return id.toString();
}

QCoro::Task<QJsonObject> InspectionData::sendScan(QString inspectionId, QString code) const
{
    RpcOptions options;
    // A scan has its own time limit in place of the default one.
    options.timeoutMs = scanTimeoutMs;
    auto sent = callProcedure(
        QStringLiteral("qel_scan"), QJsonObject { { QStringLiteral("p_inspection"), inspectionId }, { QStringLiteral("p_code"), code } }, options);
    const QJsonValue answer = co_await std::move(sent);
    // Only the outer shape is checked here; the fields inside are left to the caller.
    if (!answer.isObject())
        throw ProtocolError(QStringLiteral("qel_scan answered no object"));
    co_return answer.toObject();
}

QCoro::Task<> InspectionData::sendSiteAnswer(QString inspectionId, QString key, std::optional<bool> ok) const
{
    // No value is sent as an explicit JSON null, which stays distinct from false: the key is
    // always present, with true, false or null.
    const QJsonObject answer { { QStringLiteral("key"), key }, { QStringLiteral("ok"), ok ? QJsonValue(*ok) : QJsonValue(QJsonValue::Null) } };
    auto sent = callAndRefresh(QStringLiteral("qel_answer_site"),
        QJsonObject { { QStringLiteral("p_inspection"), inspectionId }, { QStringLiteral("p"), answer } }, refreshArea, &refreshInspectionOnly);
    co_await std::move(sent);
}

QCoro::Task<> InspectionData::sendSignature(QString inspectionId, QJsonObject signature) const
{
    // Signing renews all three models, unlike a site answer, which renews the inspections only.
    auto sent = callAndRefresh(QStringLiteral("qel_sign_inspection"),
        QJsonObject { { QStringLiteral("p_inspection"), inspectionId }, { QStringLiteral("p"), signature } }, refreshArea, [this] {
            return refreshInspectionModels();
        });
    co_await std::move(sent);
}

QString InspectionData::inspectionErrorText(const Refusal &refusal)
{
    return inspectionErrorText(refusal.message());
}

QString InspectionData::inspectionErrorText(const QString &code)
{
    // Built once, at the first call, and shared by later ones. The keys must match the backend's
    // refusal codes exactly; what a code without an entry reads as is decided by
    // refusalSentence().
    static const QHash<QString, QString> sentences {
        { QStringLiteral("not_allowed"), QStringLiteral("Only an inspector does this.") },
        { QStringLiteral("not_found"), QStringLiteral("VORDA does not know that magazine or application.") },
        { QStringLiteral("not_a_draft"), QStringLiteral("The company sent its application already.") },
        { QStringLiteral("signed"), QStringLiteral("This inspection is signed: it no longer changes.") },
        { QStringLiteral("verdict_needed"), QStringLiteral("Choose your verdict.") },
        { QStringLiteral("remarks_needed"), QStringLiteral("Say what is wrong, in the remarks.") },
        { QStringLiteral("space_needed"), QStringLiteral("Say whether there is space for what comes.") },
    };
    return refusalSentence(sentences, code);
}

} // namespace vorda
