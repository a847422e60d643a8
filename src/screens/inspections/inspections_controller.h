#pragma once

#include "records/section/qel_inspection.h"
#include "records/section/qel_space_check.h"
#include "screens/inspections/inspections_texts.h"
#include "screens/page_controller.h"
#include "screens/row_list_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

namespace vorda {

class AccessSource;
class InspectionData;
class PageStack;

// The controller of the inspections list: the requests before an import permit and every
// inspection of the mirror under the Waiting, Done and All tabs, the start of an
// inspection for a request, and the pages it opens (an inspection, the start page), after
// which it reads the lists again. It reloads when a watched view changes.
class InspectionsController : public PageController
{
    Q_OBJECT
    Q_PROPERTY(QString statusFilter READ statusFilter WRITE setStatusFilter NOTIFY statusFilterChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY listsChanged)
    Q_PROPERTY(int waitingCount READ waitingCountValue NOTIFY waitingCountChanged)
    Q_PROPERTY(QString description READ description NOTIFY waitingCountChanged)
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY waitingCountChanged)
    // Empty when the list has rows to show.
    Q_PROPERTY(QString emptyNote READ emptyNote NOTIFY rowsChanged)
    Q_PROPERTY(vorda::RowListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString startingRequestId READ startingRequestIdText NOTIFY startingRequestIdChanged)
    Q_PROPERTY(bool mayInspect READ mayInspect NOTIFY accessChanged)

public:
    struct Services {
        InspectionData *data = nullptr; // required
        AccessSource *access = nullptr; // null: no access
        PageStack *pages = nullptr; // required
    };

    static inline const QString &startingFailed = startingFailedText;

    // Made and started: the watch and the first reload.
    static std::shared_ptr<InspectionsController> create(Services services);
    ~InspectionsController() override;

    // The page's actions; each starts its run and returns. A row's action: a request's
    // starts its inspection, an inspection's opens it; nothing for a key not shown.
    Q_INVOKABLE void activate(const QString &rowKey);
    Q_INVOKABLE void openStart();

    // The runs themselves, for whoever needs to await them. A read that fails ends the
    // reload there (logged): a list keeps its last value.
    QCoro::Task<> reloadLists();
    QCoro::Task<> startFromRequest(QString requestId);
    QCoro::Task<> openInspection(QString inspectionId);
    QCoro::Task<> openStartPage();

    [[nodiscard]] const QString &statusFilter() const
    {
        return m_statusFilter;
    }
    void setStatusFilter(const QString &filter);
    [[nodiscard]] const std::optional<std::vector<QelInspection>> &inspections() const
    {
        return m_inspections;
    }
    [[nodiscard]] bool loaded() const
    {
        return m_inspections.has_value();
    }
    [[nodiscard]] const std::optional<QString> &startingRequestId() const
    {
        return m_startingRequestId;
    }
    [[nodiscard]] bool mayInspect() const;
    [[nodiscard]] qsizetype waitingCount() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] QVariantList tabs() const;
    [[nodiscard]] QString emptyNote() const;
    [[nodiscard]] RowListModel *rows() const
    {
        return m_rows.get();
    }
    // How many reloads have ended (tests wait on it).
    [[nodiscard]] int reloads() const
    {
        return m_reloads;
    }

    [[nodiscard]] int waitingCountValue() const
    {
        return int(waitingCount());
    }
    [[nodiscard]] QString startingRequestIdText() const
    {
        return m_startingRequestId.value_or(QString());
    }

signals:
    void statusFilterChanged();
    void listsChanged();
    // Also the description's and the tabs' change: the tabs are made again only then.
    void waitingCountChanged();
    void rowsChanged();
    void startingRequestIdChanged();

private:
    explicit InspectionsController(Services services);
    void start() override;
    // The inspections stay as they were without new ones.
    void setLists(std::vector<QelSpaceCheck> requests, std::optional<std::vector<QelInspection>> inspections);
    void setStartingRequestId(std::optional<QString> id);
    // The rows of every inspection, made once per read (and again when the access moves).
    void remakeInspectionRows();
    void showRows();

    Services m_services;
    std::unique_ptr<RowListModel> m_rows;
    QString m_statusFilter = QStringLiteral("waiting");
    std::vector<QelSpaceCheck> m_requests;
    std::optional<std::vector<QelInspection>> m_inspections;
    QList<QVariantMap> m_inspectionRows;
    std::optional<QString> m_startingRequestId;
    qsizetype m_shownWaiting = 0;
    int m_reloads = 0;
};

} // namespace vorda
