/*
 * Checks how SectionData reads, orders and changes a section's records, running it over a test
 * backend and the mirror that the repository keeps. A typical test starts a fixture signed in as
 * an admin, puts rows on the backend or straight into the mirror, awaits a call on the shared
 * `data` object, and compares the result with the requests the backend received and the rows the
 * mirror now holds. Data-driven tests take their cases from the slot of the same name ending in
 * `_data`. The repository, the environment and the service registry are shared by the whole
 * process, so tests that take one away do so as their last step.
 */
#include "backend/backend_errors.h"
#include "records/section/qel_licence.h"
#include "records/section/qel_space_check.h"
#include "screens/data/inspection_data.h"
#include "screens/data/section_data.h"
#include "section_fixture.h"
#include "state_error.h"
#include "vorda_log.h"

#include <QJsonArray>
#include <QTest>

using namespace vorda;
using namespace vorda::testing;

namespace {

// Builds a person as the server sends it. The name is a QJsonValue, not a QString, so that a test
// can pass JSON null. `joined_at` is the same in every row and so cannot decide an order between
// them.
QJsonObject personRow(const QString &id, const QString &role, const QJsonValue &name)
{
    return { { "id", id }, { "section_id", "s" }, { "user_id", "u-" + id }, { "role_id", role }, { "role_name", role }, { "rank", "Constable" },
        { "force_number", "F" + id }, { "name", name }, { "email", QJsonValue::Null }, { "joined_at", "2024-02-01T08:00:00Z" }, { "me", false },
        { "_section", "5e000000-0000-4000-8000-000000000001" } };
}

QJsonObject roleRow(const QString &id)
{
    return { { "id", id }, { "name", id }, { "description", "d" }, { "permissions", QJsonArray {} }, { "_section", "5e000000-0000-4000-8000-000000000001" } };
}

// `createdAt` is free text and may carry any UTC offset, which lets a test mix offsets. The email
// is made from the id and so differs between rows with different ids.
QJsonObject invitationRow(const QString &id, const QString &createdAt)
{
    return { { "id", id }, { "section_id", "s" }, { "email", id + "@example.org" }, { "given_name_one", "A" }, { "given_name_two", QJsonValue::Null },
        { "last_name", "B" }, { "rank", "Constable" }, { "force_number", "9" + id }, { "role_id", "inspector" }, { "role_name", "Inspector" },
        { "created_at", createdAt }, { "expires_at", "2030-01-01T00:00:00Z" }, { "expired", false }, { "_section", "5e000000-0000-4000-8000-000000000001" } };
}

// Takes a pointer to a QString member and keeps the order of the records, so that comparing the
// list checks order, count and content at once.
template<typename R, typename Field> QStringList fieldOf(const std::vector<R> &records, Field field)
{
    QStringList out;
    for (const R &r : records)
        out.append(r.*field);
    return out;
}

// Names the SectionData call that a row of `procedures_data` makes. A new value needs its case in
// `run` as well as its row.
enum class Procedure { cancel, resend, end, change, invite, save };

} // namespace

// QTest keeps the columns of a test in QVariants, so the enum has to be a metatype. The macro
// specialises a Qt template and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Procedure)

// The section's data over the test backend and the real mirror.
class SectionDataTest : public QObject
{
    Q_OBJECT

private:
    // As the start registers it: live sync is found in the app's registry.
    const SectionData data { ServiceRegistry::app() };

    std::unique_ptr<SectionFixture> adminFixture(bool fill = true)
    {
        // A failed start gives null instead of failing the test here: QVERIFY returns without a
        // value, which a function with a result cannot do. Each caller therefore checks the
        // pointer before it goes on.
        auto f = std::make_unique<SectionFixture>();
        if (!f->startAs(demo::adminEmail, fill))
            return nullptr;
        return f;
    }

