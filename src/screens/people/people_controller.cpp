/*
 * Loads invitations, roles and people in turn into member lists and builds the rows of two list
 * models from them. The coroutines for changing a role, ending a membership, resending and
 * withdrawing look up their target, word the notice and hand a PersonAction to runPersonAction,
 * which calls the server through perform, shows the outcome and reloads. m_busy lets one such
 * action through at a time. A change of the open row, the leave question or the busy flag rebuilds
 * the person rows from the lists.
 */
#include "people_controller.h"

#include "app/access_context.h"
#include "app/session_ports.h"
#include "desktop/clipboard.h"
#include "people_texts.h"
#include "screens/data/remote_call.h"
#include "screens/data/section_data.h"
#include "screens/page_routes.h"
#include "screens/roles/role_texts.h"
#include "store/live_sync_service.h"
#include "vorda_log.h"

#include <functional>

namespace vorda {

std::shared_ptr<PeopleController> PeopleController::create(Services services)
{
    return started(new PeopleController(services));
}

PeopleController::PeopleController(Services services)
    : PageController(QStringLiteral("people"), services.access, &SectionData::sectionErrorText)
    , m_services(services)
    , m_personRows(std::make_unique<RowListModel>(PersonRow().toMap().keys()))
    , m_invitationRows(std::make_unique<RowListModel>(InvitationRow().toMap().keys()))
{
    // The manage flag is baked into both kinds of row, so a permission change has to rebuild them;
    // the loaded lists stay as they are.
    connect(this, &PageController::accessChanged, this, [this] {
        showPersonRows();
        showInvitationRows();
    });
}

PeopleController::~PeopleController() = default;

void PeopleController::start()
{
    // Cannot move into the constructor: the reload callback takes a weak handle through
    // shared_from_this, which needs the shared pointer that started makes first.
    loadAndWatch(this, &PeopleController::reloadPeople, std::bind_front(&SectionData::watchSectionTables, m_services.data));
}

QCoro::Task<> PeopleController::reloadPeople()
{
    const SectionData &data = *m_services.data;
    auto readInvitations = stillOpen(data.loadInvitations());
    m_invitations = co_await std::move(readInvitations);
    // Published after each read, so the invitations appear before roles and people arrive. If a
    // later read throws, the lists already assigned keep their new content.
    emit listsChanged();
    showInvitationRows();
    auto readRoles = stillOpen(data.loadRoles());
    m_roles = co_await std::move(readRoles);
    emit listsChanged();
    // On the first load m_people is still empty and this gives no rows; on a reload it redraws the
    // previous people with the new roles.
    showPersonRows();
    auto readPeople = stillOpen(data.loadPeople());
    m_people = co_await std::move(readPeople);
    emit listsChanged();
    showPersonRows();
}

QCoro::Task<> PeopleController::runPersonAction(QString noticeText, PersonAction action)
{
    // No wait lies between this test and setBusy, so a second tap finds the flag set and ends
    // without a call or message.
    if (m_busy || isClosed())
        co_return;
    setBusy(true);
    setProblem(std::nullopt);
    try {
        auto performed = stillOpen(perform(noticeText, action));
        setNotice(co_await std::move(performed));
        // Reached on success alone: after a failed call the open row and the leave question stay
        // for another try.
        setOpenPersonId(std::nullopt);
        setLeavingPersonId(std::nullopt);
        // The change is made: a reload that fails now leaves the notice standing.
        auto reload = stillOpen(refreshAfterCall(area(), [this] {
            return reloadPeople();
        }));
        co_await std::move(reload);
    } catch (...) {
        setProblemFor(std::current_exception(), connectionSentence);
    }
    // Runs after a success and after a reported failure. When the page has closed, setProblemFor
    // rethrows PageClosed and this is skipped, leaving the flag set on a closed controller.
    setBusy(false);
}

QCoro::Task<QString> PeopleController::perform(QString noticeText, PersonAction action)
{
    const SectionData &data = *m_services.data;
    // Once the page has closed, the log tells what was done.
    switch (action.kind) {
    case PersonAction::Kind::changeRole: {
        auto changed = stillOpen(data.changeRole(action.id, action.roleId), noticeText);
        co_await std::move(changed);
        break;
    }
    case PersonAction::Kind::endMember: {
        auto ended = stillOpen(data.endMember(action.id), noticeText);
        co_await std::move(ended);
        break;
    }
    case PersonAction::Kind::withdraw: {
        auto withdrawn = stillOpen(data.cancelInvitation(action.id), noticeText);
        co_await std::move(withdrawn);
        break;
    }
    case PersonAction::Kind::sendAgain: {
        // Renewed, but the page closed meanwhile: the clipboard is not touched.
        auto renewed = stillOpen(data.resendInvitation(action.id), people_texts::sentAgain(action.email, false));
        const QString token = co_await std::move(renewed);
        // The invitation is renewed whatever the clipboard does: the notice says so.
        try {
            m_services.clipboard->copyText(SectionData::inviteLink(token));
        } catch (const std::exception &e) {
            vordaLog(area(), QStringLiteral("the renewed link was not copied: ") + QString::fromUtf8(e.what()));
            co_return people_texts::sentAgain(action.email, false);
        }
        break;
    }
    }
    // For sendAgain this is the wording built with true; a failed copy has already returned the
    // one built with false.
    co_return noticeText;
}

QCoro::Task<> PeopleController::changeRole(QString personId, QString roleId)
{
    // who points into m_people, which a reload during the wait can replace, so what is needed from
    // it goes into notice and action before the first co_await.
    const QelPerson *who = person(personId);
    if (m_busy || !who || who->roleId == roleId)
        co_return;
    const QString notice = people_texts::roleChanged(*who, roleName(roleId));
    const PersonAction action { PersonAction::Kind::changeRole, personId, roleId, {} };
    auto acted = stillOpen(runPersonAction(notice, action));
    co_await std::move(acted);
}

QCoro::Task<> PeopleController::endMember(QString personId)
{
    const QelPerson *who = person(personId);
    if (!who)
        co_return;
    const QString notice = people_texts::leftSection(*who);
    const PersonAction action { PersonAction::Kind::endMember, personId, {}, {} };
    auto acted = stillOpen(runPersonAction(notice, action));
    co_await std::move(acted);
}

QCoro::Task<> PeopleController::sendAgain(QString invitationId)
{
    const QelInvitation *to = invitation(invitationId);
    if (!to)
        co_return;
    const QString notice = people_texts::sentAgain(to->email, true);
    const PersonAction action { PersonAction::Kind::sendAgain, invitationId, {}, to->email };
    auto acted = stillOpen(runPersonAction(notice, action));
    co_await std::move(acted);
}

QCoro::Task<> PeopleController::withdraw(QString invitationId)
{
    const QelInvitation *to = invitation(invitationId);
    if (!to)
        co_return;
    const QString notice = people_texts::withdrawn(to->email);
    const PersonAction action { PersonAction::Kind::withdraw, invitationId, {}, {} };
    auto acted = stillOpen(runPersonAction(notice, action));
    co_await std::move(acted);
}

QCoro::Task<> PeopleController::openInvitePage()
{
    if (isClosed())
        co_return;
    auto shown = stillOpen(m_services.pages->pushForResult(page_routes::invite));
    const std::optional<QVariant> result = co_await std::move(shown);
    // A problem still shown stays, and hides the new notice until the next action.
    if (result && result->typeId() == QMetaType::QString)
        setNotice(result->toString());
    // Runs whatever the invite page gave back, even nothing. There is no catch here, so a failed
    // reload started by invite() ends in the log through run and sets no problem.
    auto reload = stillOpen(reloadPeople());
    co_await std::move(reload);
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
    // With a open, a tap on b gives b, and a second tap on b gives nullopt.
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
    // changeRole takes its ids by value, so the coroutine has its own copies once these references
    // are gone.
    run(changeRole(personId, roleId));
}

void PeopleController::confirmLeave(const QString &personId)
{
    run(endMember(personId));
}

void PeopleController::sendInvitationAgain(const QString &invitationId)
{
    run(sendAgain(invitationId));
}

void PeopleController::withdrawInvitation(const QString &invitationId)
{
    run(withdraw(invitationId));
}

void PeopleController::invite()
{
    run(openInvitePage());
}

bool PeopleController::mayManagePeople() const
{
    return hasPermission(permission::people);
}

QString PeopleController::description() const
{
    // Before the first load the count is passed as none rather than 0, which keeps "not loaded"
    // apart from an empty section.
    return people_texts::description(m_people ? std::optional(qsizetype(m_people->size())) : std::nullopt, qsizetype(m_invitations.size()));
}

QVariantList PeopleController::roleCards() const
{
    // The vorda:: is needed: without it the name finds this member, which takes no argument.
    return vorda::roleCards(m_roles);
}

// The pointer is good until m_people is next assigned; don't hold it across a co_await.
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
    // An id missing from m_roles, as before the roles have loaded, stands in for the name.
    return roleId;
}

