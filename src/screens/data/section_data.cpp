/*
 * Feeds the section's pages from the local mirror and carries their changes to the server. A load
 * reads all records of one type through readAll and, where order matters, sorts them in memory. A
 * change packs its arguments into a JSON object and goes through callAndRefresh, which updates the
 * mirror afterwards, so a page sees the result by loading again. Invitation calls also take a
 * token out of the answer, which inviteLink can turn into a link. Refusals become sentences in
 * sectionErrorText, where one code also uses the refusal's details.
 */
#include "section_data.h"

#include "app/env.h"
#include "backend/backend_errors.h"
#include "record_instants.h"
#include "remote_call.h"
#include "service_registry.h"
#include "store/live_sync_service.h"
#include "store/refresh_and_reconcile.h"
#include "store/vorda_repository.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QUrl>
#include <algorithm>

namespace vorda {

// The position in this list is the sort rank loadRoles uses, so reordering it reorders the roles
// shown.
const QStringList SectionData::roleOrder { QStringLiteral("enquiries_officer"), QStringLiteral("inspector"), QStringLiteral("senior_inspector"),
    QStringLiteral("admin") };

// Wider than what the load methods here read: a change to inspections or space checks also
// triggers the reload.
const QStringList SectionData::sectionTables { QStringLiteral("qel_people"), QStringLiteral("qel_invitations_open"), QStringLiteral("qel_roles"),
    QStringLiteral("qel_my_section"), QStringLiteral("qel_licences"), QStringLiteral("qel_inspections"), QStringLiteral("qel_space_checks") };

namespace {

// As this is a coroutine, the error of a repository that is not configured reaches the caller when
// it awaits the task.
template<class R> QCoro::Task<std::vector<R>> readAll()
{
    VordaRepository &repository = VordaRepository::requireRepository();
    co_return co_await repository.readAll<R>();
}

QString tokenOf(const QJsonValue &answer, const QString &procedure)
{
    // toObject gives an empty object for any other kind of value, so this lookup is harmless
    // before the check below.
    const QJsonValue token = answer.toObject().value(QStringLiteral("token"));
    // By now the server has taken the call and the refresh has run, so this error does not mean
    // that the change was not made.
    if (!answer.isObject() || !token.isString())
        throw ProtocolError(procedure + QStringLiteral(" answered without a token"));
    return token.toString();
}

QCoro::Task<> refreshSection()
{
    co_await refreshAndReconcile<QelSection>();
}

// A people procedure: the call, then the people and the invitations afresh.
QCoro::Task<QJsonValue> callAndRefreshPeople(QString procedure, QJsonObject args)
{
    auto task = callAndRefresh(std::move(procedure), std::move(args), QStringLiteral("people"), &SectionData::refreshPeopleModels);
    co_return co_await std::move(task);
}

// Text comes back without quotes and other values as compact JSON: true is written as [true], then
// loses its last and first character to leave true.
QString detailsText(const QJsonValue &details)
{
    switch (details.type()) {
    case QJsonValue::String:
        return details.toString();
    case QJsonValue::Bool:
    case QJsonValue::Double:
    case QJsonValue::Array:
    case QJsonValue::Object: {
        // A scalar goes through an array so that it comes out in its JSON form.
        const QByteArray text = details.isArray() ? QJsonDocument(details.toArray()).toJson(QJsonDocument::Compact)
            : details.isObject()                  ? QJsonDocument(details.toObject()).toJson(QJsonDocument::Compact)
                                                  : QJsonDocument(QJsonArray { details }).toJson(QJsonDocument::Compact).chopped(1).mid(1);
        return QString::fromUtf8(text);
    }
    // Null and undefined end here; the empty text lets the caller put in its own wording.
    default:
        return {};
    }
}

// Only for "magazine_stopped".
std::optional<QString> magazineStoppedText(const QString &code, const QJsonValue &details)
{
    // No value means that the code belongs to the general table of sentences.
    if (code != QLatin1String("magazine_stopped"))
        return std::nullopt;
    QString magazine = detailsText(details);
    // Reached for null, missing or empty details. An empty object is not caught, since its text is
    // "{}".
    if (magazine.isEmpty())
        magazine = QStringLiteral("this magazine");
    return QStringLiteral("An inspector found ") + magazine
        + QStringLiteral(" not in order and stopped new stock into it, until a later inspection finds it in order. See the magazine's inspections.");
}

} // namespace

SectionData::SectionData(ServiceRegistry &registry)
    : m_registry(registry)
{
}

std::unique_ptr<CounterWatch> SectionData::watchSectionTables(std::function<void()> reload) const
{
    // Asked before find, so that a run without live sync yields a null pointer, which callers must
    // expect.
    if (!m_registry.isRegistered<LiveSyncService>())
        return nullptr;
    return watchCounters(m_registry.find<LiveSyncService>(), sectionTables, std::move(reload));
}

QCoro::Task<std::vector<QelPerson>> SectionData::loadPeople() const
{
    std::vector<QelPerson> people = co_await readAll<QelPerson>();
    const QString admin = QStringLiteral("admin");
    std::stable_sort(people.begin(), people.end(), [&admin](const QelPerson &a, const QelPerson &b) {
        const bool aAdmin = a.roleId == admin;
        const bool bAdmin = b.roleId == admin;
        // Differs only when exactly one of the two is an admin; otherwise the names decide. The
        // comparison is case-sensitive, so "Zulu" comes before "adams", and a missing name leads
        // its group.
        if (aAdmin != bAdmin)
            return aAdmin;
        return a.name.value_or(QString()).compare(b.name.value_or(QString()), Qt::CaseSensitive) < 0;
    });
    co_return people;
}

QCoro::Task<std::vector<QelRole>> SectionData::loadRoles() const
{
    std::vector<QelRole> roles = co_await readAll<QelRole>();
    std::stable_sort(roles.begin(), roles.end(), [](const QelRole &a, const QelRole &b) {
        // indexOf gives -1 for an unknown id, below the 0 of "enquiries_officer". Several unknown
        // ids keep the mirror's order, because the sort is stable.
        return roleOrder.indexOf(a.id) < roleOrder.indexOf(b.id);
    });
    co_return roles;
}

QCoro::Task<std::vector<QelInvitation>> SectionData::loadInvitations() const
{
    std::vector<QelInvitation> invitations = co_await readAll<QelInvitation>();
    std::stable_sort(invitations.begin(), invitations.end(), [](const QelInvitation &a, const QelInvitation &b) {
        // Compared as instants, so times with and without a zone mix correctly; equal times keep
        // the mirror's order.
        return instantMicros(a.createdAt) > instantMicros(b.createdAt);
    });
    co_return invitations;
}

QCoro::Task<std::optional<QelSection>> SectionData::loadSection() const
{
    const std::vector<QelSection> sections = co_await readAll<QelSection>();
    // An empty mirror is a normal result, not an error; with several records the first one read is
    // used.
    if (sections.empty())
        co_return std::nullopt;
    co_return sections.front();
}

QCoro::Task<std::vector<QelLicence>> SectionData::loadLicences() const
{
    std::vector<QelLicence> licences = co_await readAll<QelLicence>();
    // Computed once for the whole sort. A licence issued in 1999 therefore sorts after the undated
    // ones, and one issued in 2001 before them.
    const qint64 undated = instantMicros(DateTime::fromFields(2000, 1, 1, 0, 0, 0, 0, false));
    const auto issued = [undated](const QelLicence &licence) {
        return licence.issuedOn ? instantMicros(*licence.issuedOn) : undated;
    };
    std::stable_sort(licences.begin(), licences.end(), [&issued](const QelLicence &a, const QelLicence &b) {
        return issued(a) > issued(b);
    });
    co_return licences;
}

QCoro::Task<> SectionData::refreshPeopleModels()
{
    // One after the other: if the people fail to refresh, the invitations are not tried. Called
    // directly, this throws; after a procedure, refreshAfterCall logs the error.
    co_await refreshAndReconcile<QelPerson>();
    co_await refreshAndReconcile<QelInvitation>();
}

QCoro::Task<> SectionData::cancelInvitation(QString invitationId) const
{
    const QString procedure = QStringLiteral("qel_cancel_invitation");
    const QJsonObject args { { QStringLiteral("p_id"), invitationId } };
    co_await callAndRefreshPeople(procedure, args);
}

QCoro::Task<QString> SectionData::resendInvitation(QString invitationId) const
{
    const QString procedure = QStringLiteral("qel_resend_invitation");
    const QJsonObject args { { QStringLiteral("p_id"), invitationId } };
    // The people and invitations are refreshed before the token is looked at, so the mirror is
    // brought up to date even if the answer holds none.
    const QJsonValue answer = co_await callAndRefreshPeople(procedure, args);
    co_return tokenOf(answer, procedure);
}

QCoro::Task<> SectionData::endMember(QString memberId) const
{
    const QString procedure = QStringLiteral("qel_end_member");
    const QJsonObject args { { QStringLiteral("p_member"), memberId } };
    co_await callAndRefreshPeople(procedure, args);
}

QCoro::Task<> SectionData::changeRole(QString memberId, QString roleId) const
{
    const QString procedure = QStringLiteral("qel_change_role");
    const QJsonObject args { { QStringLiteral("p_member"), memberId }, { QStringLiteral("p_role"), roleId } };
    co_await callAndRefreshPeople(procedure, args);
}

QCoro::Task<QString> SectionData::invite(QJsonObject invitation) const
{
    const QString procedure = QStringLiteral("qel_invite");
    const QJsonObject args { { QStringLiteral("p"), invitation } };
    const QJsonValue answer = co_await callAndRefreshPeople(procedure, args);
    co_return tokenOf(answer, procedure);
}

QCoro::Task<> SectionData::saveSection(QJsonObject settings) const
{
    const QString procedure = QStringLiteral("qel_save_section");
    const QJsonObject args { { QStringLiteral("p"), settings } };
    // Refreshes only the section's own record, not the people or invitations, and logs a failure
    // under "section".
    auto task = callAndRefresh(procedure, args, QStringLiteral("section"), &refreshSection);
    co_await std::move(task);
}

QString SectionData::sectionErrorText(const Refusal &refusal)
{
    const QString code = refusal.message();
    // Tried before the table because this sentence names the magazine from the refusal's details,
    // which a fixed text cannot do.
    if (const std::optional<QString> stopped = magazineStoppedText(code, refusal.details()))
        return *stopped;
    static const QHash<QString, QString> sentences {
        { QStringLiteral("not_allowed"), QStringLiteral("Only the section's admin does this.") },
        { QStringLiteral("already_invited"), QStringLiteral("That email has an invitation waiting already.") },
        { QStringLiteral("force_number_taken"), QStringLiteral("Someone in a section has that force number.") },
        { QStringLiteral("role_needed"), QStringLiteral("Choose the role.") },
        { QStringLiteral("not_yourself"), QStringLiteral("Another admin changes your own role or ends it.") },
        { QStringLiteral("last_admin"), QStringLiteral("A section keeps one admin at least: make another first.") },
        { QStringLiteral("not_open"), QStringLiteral("That invitation was taken up or ended.") },
    };
    return refusalSentence(sentences, code);
}

QString SectionData::inviteLink(const QString &token)
{
    // Percent-encoding leaves plain ASCII only, so the Latin-1 conversion loses nothing: "a+b&c"
    // becomes "a%2Bb%26c".
    return Env::siteBase() + QStringLiteral("/join?t=") + QString::fromLatin1(QUrl::toPercentEncoding(token));
}

} // namespace vorda