    // Runs the procedure of the row; the token when it gives one.
    QString run(Procedure procedure, const QJsonObject &argument)
    {
        // awaitTask waits for the whole task, refresh included, so callers may look at the mirror
        // as soon as this returns. A refusal or other exception goes through to the caller.
        switch (procedure) {
        case Procedure::cancel:
            awaitTask(data.cancelInvitation(argument["id"].toString()));
            return {};
        case Procedure::resend:
            return awaitTask(data.resendInvitation(argument["id"].toString()));
        case Procedure::end:
            awaitTask(data.endMember(argument["id"].toString()));
            return {};
        case Procedure::change:
            awaitTask(data.changeRole(argument["id"].toString(), argument["role"].toString()));
            return {};
        case Procedure::invite:
            return awaitTask(data.invite(argument));
        case Procedure::save:
            awaitTask(data.saveSection(argument));
            return {};
        }
        return {};
    }

private slots:
    void readsPutTheRecordsInThePagesOrder()
    {
        auto f = adminFixture();
        QVERIFY(f);
        // The rows are given out of order on purpose. The expected 3, 2, 1, 4 has the missing name
        // first, then ann, Ben, Cara; comparing the names by character code would put Ben before
        // ann.
        f->backend.setRows("qel_people",
            { personRow("1", "inspector", "Ben"), personRow("2", "admin", "ann"), personRow("3", "admin", QJsonValue::Null),
                personRow("4", "senior_inspector", "Cara") });
        // The page's order for roles is neither the order sent nor the alphabet, which would give
        // admin, enquiries_officer, inspector, observer.
        f->backend.setRows("qel_roles", { roleRow("admin"), roleRow("inspector"), roleRow("enquiries_officer"), roleRow("observer") });
        f->backend.setRows("qel_invitations_open",
            { invitationRow("old", "2026-01-01T09:00:00Z"), invitationRow("new", "2026-03-01T09:00:00+02:00"), invitationRow("mid", "2026-02-01T09:00:00Z") });
        // The loads below read the mirror, so the backend's new rows have to be brought into it
        // first.
        SectionFixture::refreshSection();

        QCOMPARE(fieldOf(awaitTask(data.loadPeople()), &QelPerson::id), (QStringList { "3", "2", "1", "4" }));
        QCOMPARE(fieldOf(awaitTask(data.loadRoles()), &QelRole::id), (QStringList { "observer", "enquiries_officer", "inspector", "admin" }));
        QCOMPARE(fieldOf(awaitTask(data.loadInvitations()), &QelInvitation::id), (QStringList { "new", "mid", "old" }));
    }

    void licencesNewestFirstAndRequestsThatWaitForAnAnswer()
    {
        auto f = adminFixture();
        QVERIFY(f);
        VordaRepository &repo = f->repository();
        // Writes records straight into the mirror, without the backend. The record type is deduced
        // from the vector and picks the adapter that turns each record into a local row.
        const auto store = [&repo](const auto &records) {
            using R = typename std::decay_t<decltype(records)>::value_type;
            const RecordAdapter &adapter = *repo.localDictionary().find<R>();
            std::vector<LocalRow> rows;
            for (const R &r : records)
                rows.push_back(repo.localDictionary().find<R>()->toLocalRow(r));
            awaitTask(repo.mirror().upsertRows(adapter, rows, repo.mirror().epoch()));
        };
        const auto licence = [](const char *id, std::optional<DateTime> issued) {
            QelLicence l;
            l.id = QString::fromLatin1(id);
            l.issuedOn = issued;
            return l;
        };
        // The licence without a date belongs neither first nor last: it is expected between the
        // end of 1999 and March 2024. A sort that puts missing dates at one end fails here.
        store(std::vector<QelLicence> { licence("1999", DateTime::fromFields(1999, 12, 31, 0, 0, 0, 0, false)), licence("undated", std::nullopt),
            licence("2024", DateTime::fromFields(2024, 3, 10, 0, 0, 0, 0, true)) });
        QCOMPARE(fieldOf(awaitTask(data.loadLicences()), &QelLicence::id), (QStringList { "2024", "undated", "1999" }));

        const auto check = [](const char *id, const char *state, std::optional<bool> spaceOk) {
            QelSpaceCheck c;
            c.id = QString::fromLatin1(id);
            c.state = QString::fromLatin1(state);
            c.spaceOk = spaceOk;
            return c;
        };
        // A request is open while it is a draft and `spaceOk` holds no value. An answer of false
        // is still an answer, so "answered" drops out; testing the value instead of its presence
        // would keep it.
        store(std::vector<QelSpaceCheck> { check("open", "draft", std::nullopt), check("answered", "draft", false), check("sent", "submitted", std::nullopt) });
        QCOMPARE(fieldOf(InspectionData::openRequests(awaitTask(repo.readAll<QelSpaceCheck>()), {}), &QelSpaceCheck::id), QStringList { "open" });
    }

