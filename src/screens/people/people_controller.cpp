#include "people_controller.h"

#include "app/access_context.h"
#include "app/access_source.h"
#include "app/session_ports.h"
#include "desktop/clipboard.h"
#include "detach.h"
#include "people_texts.h"
#include "screens/data/section_data.h"
#include "screens/page_routes.h"
#include "screens/roles/role_texts.h"
#include "store/live_sync_service.h"
#include "ui/formats.h"
#include "vorda_log.h"

namespace vorda {

namespace {

const QString kArea = QStringLiteral("people");

} // namespace

PeopleController::PeopleController(const AccessSource &access, PageStack &pages, TextClipboard &clipboard, QObject *parent)
    : PageController(parent)
    , m_access(access)
    , m_pages(pages)
    , m_clipboard(clipboard)
{
    connect(&access, &AccessSource::accessChanged, this, [this] {
        emit accessChanged();
        emit rowsChanged();
    });
}

PeopleController::~PeopleController() = default;

void PeopleController::start()
{
    m_watch = SectionData::shared().watchSectionTables([this] {
        detach(kArea, reloadPeople());
    });
    detach(kArea, reloadPeople());
}

void PeopleController::close()
{
    m_watch.reset();
}

QCoro::Task<> PeopleController::reloadPeople()
{
    QPointer<PeopleController> self(this);
    const SectionData &data = SectionData::shared();
    std::vector<QelInvitation> invitations = co_await data.loadInvitations();
    if (!self)
        co_return;
    m_invitations = std::move(invitations);
    emit listsChanged();
    emit rowsChanged();
    std::vector<QelRole> roles = co_await data.loadRoles();
    if (!self)
        co_return;
    m_roles = std::move(roles);
    emit listsChanged();
    emit rowsChanged();
    std::vector<QelPerson> people = co_await data.loadPeople();
    if (!self)
        co_return;
    m_people = std::move(people);
    emit listsChanged();
    emit rowsChanged();
}

QCoro::Task<> PeopleController::runPersonAction(QString noticeText, PersonAction action)
{
    if (m_busy)
        co_return;
    QPointer<PeopleController> self(this);
    setBusy(true);
    setProblem(std::nullopt);
    try {
        const QString said = co_await perform(noticeText, action);
        if (!self) {
            tellAfterClose(kArea, said);
            co_return;
        }
        setNotice(said);
        setOpenPersonId(std::nullopt);
        setLeavingPersonId(std::nullopt);
        // The change is made: a reload that fails now leaves the notice standing.
        try {
            co_await reloadPeople();
        } catch (...) {
            vordaLog(kArea + QStringLiteral(" refresh"), detail::describeException(std::current_exception()));
        }
    } catch (...) {
        if (self)
            setProblemFor(std::current_exception(), connectionSentence);
        else
            tellAfterClose(kArea, problemSentence(std::current_exception(), connectionSentence));
    }
    if (self)
        setBusy(false);
}

QCoro::Task<QString> PeopleController::perform(QString noticeText, PersonAction action)
{
    QPointer<PeopleController> self(this);
    const SectionData &data = SectionData::shared();
    switch (action.kind) {
    case PersonAction::Kind::changeRole:
        co_await data.changeRole(action.id, action.roleId);
        break;
    case PersonAction::Kind::endMember:
        co_await data.endMember(action.id);
        break;
    case PersonAction::Kind::withdraw:
        co_await data.cancelInvitation(action.id);
        break;
    case PersonAction::Kind::sendAgain: {
        const QString token = co_await data.resendInvitation(action.id);
        // Renewed, but this controller is gone: its clipboard is not touched.
        if (!self)
            co_return people_texts::sentAgain(action.email, false);
        // The invitation is renewed whatever the clipboard does: the notice says so.
        try {
            m_clipboard.copyText(SectionData::inviteLink(token));
        } catch (const std::exception &e) {
            vordaLog(kArea, QStringLiteral("the renewed link was not copied: ") + QString::fromUtf8(e.what()));
            co_return people_texts::sentAgain(action.email, false);
        }
        break;
    }
    }
    co_return noticeText;
}

QCoro::Task<> PeopleController::changeRole(QString personId, QString roleId)
{
    const QelPerson *who = person(personId);
    if (m_busy || !who || who->roleId == roleId)
        co_return;
    const QString notice = people_texts::roleChanged(*who, roleName(roleId));
    const PersonAction action { PersonAction::Kind::changeRole, personId, roleId, {} };
    co_await runPersonAction(notice, action);
}

QCoro::Task<> PeopleController::endMember(QString personId)
{
    const QelPerson *who = person(personId);
    if (!who)
        co_return;
    const QString notice = people_texts::leftSection(*who);
    const PersonAction action { PersonAction::Kind::endMember, personId, {}, {} };
    co_await runPersonAction(notice, action);
}

QCoro::Task<> PeopleController::sendAgain(QString invitationId)
{
    const QelInvitation *to = invitation(invitationId);
    if (!to)
        co_return;
    const QString notice = people_texts::sentAgain(to->email, true);
    const PersonAction action { PersonAction::Kind::sendAgain, invitationId, {}, to->email };
    co_await runPersonAction(notice, action);
}

QCoro::Task<> PeopleController::withdraw(QString invitationId)
{
    const QelInvitation *to = invitation(invitationId);
    if (!to)
        co_return;
    const QString notice = people_texts::withdrawn(to->email);
    const PersonAction action { PersonAction::Kind::withdraw, invitationId, {}, {} };
    co_await runPersonAction(notice, action);
}

QCoro::Task<> PeopleController::openInvitePage()
{
    QPointer<PeopleController> self(this);
    const std::optional<QVariant> result = co_await m_pages.pushForResult(page_routes::invite);
    if (!self)
        co_return;
    // A problem still shown stays, and hides the new notice until the next action.
    if (result && result->typeId() == QMetaType::QString)
        setNotice(result->toString());
    co_await reloadPeople();
}

void PeopleController::selectTab(const QString &key)
{
    if (key == m_tab)
        return;
    m_tab = key;
    emit tabChanged();
}

void PeopleController::toggleRow(const QString &personId)
{
    if (!mayManagePeople())
        return;
    setOpenPersonId(m_openPersonId == personId ? std::nullopt : std::optional(personId));
}

void PeopleController::askLeave(const QString &personId)
{
    setLeavingPersonId(personId);
}

void PeopleController::cancelLeave()
{
    setLeavingPersonId(std::nullopt);
}

void PeopleController::chooseRole(const QString &personId, const QString &roleId)
{
    detach(kArea, changeRole(personId, roleId));
}

void PeopleController::confirmLeave(const QString &personId)
{
    detach(kArea, endMember(personId));
}

void PeopleController::sendInvitationAgain(const QString &invitationId)
{
    detach(kArea, sendAgain(invitationId));
}

void PeopleController::withdrawInvitation(const QString &invitationId)
{
    detach(kArea, withdraw(invitationId));
}

void PeopleController::invite()
{
    detach(kArea, openInvitePage());
}

bool PeopleController::mayManagePeople() const
{
    return m_access.hasPermission(permission::people);
}

QString PeopleController::description() const
{
    return people_texts::description(m_people ? std::optional(qsizetype(m_people->size())) : std::nullopt, qsizetype(m_invitations.size()));
}

QVariantList PeopleController::roleCards() const
{
    return vorda::roleCards(m_roles);
}

QVariantList PeopleController::personRows() const
{
    QVariantList rows;
    if (!m_people)
        return rows;
    const bool manage = mayManagePeople();
    for (const QelPerson &p : *m_people) {
        const QString force = p.forceNumber;
        const bool canChange = manage && !p.me;
        const bool open = canChange && m_openPersonId == p.id;
        QVariantList choices;
        if (open) {
            for (const QelRole &role : m_roles) {
                const bool present = role.id == p.roleId;
                choices.append(QVariantMap { { QStringLiteral("id"), role.id }, { QStringLiteral("key"), QStringLiteral("person-role-") + role.id },
                    { QStringLiteral("label"), role.name }, { QStringLiteral("selected"), present }, { QStringLiteral("enabled"), !present && !m_busy } });
            }
        }
        rows.append(QVariantMap {
            { QStringLiteral("id"), p.id },
            { QStringLiteral("key"), QStringLiteral("person-") + force },
            { QStringLiteral("title"), people_texts::personTitle(p) },
            { QStringLiteral("detail"), people_texts::personDetail(p) },
            { QStringLiteral("initials"), rowInitials(p.name.value_or(QString())) },
            { QStringLiteral("roleChip"), people_texts::roleChip(p.roleName) },
            { QStringLiteral("canChange"), canChange },
            { QStringLiteral("changeKey"), QStringLiteral("person-change-") + force },
            { QStringLiteral("changeText"), open ? QStringLiteral("Close") : QStringLiteral("Change") },
            { QStringLiteral("open"), open },
            { QStringLiteral("choices"), choices },
            { QStringLiteral("leaving"), open && m_leavingPersonId == p.id },
            { QStringLiteral("question"), people_texts::leavingQuestion(p) },
            { QStringLiteral("endKey"), QStringLiteral("person-end-") + force },
            { QStringLiteral("endYesKey"), QStringLiteral("person-end-yes-") + force },
            { QStringLiteral("endNoKey"), QStringLiteral("person-end-no-") + force },
        });
    }
    return rows;
}

QVariantList PeopleController::invitationRows() const
{
    QVariantList rows;
    const bool manage = mayManagePeople();
    for (const QelInvitation &i : m_invitations) {
        const QString force = i.forceNumber;
        rows.append(QVariantMap {
            { QStringLiteral("id"), i.id },
            { QStringLiteral("key"), QStringLiteral("invitation-") + force },
            { QStringLiteral("title"), people_texts::invitationTitle(i) },
            { QStringLiteral("detail"), people_texts::invitationDetail(i) },
            { QStringLiteral("expired"), i.expired },
            { QStringLiteral("canManage"), manage },
            { QStringLiteral("againKey"), QStringLiteral("invitation-again-") + force },
            { QStringLiteral("cancelKey"), QStringLiteral("invitation-cancel-") + force },
        });
    }
    return rows;
}

const QelPerson *PeopleController::person(const QString &id) const
{
    if (!m_people)
        return nullptr;
    for (const QelPerson &p : *m_people) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

const QelInvitation *PeopleController::invitation(const QString &id) const
{
    for (const QelInvitation &i : m_invitations) {
        if (i.id == id)
            return &i;
    }
    return nullptr;
}

QString PeopleController::roleName(const QString &roleId) const
{
    for (const QelRole &role : m_roles) {
        if (role.id == roleId)
            return role.name;
    }
    return roleId;
}

void PeopleController::setBusy(bool busy)
{
    if (!assign(m_busy, busy))
        return;
    emit busyChanged();
    emit rowsChanged();
}

void PeopleController::setOpenPersonId(std::optional<QString> id)
{
    if (assign(m_openPersonId, std::move(id)))
        emit rowsChanged();
}

void PeopleController::setLeavingPersonId(std::optional<QString> id)
{
    if (assign(m_leavingPersonId, std::move(id)))
        emit rowsChanged();
}

} // namespace vorda
