#pragma once

#include "records/section/qel_inspection.h"
#include "records/section/qel_licence.h"
#include "records/section/qel_space_check.h"
#include "screens/page_controller.h"
#include "screens/row_list_model.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

namespace vorda {

class AccessSource;
class Clock;
class InspectionData;
class PageStack;
class SectionData;

// What Today counts, from the mirror's inspections, space checks and licences.
struct TodayCounts {
    int requestCount = 0; // the open import requests (InspectionData::openRequests)
    int openCount = 0; // the user's own open inspections
    int signedThisMonth = 0; // signed in the calendar month of now, both in local time
    int licencesSignedCount = 0; // licences that name the user
    std::vector<QelInspection> signedInspections; // latest signing first
    std::vector<QelLicence> stoppedLicences; // in the order of the licences given
};
[[nodiscard]] TodayCounts countToday(
    const std::vector<QelInspection> &inspections, std::vector<QelSpaceCheck> checks, const std::vector<QelLicence> &licences, const QDateTime &now);

// The header's description for requests and open inspections together.
[[nodiscard]] QString todayDescription(int waiting);

// One row of the stopped licences: where, and what a tap opens.
struct StoppedRow {
    QString key;
    QString left;
    QString right;
    std::optional<QString> inspectionId; // the latest signed inspection of the magazine

    [[nodiscard]] QVariantMap toMap() const;
};
[[nodiscard]] StoppedRow stoppedRow(const QelLicence &licence, const std::optional<QString> &signedInspectionId);

// The controller of Today, the home page: the counts of what waits for the user, the
// tiles that lead on, and the licences whose magazine takes no new stock with the
// inspection that stopped it. It reloads when one of the section's views changes.
class TodayController : public PageController
{
    Q_OBJECT
    Q_PROPERTY(int requestCount READ requestCount NOTIFY countsChanged)
    Q_PROPERTY(int openCount READ openCount NOTIFY countsChanged)
    Q_PROPERTY(int signedThisMonth READ signedThisMonth NOTIFY countsChanged)
    Q_PROPERTY(int licencesSignedCount READ licencesSignedCount NOTIFY countsChanged)
    Q_PROPERTY(QString kicker READ kicker NOTIFY accessChanged)
    Q_PROPERTY(QString description READ description NOTIFY countsChanged)
    Q_PROPERTY(vorda::RowListModel *tileRows READ tileRows CONSTANT)
    Q_PROPERTY(vorda::RowListModel *stoppedRows READ stoppedRows CONSTANT)

public:
    struct Services {
        SectionData *section = nullptr; // required: the licences and the watch
        InspectionData *inspections = nullptr; // required: the inspections and the requests
        AccessSource *access = nullptr; // null: no access
        PageStack *pages = nullptr; // required
        Clock *clock = nullptr; // null: the system clock
    };

    // Made and started: the watch and the first reload.
    static std::shared_ptr<TodayController> create(Services services);
    ~TodayController() override;

    // A tile's route replaces the whole page stack.
    Q_INVOKABLE void openTile(const QString &name);
    // The latest signed inspection of the stopped licence's magazine; nothing without one.
    Q_INVOKABLE void openStopped(int index);

    // A read that fails (logged) ends it there: every count keeps its value.
    QCoro::Task<> reloadToday();
    QCoro::Task<> openMagazineInspection(QelLicence licence);

    [[nodiscard]] int requestCount() const
    {
        return m_counts.requestCount;
    }
    [[nodiscard]] int openCount() const
    {
        return m_counts.openCount;
    }
    [[nodiscard]] int signedThisMonth() const
    {
        return m_counts.signedThisMonth;
    }
    [[nodiscard]] int licencesSignedCount() const
    {
        return m_counts.licencesSignedCount;
    }
    [[nodiscard]] QString kicker() const;
    [[nodiscard]] QString description() const;
    // The tiles the access lets the user see, in order: {name, key, count, label, colour, route}.
    [[nodiscard]] QVariantList tiles() const;
    // Every tile, always in the same order, with its place among the shown ones (-1: not
    // shown). Counts and the access change the rows in place: a view keeps its tiles' items
    // (the access goes at a sign-out in the same step as the page's frame gives way).
    [[nodiscard]] RowListModel *tileRows() const
    {
        return m_tileRows.get();
    }
    [[nodiscard]] RowListModel *stoppedRows() const
    {
        return m_stoppedRows.get();
    }
    [[nodiscard]] int reloads() const
    {
        return m_reloads;
    }

signals:
    void countsChanged();

private:
    explicit TodayController(Services services);
    void start() override;
    void setCounts(TodayCounts counts);
    void updateTileRows();
    // The latest signed inspection of the magazine, in the counts; null without one.
    [[nodiscard]] const QelInspection *latestSignedOf(const QString &magazineId) const;

    Services m_services;
    std::unique_ptr<RowListModel> m_tileRows;
    std::unique_ptr<RowListModel> m_stoppedRows;
    TodayCounts m_counts;
    QHash<QString, qsizetype> m_latestSignedByMagazine; // index into signedInspections
    int m_reloads = 0;
};

} // namespace vorda