    void anEmptyMirrorGivesNothingAndNoRepositoryIsAStateError()
    {
        auto f = adminFixture(false);
        QVERIFY(f);
        QCOMPARE(awaitTask(data.loadSection()), std::nullopt);
        QVERIFY(awaitTask(data.loadPeople()).empty());

        // `data` was built with the test object, before any fixture, and is used again after the
        // reset. The load must therefore look for the repository when it is called, not when
        // SectionData is built.
        VordaRepository::resetForTests();
        try {
            awaitTask(data.loadPeople());
            QFAIL("read without a repository");
        } catch (const StateError &e) {
            QCOMPARE(e.sentence(), QString::fromLatin1(VordaRepository::notConfiguredSentence));
        }
    }

    void procedures_data()
    {
        // The column names and types here must match the QFETCH lines in `procedures` exactly, as
        // QTest finds the values by name at run time.
        QTest::addColumn<Procedure>("procedure");
        QTest::addColumn<QJsonObject>("argument");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QStringList>("refreshed");

        const QString invitation = "1a000000-0000-4000-8000-000000000001";
        const QString inspector = "3e000000-0000-4000-8000-000000000001";
        // The order counts, since it is compared as a list with the views read. A changed
        // invitation or membership refreshes both views, people first.
        const QStringList people { "qel_people", "qel_invitations_open" };
        QTest::newRow("withdraw an invitation") << Procedure::cancel << QJsonObject { { "id", invitation } } << "qel_cancel_invitation"
                                                << QJsonObject { { "p_id", invitation } } << people;
        QTest::newRow("send an invitation again") << Procedure::resend << QJsonObject { { "id", invitation } } << "qel_resend_invitation"
                                                  << QJsonObject { { "p_id", invitation } } << people;
        QTest::newRow("end a membership") << Procedure::end << QJsonObject { { "id", inspector } } << "qel_end_member"
                                          << QJsonObject { { "p_member", inspector } } << people;
        // The server's names differ by procedure: the same `id` argument goes out as `p_member`
        // for a membership and as `p_id` for an invitation.
        QTest::newRow("change a role") << Procedure::change << QJsonObject { { "id", inspector }, { "role", "senior_inspector" } } << "qel_change_role"
                                       << QJsonObject { { "p_member", inspector }, { "p_role", "senior_inspector" } } << people;
        const QJsonObject person { { "email", "new.one@example.org" }, { "given_name_one", "Zanele" }, { "given_name_two", "" }, { "last_name", "Mthembu" },
            { "rank", "Sergeant" }, { "force_number", "1234567" }, { "role_id", "inspector" } };
        // Invite and save send their whole object under the single name `p`, with empty strings
        // kept as they are and not dropped or turned into null.
        QTest::newRow("invite") << Procedure::invite << person << "qel_invite" << QJsonObject { { "p", person } } << people;
        const QJsonObject settings { { "name", "Gauteng Section" }, { "provinces", QJsonArray { "gauteng", "limpopo" } }, { "postal_address", "" },
            { "email", "s@example.org" }, { "phones", "012" }, { "stop_when_not_in_order", false } };
        QTest::newRow("save the section") << Procedure::save << settings << "qel_save_section" << QJsonObject { { "p", settings } }
                                          << QStringList { "qel_my_section" };
    }

    // Each procedure sends its arguments as the server names them, then refreshes what it
    // touched, so that the mirror shows the change at once.
    void procedures()
    {
        QFETCH(Procedure, procedure);
        QFETCH(QJsonObject, argument);
        QFETCH(QString, name);
        QFETCH(QJsonObject, body);
        QFETCH(QStringList, refreshed);
        auto f = adminFixture();
        QVERIFY(f);
        // Forgets what was requested while the fixture started, so that the checks below see only
        // the requests of this one call.
        f->backend.clearReceivedRequests();

        const QString token = run(procedure, argument);

        // A list of one body also proves that the procedure was called once: a repeated call would
        // make the list longer.
        QCOMPARE(f->callsOf(name), QList<QJsonObject> { body });
        QCOMPARE(f->viewReads(), refreshed);
        if (procedure == Procedure::resend || procedure == Procedure::invite)
            QVERIFY(!token.isEmpty());
        // What the server changed is in the mirror now.
        if (procedure == Procedure::cancel)
            QCOMPARE(awaitTask(data.loadInvitations()).size(), size_t(1));
        // The id is looked for in the mirror and not on the backend, so this fails if the refresh
        // leaves the ended member's row behind.
        if (procedure == Procedure::end)
            QVERIFY(!fieldOf(awaitTask(data.loadPeople()), &QelPerson::id).contains(argument["id"].toString()));
        if (procedure == Procedure::change) {
            const std::vector<QelPerson> people = awaitTask(data.loadPeople());
            const auto changed = std::find_if(people.begin(), people.end(), [&argument](const QelPerson &p) {
                return p.id == argument["id"].toString();
            });
            // Has to come before the next line: QVERIFY leaves the test when nobody matched, and
            // the end iterator is never dereferenced.
            QVERIFY(changed != people.end());
            QCOMPARE(changed->roleId, QStringLiteral("senior_inspector"));
        }
        // Invitations load newest first, so the one just made is at the front.
        if (procedure == Procedure::invite)
            QCOMPARE(awaitTask(data.loadInvitations()).front().email, QStringLiteral("new.one@example.org"));
        if (procedure == Procedure::save)
            QCOMPARE(awaitTask(data.loadSection())->provinces, (QStringList { "gauteng", "limpopo" }));
    }