void PeopleController::setBusy(bool busy)
{
    if (!assign(m_busy, busy))
        return;
    emit busyChanged();
    // Person rows carry the busy flag and invitation rows don't, so one list is rebuilt.
    showPersonRows();
}

void PeopleController::setOpenPersonId(std::optional<QString> id)
{
    if (assign(m_openPersonId, std::move(id)))
        showPersonRows();
}

void PeopleController::setLeavingPersonId(std::optional<QString> id)
{
    if (assign(m_leavingPersonId, std::move(id)))
        showPersonRows();
}

void PeopleController::showPersonRows()
{
    QList<QVariantMap> rows;
    if (m_people) {
        const bool manage = mayManagePeople();
        rows.reserve(qsizetype(m_people->size()));
        for (const QelPerson &p : *m_people)
            rows.append(personRow(p, m_roles, manage, m_openPersonId, m_leavingPersonId, m_busy).toMap());
    }
    m_personRows->setRows(std::move(rows));
}

void PeopleController::showInvitationRows()
{
    // Needs no check for a first load, unlike the people: m_invitations starts as an empty vector.
    QList<QVariantMap> rows;
    const bool manage = mayManagePeople();
    rows.reserve(qsizetype(m_invitations.size()));
    for (const QelInvitation &i : m_invitations)
        rows.append(invitationRow(i, manage).toMap());
    m_invitationRows->setRows(std::move(rows));
}

} // namespace vorda
