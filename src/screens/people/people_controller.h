#pragma once

#include "records/section/qel_invitation.h"
#include "records/section/qel_person.h"
#include "records/section/qel_role.h"
#include "screens/page_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <vector>

namespace vorda {

class AccessSource;
class CounterWatch;
class PageStack;
class TextClipboard;

// The controller of the people page: the section's people, the invitations waiting and
// the roles, from the mirror; the actions on them (change a role, end a membership, send
// an invitation again or withdraw it), one at a time; the invite page, awaited. Reloads
// whenever the section's views change. Rows come ready to lay out, texts and keys made.
class PeopleController : public PageController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The people route's binding makes it")
    Q_PROPERTY(QString tab READ tab NOTIFY tabChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY listsChanged)
    Q_PROPERTY(QString description READ description NOTIFY listsChanged)
    Q_PROPERTY(QVariantList roleCards READ roleCards NOTIFY listsChanged)
    // {id, key, title, detail, initials, roleChip, canChange, changeKey, changeText, open,
    //  choices: [{id, key, label, selected, enabled}], leaving, question, endKey, endYesKey, endNoKey}
    Q_PROPERTY(QVariantList personRows READ personRows NOTIFY rowsChanged)
    // {id, key, title, detail, expired, canManage, againKey, cancelKey}
    Q_PROPERTY(QVariantList invitationRows READ invitationRows NOTIFY rowsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool mayManagePeople READ mayManagePeople NOTIFY accessChanged)

public:
    static inline const QString connectionSentence = QStringLiteral("This needs a connection to VORDA.");

    PeopleController(const AccessSource &access, PageStack &pages, TextClipboard &clipboard, QObject *parent = nullptr);
    ~PeopleController() override;

    // Watches the section's views and starts the first load.
    void start();
    // Ends the watch.
    void close();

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
    [[nodiscard]] QVariantList personRows() const;
    [[nodiscard]] QVariantList invitationRows() const;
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
    void rowsChanged();
    void busyChanged();
    void accessChanged();

private:
    struct PersonAction {
        enum class Kind { changeRole, endMember, sendAgain, withdraw };
        Kind kind;
        QString id;
        QString roleId;
        QString email;
    };

    QCoro::Task<> runPersonAction(QString noticeText, PersonAction action);
    // Runs the action on the server; gives the notice to show.
    QCoro::Task<QString> perform(QString noticeText, PersonAction action);
    [[nodiscard]] const QelPerson *person(const QString &id) const;
    [[nodiscard]] const QelInvitation *invitation(const QString &id) const;
    [[nodiscard]] QString roleName(const QString &roleId) const;
    void setBusy(bool busy);
    void setOpenPersonId(std::optional<QString> id);
    void setLeavingPersonId(std::optional<QString> id);

    const AccessSource &m_access;
    PageStack &m_pages;
    TextClipboard &m_clipboard;
    std::unique_ptr<CounterWatch> m_watch;

    QString m_tab = QStringLiteral("people");
    std::optional<std::vector<QelPerson>> m_people;
    std::vector<QelInvitation> m_invitations;
    std::vector<QelRole> m_roles;
    std::optional<QString> m_openPersonId;
    std::optional<QString> m_leavingPersonId;
    bool m_busy = false;
};

} // namespace vorda