    void aRefusalEndsTheCallBeforeAnyRefresh()
    {
        auto f = adminFixture();
        QVERIFY(f);
        f->backend.clearReceivedRequests();
        try {
            // This id is the signed-in admin's own membership, which the backend refuses with
            // `not_yourself`.
            awaitTask(data.endMember(QStringLiteral("3e000000-0000-4000-8000-000000000002")));
            QFAIL("ending oneself");
        } catch (const Refusal &refusal) {
            QCOMPARE(refusal.message(), QStringLiteral("not_yourself"));
            QCOMPARE(SectionData::sectionErrorText(refusal), QStringLiteral("Another admin changes your own role or ends it."));
        }
        // The views are read only after the server has accepted the call, so a refusal leaves no
        // read behind.
        QVERIFY(f->viewReads().isEmpty());
    }

    // The server took the call: a refresh that fails after it is logged, and the change
    // counts as made.
    void aFailedRefreshAfterASuccessIsNoFailure()
    {
        auto f = adminFixture();
        QVERIFY(f);
        // Must exist before the calls whose lines it collects. It serves both halves of the test,
        // which tell their lines apart by "people refresh" and "section refresh".
        LogCapture log;
        // Only the read of the people view fails; the cancel call itself succeeds. awaitTask must
        // then return normally, as an exception here would fail the test.
        f->backend.failNext(QStringLiteral("/rest/v1/qel_people"), 503);
        awaitTask(data.cancelInvitation(QStringLiteral("1a000000-0000-4000-8000-000000000002")));
        QVERIFY(log.lines().join('\n').contains(QStringLiteral("people refresh: ")));
        // Asks the backend, not the mirror: the cancelled invitation is gone on the server even
        // though a refresh failed.
        QCOMPARE(f->backend.rows("qel_invitations_open").size(), qsizetype(1));

        f->backend.failNext(QStringLiteral("/rest/v1/qel_my_section"), 503);
        const QJsonObject settings { { "name", "Renamed" }, { "provinces", QJsonArray {} }, { "postal_address", "" }, { "email", "" }, { "phones", "" },
            { "stop_when_not_in_order", true } };
        awaitTask(data.saveSection(settings));
        QVERIFY(log.lines().join('\n').contains(QStringLiteral("section refresh: ")));
    }

    void anAnswerWithoutATokenIsAFailure()
    {
        auto f = adminFixture();
        QVERIFY(f);
        // The reply has status 200 and valid JSON but no token. Success is thus judged by the
        // content as well as the status, and the caller gets a ProtocolError instead of an empty
        // token.
        f->backend.failNext(QStringLiteral("/rest/v1/rpc/qel_resend_invitation"), 200, 1, R"({"link":"x"})");
        QVERIFY_THROWS_EXCEPTION(ProtocolError, awaitTask(data.resendInvitation(QStringLiteral("1a000000-0000-4000-8000-000000000001"))));
    }

    void theWatchReloadsOnTheSectionsViewsOnly()
    {
        auto f = adminFixture();
        QVERIFY(f);
        int reloads = 0;
        // The callback holds a reference to `reloads`, which is declared first and so outlives the
        // watch.
        auto watch = data.watchSectionTables([&reloads] {
            ++reloads;
        });
        QVERIFY(watch);
        f->live->bumpCounters({ "my_profile" });
        QCOMPARE(reloads, 0);
        // Two of the section's views change in one bump and give one reload, not two. The earlier
        // bump of `my_profile` gave none.
        f->live->bumpCounters({ "qel_roles", "qel_people" });
        QCOMPARE(reloads, 1);
        watch.reset();

        // Without live sync in the registry there is nothing to watch, and the caller gets an
        // empty handle that it has to allow for.
        ServiceRegistry::app().clearForTests();
        QVERIFY(!data.watchSectionTables([] {}));
    }

