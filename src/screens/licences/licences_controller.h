#pragma once

#include "records/section/qel_licence.h"
#include "screens/page_controller.h"
#include "screens/row_list_model.h"
#include "screens/search_query.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

namespace vorda {

class AccessSource;
class PageStack;
class SectionData;

// The controller of the licences page: the section's licences as the mirror holds them,
// those that name the user or (for who may see them all) every one, the search over them,
// and the way from a licence to the start page with its magazine chosen. It reloads when
// one of the section's views changes.
class LicencesController : public PageController
{
    Q_OBJECT
    Q_PROPERTY(QString licenceFilter READ licenceFilter WRITE setLicenceFilter NOTIFY filterChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filterChanged)
    Q_PROPERTY(QString query READ query NOTIFY filterChanged)
    Q_PROPERTY(bool maySeeAllLicences READ maySeeAllLicences NOTIFY accessChanged)
    Q_PROPERTY(bool mayInspect READ mayInspect NOTIFY accessChanged)
    // None without the permission to see every licence.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY accessChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY rowsChanged)
    // Empty when the list has rows to show.
    Q_PROPERTY(QString emptyNote READ emptyNote NOTIFY rowsChanged)
    Q_PROPERTY(vorda::RowListModel *rows READ rows CONSTANT)

public:
    struct Services {
        SectionData *data = nullptr; // required
        AccessSource *access = nullptr; // null: no access
        PageStack *pages = nullptr; // required
    };

    // Made and started: the watch and the first reload.
    static std::shared_ptr<LicencesController> create(Services services);
    ~LicencesController() override;

    // Opens the start page with the licence's magazine chosen.
    Q_INVOKABLE void inspect(const QString &licenceId);

    // A read that fails (logged) leaves the licences as they were.
    QCoro::Task<> reloadLicences();

    [[nodiscard]] const QString &licenceFilter() const
    {
        return m_licenceFilter;
    }
    void setLicenceFilter(const QString &filter);
    // The filter that applies: the user's own licences without the permission to see all.
    [[nodiscard]] QString effectiveFilter() const;
    [[nodiscard]] const QString &searchText() const
    {
        return m_search.text();
    }
    void setSearchText(const QString &text);
    [[nodiscard]] const QString &query() const
    {
        return m_search.query();
    }
    [[nodiscard]] bool maySeeAllLicences() const;
    [[nodiscard]] bool mayInspect() const;
    [[nodiscard]] QVariantList tabs() const;
    // The licences that the filter and the query let through, in the list's order.
    [[nodiscard]] std::vector<const QelLicence *> filterLicences() const;
    [[nodiscard]] bool loaded() const
    {
        return m_licences.has_value();
    }
    [[nodiscard]] QString emptyNote() const;
    [[nodiscard]] RowListModel *rows() const
    {
        return m_rows.get();
    }
    [[nodiscard]] int reloads() const
    {
        return m_reloads;
    }

signals:
    void filterChanged();
    void rowsChanged();

private:
    explicit LicencesController(Services services);
    void start() override;
    // The rows of every licence, made once per read (and again when the access moves).
    void remakeRows();
    void showRows();

    Services m_services;
    std::unique_ptr<RowListModel> m_rows;
    QString m_licenceFilter = QStringLiteral("mine");
    SearchQuery m_search;
    std::optional<std::vector<QelLicence>> m_licences;
    QStringList m_searchTexts; // one per licence
    QList<QVariantMap> m_licenceRows; // one per licence
    int m_reloads = 0;
};

} // namespace vorda
