#pragma once

#include "records/section/qel_invitation.h"
#include "records/section/qel_licence.h"
#include "records/section/qel_person.h"
#include "records/section/qel_role.h"
#include "records/section/qel_section.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorda {

class CounterWatch;
class Refusal;
class ServiceRegistry;

// What the section's pages read and change: the mirror's people, roles, invitations,
// settings and licences in the order the pages show them, the section's remote
// procedures, each followed by a refresh of what it touched, the watch of the section's
// views and the sentences around those actions. It keeps no state of its own; one
// instance, registered at start, serves every page.
class SectionData
{
public:
    static const QStringList roleOrder;
    static const QStringList sectionTables;

    // registry: where live sync is found, when it runs.
    explicit SectionData(ServiceRegistry &registry);

    // Reloads whenever a counter of the section's views moves; none without live sync.
    [[nodiscard]] std::unique_ptr<CounterWatch> watchSectionTables(std::function<void()> reload) const;

    // Admins first, then by name (a missing name as the empty text), code unit by code unit.
    QCoro::Task<std::vector<QelPerson>> loadPeople() const;
    // In roleOrder; an id outside it comes first.
    QCoro::Task<std::vector<QelRole>> loadRoles() const;
    // Newest first.
    QCoro::Task<std::vector<QelInvitation>> loadInvitations() const;
    QCoro::Task<std::optional<QelSection>> loadSection() const;
    // Newest issue first; a licence without a day counts as issued on 1 January 2000.
    QCoro::Task<std::vector<QelLicence>> loadLicences() const;

    // The people and then the invitations, fresh from the server.
    static QCoro::Task<> refreshPeopleModels();

    // The procedures. A refusal or a failure of the call ends them before any refresh;
    // once the server took the call, a failed refresh is logged and the change counts as
    // made (the next sync run brings the records).
    QCoro::Task<> cancelInvitation(QString invitationId) const;
    // The new token.
    QCoro::Task<QString> resendInvitation(QString invitationId) const;
    QCoro::Task<> endMember(QString memberId) const;
    QCoro::Task<> changeRole(QString memberId, QString roleId) const;
    // {"email", "given_name_one", "given_name_two", "last_name", "rank", "force_number",
    // "role_id"}; gives the token.
    QCoro::Task<QString> invite(QJsonObject invitation) const;
    // {"name", "provinces", "postal_address", "email", "phones", "stop_when_not_in_order"}.
    QCoro::Task<> saveSection(QJsonObject settings) const;

    [[nodiscard]] static QString sectionErrorText(const Refusal &refusal);
    // The site's join page with the token percent-encoded, so that no token can add a
    // parameter or cut the link short; the Env state error when no environment is selected.
    [[nodiscard]] static QString inviteLink(const QString &token);

private:
    ServiceRegistry &m_registry;
};

} // namespace vorda