    void sectionErrorText_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QJsonValue>("details");
        QTest::addColumn<QString>("sentence");
        // Starts with a blank because the magazine's name, or "this magazine", is put directly
        // before it.
        const QString stopped = " not in order and stopped new stock into it, until a later inspection finds it in order. See the magazine's inspections.";
        QTest::newRow("not_allowed") << "not_allowed" << QJsonValue() << "Only the section's admin does this.";
        QTest::newRow("already_invited") << "already_invited" << QJsonValue() << "That email has an invitation waiting already.";
        QTest::newRow("force_number_taken") << "force_number_taken" << QJsonValue() << "Someone in a section has that force number.";
        QTest::newRow("role_needed") << "role_needed" << QJsonValue() << "Choose the role.";
        QTest::newRow("not_yourself") << "not_yourself" << QJsonValue() << "Another admin changes your own role or ends it.";
        QTest::newRow("last_admin") << "last_admin" << QJsonValue() << "A section keeps one admin at least: make another first.";
        QTest::newRow("not_open") << "not_open" << QJsonValue() << "That invitation was taken up or ended.";
        // A code without a sentence of its own is shown inside a general one, so the user still
        // has something to report. Codes match by exact case, as the next row shows.
        QTest::newRow("unknown code") << "email_needed" << QJsonValue() << "VORDA could not do it (email_needed).";
        QTest::newRow("a known code in capitals") << "ALREADY_INVITED" << QJsonValue() << "VORDA could not do it (ALREADY_INVITED).";
        QTest::newRow("stopped, named") << "magazine_stopped" << QJsonValue("MAG-101") << "An inspector found MAG-101" + stopped;
        // Null and the empty string both count as no name and give "this magazine". Other JSON
        // types are written out as text: 12 becomes "12" and an object its compact JSON.
        QTest::newRow("stopped, no details") << "magazine_stopped" << QJsonValue(QJsonValue::Null) << "An inspector found this magazine" + stopped;
        QTest::newRow("stopped, empty details") << "magazine_stopped" << QJsonValue("") << "An inspector found this magazine" + stopped;
        QTest::newRow("stopped, a number") << "magazine_stopped" << QJsonValue(12) << "An inspector found 12" + stopped;
        QTest::newRow("stopped, an object") << "magazine_stopped" << QJsonValue(QJsonObject { { "id", "m" } }) << "An inspector found {\"id\":\"m\"}" + stopped;
        // The sentence is plain text and is not escaped, so the code's angle brackets come through
        // unchanged.
        QTest::newRow("markup stays text") << "<b>x</b>" << QJsonValue() << "VORDA could not do it (<b>x</b>).";
    }

    void sectionErrorText()
    {
        QFETCH(QString, code);
        QFETCH(QJsonValue, details);
        QFETCH(QString, sentence);
        // The code travels as the refusal's message. Status and SQLSTATE are the same for every
        // row, so only the code and the details can change the sentence.
        QCOMPARE(SectionData::sectionErrorText(Refusal(400, QStringLiteral("P0001"), code, details, QJsonValue())), sentence);
    }

    void inviteLink_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("link");
        QTest::newRow("plain") << "abc-DEF_123"
                               << "https://site.vorda.test/join?t=abc-DEF_123";
        // A blank becomes %20 and not a plus sign.
        QTest::newRow("a blank") << "a b"
                                 << "https://site.vorda.test/join?t=a%20b";
        QTest::newRow("another parameter") << "x&org=evil"
                                           << "https://site.vorda.test/join?t=x%26org%3Devil";
        // A bare # would start the fragment and end the query at "a", and a bare + is read as a
        // blank by form decoding. Both are therefore encoded, as %23 and %2B.
        QTest::newRow("a fragment and a plus") << "a#b+c"
                                               << "https://site.vorda.test/join?t=a%23b%2Bc";
    }

    // Tokens are percent-encoded: no token can add a parameter or cut the link short.
    void inviteLink()
    {
        QFETCH(QString, token);
        QFETCH(QString, link);
        // The link takes its base address from the selected environment, here the fixture's site.
        Env::selectForTests(
            Env(QStringLiteral("devl"), QStringLiteral("http://127.0.0.1:1"), QStringLiteral("k"), QString::fromLatin1(SectionFixture::siteBase), QString()));
        QCOMPARE(SectionData::inviteLink(token), link);
        Env::clearForTests();
        // With no environment selected there is no base address, so the call throws instead of
        // returning a link without a host.
        QVERIFY_THROWS_EXCEPTION(StateError, SectionData::inviteLink(token));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(SectionDataTest)
#include "section_data_test.moc"
