#pragma once

#include "records/section/qel_invitation.h"
#include "records/section/qel_person.h"
#include "records/section/qel_role.h"
#include "screens/page_controller.h"
#include "screens/row_list_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

namespace vorda {

class AccessSource;
class PageStack;
class SectionData;
class TextClipboard;

// The controller of the people page: the section's people, the invitations waiting and
// the roles, from the mirror; the actions on them (change a role, end a membership, send
// an invitation again or withdraw it), one at a time; the invite page, awaited. Reloads
// whenever the section's views change. Rows come ready to lay out, texts and keys made,
// and change in place: a tap changes only the rows it touches.
class PeopleController : public PageController
{
    Q_OBJECT
    Q_PROPERTY(QString tab READ tab NOTIFY tabChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY listsChanged)
    Q_PROPERTY(QString description READ description NOTIFY listsChanged)
    Q_PROPERTY(QVariantList roleCards READ roleCards NOTIFY listsChanged)
    // The rows of PersonRow and InvitationRow (people_texts.h).
    Q_PROPERTY(vorda::RowListModel *personRows READ personRows CONSTANT)
    Q_PROPERTY(vorda::RowListModel *invitationRows READ invitationRows CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool mayManagePeople READ mayManagePeople NOTIFY accessChanged)

public:
    static inline const QString connectionSentence = QStringLiteral("This needs a connection to VORDA.");

    struct Services {
        SectionData *data = nullptr; // required
        AccessSource *access = nullptr; // null: no access
        PageStack *pages = nullptr; // required
        TextClipboard *clipboard = nullptr; // required
    };

    // Made and started: the watch of the section's views and the first load.
    static std::shared_ptr<PeopleController> create(Services services);
    ~PeopleController() override;

    QCoro::Task<> reloadPeople();
    QCoro::Task<> changeRole(QString personId, QString roleId);
    QCoro::Task<> endMember(QString personId);
    QCoro::Task<> sendAgain(QString invitationId);
    QCoro::Task<> withdraw(QString invitationId);
    // Opens the invite page and takes the sentence it comes back with.
    QCoro::Task<> openInvitePage();

    Q_INVOKABLE void selectTab(const QString &key);
    // "Change" / "Close" of a person's row: at most one row is open.
    Q_INVOKABLE void toggleRow(const QString &personId);
    Q_INVOKABLE void askLeave(const QString &personId);
    Q_INVOKABLE void cancelLeave();
    Q_INVOKABLE void chooseRole(const QString &personId, const QString &roleId);
    Q_INVOKABLE void confirmLeave(const QString &personId);
    Q_INVOKABLE void sendInvitationAgain(const QString &invitationId);
    Q_INVOKABLE void withdrawInvitation(const QString &invitationId);
    Q_INVOKABLE void invite();

    [[nodiscard]] const QString &tab() const
    {
        return m_tab;
    }
    [[nodiscard]] bool loaded() const
    {
        return m_people.has_value();
    }
    [[nodiscard]] QString description() const;
    [[nodiscard]] QVariantList roleCards() const;
    [[nodiscard]] RowListModel *personRows() const
    {
        return m_personRows.get();
    }
    [[nodiscard]] RowListModel *invitationRows() const
    {
        return m_invitationRows.get();
    }
    [[nodiscard]] bool busy() const
    {
        return m_busy;
    }
    [[nodiscard]] bool mayManagePeople() const;
    [[nodiscard]] const std::optional<QString> &openPersonId() const
    {
        return m_openPersonId;
    }
    [[nodiscard]] const std::optional<QString> &leavingPersonId() const
    {
        return m_leavingPersonId;
    }

Q_SIGNALS:
    void tabChanged();
    void listsChanged();
    void busyChanged();

private:
    struct PersonAction {
        enum class Kind { changeRole, endMember, sendAgain, withdraw };
        Kind kind;
        QString id;
        QString roleId;
        QString email;
    };

    explicit PeopleController(Services services);
    void start() override;
    QCoro::Task<> runPersonAction(QString noticeText, PersonAction action);
    // Runs the action on the server; gives the notice to show.
    QCoro::Task<QString> perform(QString noticeText, PersonAction action);
    [[nodiscard]] const QelPerson *person(const QString &id) const;
    [[nodiscard]] const QelInvitation *invitation(const QString &id) const;
    [[nodiscard]] QString roleName(const QString &roleId) const;
    void setBusy(bool busy);
    void setOpenPersonId(std::optional<QString> id);
    void setLeavingPersonId(std::optional<QString> id);
    void showPersonRows();
    void showInvitationRows();

    Services m_services;
    std::unique_ptr<RowListModel> m_personRows;
    std::unique_ptr<RowListModel> m_invitationRows;

    QString m_tab = QStringLiteral("people");
    std::optional<std::vector<QelPerson>> m_people;
    std::vector<QelInvitation> m_invitations;
    std::vector<QelRole> m_roles;
    std::optional<QString> m_openPersonId;
    std::optional<QString> m_leavingPersonId;
    bool m_busy = false;
};

} // namespace vorda
