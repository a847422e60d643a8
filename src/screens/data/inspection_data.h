#pragma once

#include "records/section/qel_inspection.h"
#include "records/section/qel_inspection_lot.h"
#include "records/section/qel_inspection_scan.h"
#include "records/section/qel_magazine.h"
#include "records/section/qel_space_check.h"
#include "records/section/qel_space_line.h"
#include "records/sql_value.h"
#include "store/vorda_repository.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorda {

class CounterWatch;
class Refusal;
class ServiceRegistry;
class WaitingScanStore;

// The data access of the inspection pages (the list, the start page, the inspection and
// its camera page): reads of the local mirror in the order the pages show them, the
// inspection's remote procedures with the refreshes after them, the codes waiting on the
// device, the watch on the inspection views and the sentences of the server's refusals.
// It keeps no state of its own; one instance serves every page.
//
// Reads and refreshes throw the repository's state error while it is not configured. A
// remote procedure that the server refused ends with its Refusal, any other failure of the
// call with that failure. Once the server has taken a call, a failed refresh after it is
// only logged ("inspection refresh: <error>"): the call still counts as done, and the next
// sync run brings the records.
class InspectionData
{
public:
    // The views whose change counters the inspection pages watch, in this order.
    static const QStringList inspectionTables;
    // qel_scan answers quickly or counts as failed: a code that waits is better than a
    // scanner that hangs.
    static constexpr int scanTimeoutMs = 5000;

    InspectionData(WaitingScanStore &waiting, ServiceRegistry &registry);

    // A reload whenever one of inspectionTables' counters moves; none without live sync.
    // The caller drops it when its page closes.
    [[nodiscard]] std::unique_ptr<CounterWatch> watchInspectionTables(std::function<void()> reload) const;

    // Highest number first.
    QCoro::Task<std::vector<QelInspection>> loadInspections() const;
    // The open import requests of the mirror (see openRequests).
    QCoro::Task<std::vector<QelSpaceCheck>> loadRequests() const;
    // The open import requests among the checks: drafts without a space answer that none
    // of the inspections came from, newest first.
    [[nodiscard]] static std::vector<QelSpaceCheck> openRequests(std::vector<QelSpaceCheck> checks, const std::vector<QelInspection> &inspections);
    // Every space check, in the mirror's order.
    QCoro::Task<std::vector<QelSpaceCheck>> loadSpaceChecks() const;
    // By company (none counting as empty) and number.
    QCoro::Task<std::vector<QelMagazine>> loadMagazines() const;
    QCoro::Task<std::optional<QelInspection>> loadInspection(QString inspectionId) const;
    // By product name (none counting as empty), then batch.
    QCoro::Task<std::vector<QelInspectionLot>> loadLots(QString inspectionId) const;
    // Latest first.
    QCoro::Task<std::vector<QelInspectionScan>> loadScans(QString inspectionId) const;
    // By position.
    QCoro::Task<std::vector<QelSpaceLine>> loadSpaceLines(QString applicationId) const;

    // The records of R whose field (named as the record names it) equals value exactly.
    template<class R> QCoro::Task<std::vector<R>> getWhereEquals(QString field, SqlValue value) const
    {
        return VordaRepository::requireRepository().readWhere<R>(std::move(field), std::move(value));
    }

    // The codes waiting on the device and who scanned them.
    [[nodiscard]] WaitingScanStore &waitingScans() const
    {
        return m_waiting;
    }
    [[nodiscard]] static QString waitingScansKey(const QString &inspectionId);
    // Empty when none wait, and when the stored value could not be read (the store moves
    // it aside and tells it once).
    [[nodiscard]] QStringList loadWaitingScans(const QString &inspectionId) const;

    // QelInspection, then QelInspectionLot, then QelInspectionScan; moves no counter.
    QCoro::Task<> refreshInspectionModels() const;

    // "qel_start_inspection" with {"p": start}, then the three refreshes; the new id.
    QCoro::Task<QString> startInspection(QJsonObject start) const;
    // "qel_scan" with {"p_inspection", "p_code"}; the answer object; refreshes nothing.
    QCoro::Task<QJsonObject> sendScan(QString inspectionId, QString code) const;
    // "qel_answer_site" with {"p_inspection", "p": {"key", "ok"}} (ok null withdraws the
    // answer), then the refresh of QelInspection.
    QCoro::Task<> sendSiteAnswer(QString inspectionId, QString key, std::optional<bool> ok) const;
    // "qel_sign_inspection" with {"p_inspection", "p": signature}, then the three refreshes.
    QCoro::Task<> sendSignature(QString inspectionId, QJsonObject signature) const;

    // The sentence for a refusal's code (its message), compared exactly.
    [[nodiscard]] static QString inspectionErrorText(const Refusal &refusal);
    [[nodiscard]] static QString inspectionErrorText(const QString &code);

private:
    WaitingScanStore &m_waiting;
    ServiceRegistry &m_registry;
};

} // namespace vorda
