#pragma once

#include "records/section/qel_magazine.h"
#include "screens/page_controller.h"
#include "screens/row_list_model.h"
#include "screens/search_query.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

namespace vorda {

class AccessSource;
class InspectionData;
class PageStack;

// The magazine's row on the start page.
struct MagazineRow {
    QString key;
    QString id;
    QString title;
    QString detail;
    bool chosen = false;

    [[nodiscard]] QVariantMap toMap() const;
};
[[nodiscard]] MagazineRow magazineRow(const QelMagazine &magazine, const std::optional<QString> &chosenId);
// The magazine's number, company, site and province, those present, lower-cased.
[[nodiscard]] QString magazineSearchText(const QelMagazine &magazine);

// The controller of the start page: the section's magazines as the mirror held them when
// the page opened, the search over them (the first 40 matches shown), the chosen magazine
// and counting mode, and the start, after which the new inspection's page takes this
// page's place.
class StartInspectionController : public PageController
{
    Q_OBJECT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY queryChanged)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(QString chosenMagazineId READ chosenMagazineIdText NOTIFY chosenMagazineIdChanged)
    Q_PROPERTY(QString mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QVariantList modes READ modes CONSTANT)
    Q_PROPERTY(vorda::RowListModel *rows READ rows CONSTANT)
    Q_PROPERTY(int matchCount READ matchCount NOTIFY rowsChanged)
    Q_PROPERTY(bool starting READ starting NOTIFY startingChanged)
    Q_PROPERTY(QString startText READ startText NOTIFY startingChanged)

public:
    static constexpr qsizetype shownRows = 40;
    static inline const QString chooseFirst = QStringLiteral("Choose the magazine.");

    struct Services {
        InspectionData *data = nullptr; // required
        AccessSource *access = nullptr;
        PageStack *pages = nullptr; // required
        std::optional<QString> magazineId; // the route's "magazine"; an empty one counts as none
    };

    // Made and started: the read of the magazines.
    static std::shared_ptr<StartInspectionController> create(Services services);
    ~StartInspectionController() override;

    Q_INVOKABLE void choose(const QString &magazineId);
    Q_INVOKABLE void chooseMode(const QString &mode);
    Q_INVOKABLE void startInspection();
    // Back to the page that opened this one.
    Q_INVOKABLE void leave();

    QCoro::Task<> loadMagazines();
    QCoro::Task<> startForMagazine();

    [[nodiscard]] const QString &searchText() const
    {
        return m_search.text();
    }
    void setSearchText(const QString &text);
    [[nodiscard]] const QString &query() const
    {
        return m_search.query();
    }
    [[nodiscard]] const std::optional<QString> &chosenMagazineId() const
    {
        return m_chosenMagazineId;
    }
    [[nodiscard]] const QString &mode() const
    {
        return m_mode;
    }
    [[nodiscard]] static QVariantList modes();
    // The magazines the query lets through, in the list's order.
    [[nodiscard]] std::vector<const QelMagazine *> filterMagazines() const;
    [[nodiscard]] RowListModel *rows() const
    {
        return m_rows.get();
    }
    [[nodiscard]] int matchCount() const
    {
        return m_matchCount;
    }
    [[nodiscard]] bool starting() const
    {
        return m_starting;
    }
    [[nodiscard]] QString startText() const
    {
        return m_starting ? QStringLiteral("Starting\u2026") : QStringLiteral("Start the inspection");
    }
    // Whether the read of the magazines has ended.
    [[nodiscard]] bool isLoaded() const
    {
        return m_loaded;
    }

    [[nodiscard]] QString chosenMagazineIdText() const
    {
        return m_chosenMagazineId.value_or(QString());
    }

signals:
    void queryChanged();
    void chosenMagazineIdChanged();
    void modeChanged();
    void rowsChanged();
    void startingChanged();

private:
    explicit StartInspectionController(Services services);
    void start() override;
    void setStarting(bool starting);
    void showRows();

    Services m_services;
    std::unique_ptr<RowListModel> m_rows;
    std::vector<QelMagazine> m_magazines;
    QStringList m_searchTexts; // one per magazine
    SearchQuery m_search;
    std::optional<QString> m_chosenMagazineId;
    QString m_mode = QStringLiteral("every");
    int m_matchCount = 0;
    bool m_starting = false;
    bool m_loaded = false;
};

} // namespace vorda
