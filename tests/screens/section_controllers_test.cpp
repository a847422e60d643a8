/*
 * Drives the section, people and invite controllers over a test backend and checks both ends: the
 * calls that reached the backend with their JSON, and the texts, rows and flags the controller
 * shows afterwards. A test starts its own SectionFixture signed in as some user, makes a
 * controller over the fixture's data and acts on it. Awaited tasks run an action to its end; the
 * plain calls return while the work still runs, which is how the tests see the busy state and
 * press twice. Refusals and failures are planted in the fixture before the action that has to meet
 * them.
 */
#include "screens/data/section_data.h"
#include "screens/invite/invite_controller.h"
#include "screens/people/people_controller.h"
#include "screens/section/section_controller.h"
#include "section_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace vorda;
using namespace vorda::testing;

namespace {

// Ids of rows the backend starts with. adminMember is the person signed in through
// demo::adminEmail, the default of fixture().
const QString adminMember = QStringLiteral("3e000000-0000-4000-8000-000000000002");
const QString inspectorMember = QStringLiteral("3e000000-0000-4000-8000-000000000001");
const QString waitingInvitation = QStringLiteral("1a000000-0000-4000-8000-000000000001");
const QString expiredInvitation = QStringLiteral("1a000000-0000-4000-8000-000000000002");

// A choice of a row or of the invite page.
QVariantMap rowWithId(const QVariantList &rows, const QString &id)
{
    for (const QVariant &row : rows) {
        if (row.toMap().value(QStringLiteral("id")).toString() == id)
            return row.toMap();
    }
    // An empty map means no such row. Its values read as false or as empty text, so a test that
    // expects a row to be gone asks isEmpty instead of reading a value.
    return {};
}

// A row of the people page.
QVariantMap rowWithId(const RowListModel *rows, const QString &id)
{
    // Rows of the model keep their id under "recordId", unlike the plain lists above, which use
    // "id".
    for (const QVariantMap &row : rows->rows()) {
        if (row.value(QStringLiteral("recordId")).toString() == id)
            return row;
    }
    return {};
}

QStringList provincesOf(const QJsonObject &call)
{
    // A missing call or key reads as an empty array, so a call that was not made shows up as a
    // failed comparison with an empty list.
    QStringList keys;
    for (const QJsonValue &v : call["p"]["provinces"].toArray())
        keys.append(v.toString());
    return keys;
}

// A person of the mirror who is not the signed-in user.
void fillForm(InviteController &c, const QString &email)
{
    // Rank, email and force number carry blanks on both sides, and the tests expect them trimmed
    // in the call: " Sergeant " is sent as "Sergeant".
    c.setRank(QStringLiteral(" Sergeant "));
    c.setGiven(QStringLiteral("Zanele"));
    c.setLast(QStringLiteral("Mthembu"));
    c.setEmail(QStringLiteral(" ") + email + QStringLiteral(" "));
    c.setForce(QStringLiteral(" 1234567 "));
}

} // namespace

// The section's controllers over the test backend: what they send, what they say.
class SectionControllersTest : public QObject
{
    Q_OBJECT

private:
    // Gives null when the start fails, because QVERIFY cannot be used in a function that returns a
    // value. Each test therefore checks the pointer before using it. With fill false the section
    // controller finds no record.
    static std::unique_ptr<SectionFixture> fixture(const char *email = demo::adminEmail, bool fill = true)
    {
        auto f = std::make_unique<SectionFixture>();
        if (!f->startAs(email, fill))
            return nullptr;
        return f;
    }
    // Each made as its route makes it; a test's own reload ends after the first one.
    static std::shared_ptr<SectionController> sectionController(SectionFixture &f)
    {
        // The controller gets pointers into the fixture. The tests declare the fixture first, so
        // their hold on the controller is released before the fixture goes.
        auto c = SectionController::create({ &f.sectionData() });
        awaitTask(c->reloadSection(true));
        return c;
    }
    static std::shared_ptr<PeopleController> peopleController(SectionFixture &f)
    {
        auto c = PeopleController::create({ &f.sectionData(), &f.session->accessLoader(), &f.pages, &f.clipboard });
        awaitTask(c->reloadPeople());
        return c;
    }
    // Once the roles to choose from are read; null when they never are.
    static std::shared_ptr<InviteController> inviteController(SectionFixture &f)
    {
        auto c = InviteController::create({ &f.sectionData(), &f.pages, &f.clipboard });
        // There is no task to await here: the controller reads the roles by itself, so the event
        // loop runs until some are there or the default wait of five seconds is over.
        const bool read = QTest::qWaitFor([&c] {
            return !c->roles().empty();
        });
        return read ? c : nullptr;
    }

private slots:
    // ---- the section's settings

    void savesTheFormAsTypedAndShowsWhatTheServerStored()
    {
        auto f = fixture();
        QVERIFY(f);
        auto c = sectionController(*f);
        QVERIFY(c->mayChange());
        QCOMPARE(c->name(), QStringLiteral("Gauteng Explosives Section"));
        QCOMPARE(c->provinces(), (QStringList { "gauteng", "north_west" }));

        // Keys kept from the record in their order, then the keys ticked in theirs.
        c->toggleProvince(QStringLiteral("gauteng"));
        // The toggle before this one left north_west alone. This one makes it north_west, limpopo,
        // and the next puts gauteng at the end, not back in its old first place.
        c->toggleProvince(QStringLiteral("limpopo"));
        c->toggleProvince(QStringLiteral("gauteng"));
        c->setName(QStringLiteral("  Gauteng Section  "));
        // A cleared field is still sent, as an empty text, so that the server can drop the old
        // address.
        c->setPostal(QString());
        c->setStopSetting(false);
        awaitTask(c->saveSectionForm());

        const QList<QJsonObject> calls = f->callsOf(QStringLiteral("qel_save_section"));
        QCOMPARE(calls.size(), 1);
        // The whole object is compared, so a field too many fails as well as one missing. Email
        // and phones were not touched and go out as the record has them.
        QCOMPARE(calls[0]["p"].toObject(),
            (QJsonObject { { "name", "Gauteng Section" }, { "provinces", QJsonArray { "north_west", "limpopo", "gauteng" } }, { "postal_address", "" },
                { "email", "section@example.org" }, { "phones", "+27 12 555 0100" }, { "stop_when_not_in_order", false } }));
        QCOMPARE(c->notice(), std::optional<QString>(QStringLiteral("Saved.")));
        QCOMPARE(c->problem(), std::nullopt);
        QVERIFY(!c->saving());
        // The form shows the record as the server stored it (the empty postal address as none).
        QCOMPARE(c->name(), QStringLiteral("Gauteng Section"));
        // What was sent as "" comes back as no address at all, which shows that the record was
        // read again after the save.
        QCOMPARE(c->section()->postalAddress, std::nullopt);
        QCOMPARE(c->postal(), QString());
    }

    void aProvinceNotOfferedStaysAndIsSentBack()
    {
        auto f = fixture();
        QVERIFY(f);
        f->backend.updateRows(QStringLiteral("qel_my_section"), QStringLiteral("5e000000-0000-4000-8000-000000000001"),
            { { "provinces", QJsonArray { "atlantis", "gauteng" } } });
        // The row was changed behind the fixture's back after its data had been filled, so it has
        // to be fetched again before the controller is made and reads it.
        SectionFixture::refreshSection();
        auto c = sectionController(*f);
        // Shown nowhere, kept all the same.
        QCOMPARE(c->provinceChips().size(), qsizetype(9));
        QCOMPARE(c->provinces(), (QStringList { "atlantis", "gauteng" }));
        c->toggleProvince(QStringLiteral("limpopo"));
        awaitTask(c->saveSectionForm());
        // Kept keys stay in the record's order, the unknown one included, and the newly ticked
        // limpopo goes to the end.
        QCOMPARE(provincesOf(f->callsOf(QStringLiteral("qel_save_section")).value(0)), (QStringList { "atlantis", "gauteng", "limpopo" }));
    }

    void shortName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        QTest::newRow("two characters") << "ab" << false;
        // The length counts after trimming: these six characters are two and are held back, while
        // the five of " abc " are three and go out.
        QTest::newRow("two characters in blanks") << "  ab  " << false;
        QTest::newRow("three characters in blanks") << " abc " << true;
    }
    void shortName()
    {
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        auto f = fixture();
        QVERIFY(f);
        auto c = sectionController(*f);
        c->setName(typed);
        awaitTask(c->saveSectionForm());
        // No call at all for a short name: the controller stops it before the server is asked.
        QCOMPARE(f->callsOf(QStringLiteral("qel_save_section")).size(), sent ? 1 : 0);
        QCOMPARE(c->problem(), sent ? std::nullopt : std::optional<QString>(QStringLiteral("The section's name.")));
    }

    void aFailedSaveSaysWhyAndKeepsTheForm_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("problem");
        // The first sentence belongs to the code not_allowed. A 503 brings no such code and is
        // told as a missing connection.
        QTest::newRow("refused") << 400 << "Only the section's admin does this.";
        QTest::newRow("server down") << 503 << "Saving needs a connection to VORDA.";
    }
    void aFailedSaveSaysWhyAndKeepsTheForm()
    {
        QFETCH(int, status);
        QFETCH(QString, problem);
        auto f = fixture();
        QVERIFY(f);
        auto c = sectionController(*f);
        c->setName(QStringLiteral("Typed, not saved"));
        // Status 400 only picks the branch, since refuseNext takes the server's code and not a
        // status. Any other status is answered as it stands by failNext.
        if (status == 400)
            f->refuseNext(QStringLiteral("qel_save_section"), QStringLiteral("not_allowed"));
        else
            f->backend.failNext(QStringLiteral("/rest/v1/rpc/qel_save_section"), status);
        awaitTask(c->saveSectionForm());
        QCOMPARE(c->problem(), std::optional<QString>(problem));
        QCOMPARE(c->notice(), std::nullopt);
        // The typed name is still there for another try; only a save that went through replaces it
        // with the stored one.
        QCOMPARE(c->name(), QStringLiteral("Typed, not saved"));
        QVERIFY(!c->saving());
    }

    // A save whose refresh fails was made all the same, and is told so.
    void aSaveWhoseRefreshFailsIsSaved()
    {
        auto f = fixture();
        QVERIFY(f);
        auto c = sectionController(*f);
        // The failure sits on the path of the table and not on that of the procedure, so the save
        // goes through and only the reading after it fails.
        f->backend.failNext(QStringLiteral("/rest/v1/qel_my_section"), 503);
        awaitTask(c->saveSectionForm());
        QCOMPARE(c->notice(), std::optional<QString>(QStringLiteral("Saved.")));
        QCOMPARE(c->problem(), std::nullopt);
    }

    void oneSaveAtATime()
    {
        auto f = fixture();
        QVERIFY(f);
        auto c = sectionController(*f);
        // The delayed answer keeps the first save under way while the second press and the text of
        // the button are tried.
        f->backend.delayAnswers(QStringLiteral("/rest/v1/rpc/qel_save_section"), 200);
        // save() starts the work and returns, unlike saveSectionForm(), which the other tests
        // await to its end. The saving flag must be up by the time it returns, or the second press
        // would start another save.
        c->save();
        QVERIFY(c->saving());
        QCOMPARE(c->saveText(), QStringLiteral("Saving\u2026"));
        c->save();
        QTRY_VERIFY(!c->saving());
        // Counted after the first save is over: the press made meanwhile was dropped.
        QCOMPARE(f->callsOf(QStringLiteral("qel_save_section")).size(), 1);
        QCOMPARE(c->saveText(), QStringLiteral("Save"));
    }

    // A change from elsewhere updates the record, never what the admin typed.
    void aChangeFromElsewhereKeepsTheTypedText()
    {
        auto f = fixture();
        QVERIFY(f);
        // Made without the helper, so that the controller's own first load is the only one and no
        // reload asked for by the test comes on top of it.
        auto c = SectionController::create({ &f->sectionData() });
        QTRY_VERIFY(c->loaded());
        c->setName(QStringLiteral("Being typed"));
        f->backend.updateRows(
            QStringLiteral("qel_my_section"), QStringLiteral("5e000000-0000-4000-8000-000000000001"), { { "name", "Changed on another device" } });
        // The order matters: first the backend's row, then the local data, then the counter that
        // tells the controller. Bumped earlier, the controller could reload and still find the old
        // name.
        awaitTask(refreshAndReconcile<QelSection>());
        f->live->bumpCounters({ QStringLiteral("qel_my_section") });
        QTRY_COMPARE(c->section()->name, QStringLiteral("Changed on another device"));
        QCOMPARE(c->name(), QStringLiteral("Being typed"));
        c->close();
    }

    // Without mayChange nothing of the form moves and nothing is sent.
    void readOnlyWithoutMayChange()
    {
        auto f = fixture(demo::inspectorEmail);
        QVERIFY(f);
        auto c = sectionController(*f);
        QVERIFY(!c->mayChange());
        QCOMPARE(c->description(), QStringLiteral("Only the section's admin changes these."));
        // These calls go straight to the controller, past anything the page may have disabled, so
        // the controller itself has to ignore them.
        c->toggleProvince(QStringLiteral("limpopo"));
        c->setStopSetting(false);
        awaitTask(c->saveSectionForm());
        QCOMPARE(c->provinces(), (QStringList { "gauteng", "north_west" }));
        QVERIFY(c->stopSetting());
        QVERIFY(f->callsOf(QStringLiteral("qel_save_section")).isEmpty());
    }

    void noRecordGivesAnEmptyReadOnlyForm()
    {
        auto f = fixture(demo::adminEmail, false);
        QVERIFY(f);
        auto c = sectionController(*f);
        // Loaded is true without a record, so the page can tell "nothing there" from "still
        // reading".
        QVERIFY(c->loaded());
        QCOMPARE(c->section(), std::nullopt);
        // Being the admin is not enough: without a record there is nothing to change.
        QVERIFY(!c->mayChange());
        QCOMPARE(c->name(), QString());
    }

    // ---- people and invitations

    void rowsSayWhoIsWhoAndWhoMayDoWhat()
    {
        auto f = fixture();
        QVERIFY(f);
        auto c = peopleController(*f);
        QVERIFY(c->loaded());
        // Both invitations count as waiting, the one that ran out included.
        QCOMPARE(c->description(),
            QStringLiteral(
                "7 people \u00B7 2 invitations waiting. Inspectors appear in VORDA Registry for companies to choose as the inspector who signed a licence."));
        const RowListModel *people = c->personRows();
        QCOMPARE(people->rows().first()["recordId"].toString(), adminMember);
        const QVariantMap me = rowWithId(people, adminMember);
        QCOMPARE(me["title"].toString(), QStringLiteral("Captain Pieter van Wyk (you)"));
        QCOMPARE(me["initials"].toString(), QStringLiteral("PW"));
        QCOMPARE(me["roleChip"].toString(), QStringLiteral("ADMIN"));
        QCOMPARE(me["key"].toString(), QStringLiteral("person-F1002"));
        // The same user may change the inspector's row but not their own.
        QVERIFY(!me["canChange"].toBool());
        QVERIFY(rowWithId(people, inspectorMember)["canChange"].toBool());
        const QVariantMap expired = rowWithId(c->invitationRows(), expiredInvitation);
        QVERIFY(expired["expired"].toBool());
        // A link that ran out takes nothing away from the admin: the invitation can still be sent
        // again or withdrawn.
        QVERIFY(expired["canManage"].toBool());
        // The blanks in this phrase are non-breaking, which keeps it on one line. Ordinary blanks
        // in the expected text would not match.
        QVERIFY(expired["detail"].toString().endsWith(QStringLiteral("the\u00A0link\u00A0ran\u00A0out")));
    }

    // Without qel.people the rows show, and nothing can be changed.
    void withoutThePeoplePermissionNothingChanges()
    {
        auto g = fixture(demo::inspectorEmail);
        QVERIFY(g);
        auto readOnly = peopleController(*g);
        QVERIFY(!readOnly->mayManagePeople());
        for (const QVariantMap &row : readOnly->personRows()->rows()) {
            QVERIFY(!row["canChange"].toBool());
            QVERIFY(!row["roleChip"].toString().isEmpty());
        }
        for (const QVariantMap &row : readOnly->invitationRows()->rows())
            QVERIFY(!row["canManage"].toBool());
        // Opening a row is refused too, as it would only lead to choices this user may not make.
        readOnly->toggleRow(inspectorMember);
        QCOMPARE(readOnly->openPersonId(), std::nullopt);
    }

    void oneRowOpenAndTheLeavingQuestion()
    {
        auto f = fixture();
        QVERIFY(f);
        auto c = peopleController(*f);
        const QString senior = QStringLiteral("3e000000-0000-4000-8000-000000000003");
        c->toggleRow(inspectorMember);
        c->toggleRow(senior);
        QCOMPARE(c->openPersonId(), std::optional(senior));
        QVERIFY(!rowWithId(c->personRows(), inspectorMember)["open"].toBool());
        // This map is a copy of the row as it is now. Later steps have to look the row up again to
        // see a change.
        const QVariantMap open = rowWithId(c->personRows(), senior);
        QCOMPARE(open["changeText"].toString(), QStringLiteral("Close"));
        // The present role's chip cannot be chosen; choosing it sends nothing.
        const QVariantMap present = rowWithId(open["choices"].toList(), QStringLiteral("senior_inspector"));
        QVERIFY(present["selected"].toBool());
        QVERIFY(!present["enabled"].toBool());
        // The disabled chip is bypassed here, so the method itself has to notice that the role is
        // the present one.
        awaitTask(c->changeRole(senior, QStringLiteral("senior_inspector")));
        QVERIFY(f->callsOf(QStringLiteral("qel_change_role")).isEmpty());

        // "Close" keeps the question: the row opens on it again.
        c->askLeave(senior);
        // The row is open at this point: this call closes it and the next one opens it again. Only
        // a finished action clears the question, as actions() checks.
        c->toggleRow(senior);
        c->toggleRow(senior);
        QVERIFY(rowWithId(c->personRows(), senior)["leaving"].toBool());
    }

    void actions_data()
    {
        // The number picks the case in actions(). A new row needs a case of its own there, or
        // nothing is sent and the count of calls fails.
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("notice");
        QTest::newRow("change a role") << 0 << "qel_change_role"
                                       << "Thandi Mokoena is now Senior inspector.";
        QTest::newRow("end a membership") << 1 << "qel_end_member"
                                          << "Thandi Mokoena left the section.";
        QTest::newRow("send again") << 2 << "qel_resend_invitation"
                                    << "Sent again to new.inspector@example.org. The old link stops working.";
        QTest::newRow("withdraw") << 3 << "qel_cancel_invitation"
                                  << "The invitation to new.inspector@example.org is withdrawn.";
    }

    // Each action goes to the server, says what it did, closes the row and shows the change.
    void actions()
    {
        QFETCH(int, action);
        QFETCH(QString, procedure);
        QFETCH(QString, notice);
        auto f = fixture();
        QVERIFY(f);
        auto c = peopleController(*f);
        // The row is opened and asked about even for the two invitation actions, so that the
        // checks at the end show that any of the four clears both.
        c->toggleRow(inspectorMember);
        c->askLeave(inspectorMember);
        switch (action) {
        case 0:
            awaitTask(c->changeRole(inspectorMember, QStringLiteral("senior_inspector")));
            // The chip has the role in capitals, while the notice writes it as "Senior inspector".
            QCOMPARE(rowWithId(c->personRows(), inspectorMember)["roleChip"].toString(), QStringLiteral("SENIOR INSPECTOR"));
            break;
        case 1:
            awaitTask(c->endMember(inspectorMember));
            QVERIFY(rowWithId(c->personRows(), inspectorMember).isEmpty());
            break;
        case 2:
            awaitTask(c->sendAgain(waitingInvitation));
            QCOMPARE(f->clipboard.copied.size(), 1);
            QVERIFY(f->clipboard.copied[0].startsWith(QStringLiteral("https://site.vorda.test/join?t=")));
            // The new token is not known beforehand, so the link is checked by its beginning and
            // by not ending in the demo token.
            QVERIFY(!f->clipboard.copied[0].endsWith(QStringLiteral("demo-invite-token-1")));
            break;
        case 3:
            awaitTask(c->withdraw(waitingInvitation));
            QVERIFY(rowWithId(c->invitationRows(), waitingInvitation).isEmpty());
            break;
        }
        QCOMPARE(f->callsOf(procedure).size(), 1);
        QCOMPARE(c->notice(), std::optional(notice));
        QCOMPARE(c->problem(), std::nullopt);
        QCOMPARE(c->openPersonId(), std::nullopt);
        QCOMPARE(c->leavingPersonId(), std::nullopt);
        QVERIFY(!c->busy());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("problem");
        // All four codes are planted on the same procedure, whatever the server would say to this
        // very request: it is the sentence for the code that is tested.
        QTest::newRow("not_allowed") << "not_allowed"
                                     << "Only the section's admin does this.";
        QTest::newRow("not_yourself") << "not_yourself"
                                      << "Another admin changes your own role or ends it.";
        QTest::newRow("last_admin") << "last_admin"
                                    << "A section keeps one admin at least: make another first.";
        QTest::newRow("role_needed") << "role_needed"
                                     << "Choose the role.";
    }

    // A refusal says why and leaves the row open; the lists stay.
    void refusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, problem);
        auto f = fixture();
        QVERIFY(f);
        auto c = peopleController(*f);
        c->toggleRow(inspectorMember);
        f->refuseNext(QStringLiteral("qel_change_role"), code);
        // The role asked for must differ from the present one. Asking for inspector would send
        // nothing, and the planted refusal would not be met.
        awaitTask(c->changeRole(inspectorMember, QStringLiteral("admin")));
        QCOMPARE(c->problem(), std::optional(problem));
        QCOMPARE(c->openPersonId(), std::optional(inspectorMember));
        QCOMPARE(rowWithId(c->personRows(), inspectorMember)["roleChip"].toString(), QStringLiteral("INSPECTOR"));
    }

    // The server's own refusal of the last admin, from a second holder of qel.people.
    void theServerKeepsTheLastAdmin()
    {
        auto f = fixture(demo::inspectorEmail);
        QVERIFY(f);
        // Granted before the controller is made, so that it already counts as a manager of people
        // when it is asked.
        QVERIFY(f->grantToRole(QStringLiteral("inspector"), permission::people));
        auto c = peopleController(*f);
        QVERIFY(c->mayManagePeople());
        // Nothing is planted this time: the backend refuses by its own rule. The admin could not
        // be used for this, since ending one's own membership has a refusal of its own.
        awaitTask(c->endMember(adminMember));
        QCOMPARE(c->problem(), std::optional<QString>(QStringLiteral("A section keeps one admin at least: make another first.")));
    }

    void failuresAfterTheServerTookTheCall()
    {
        auto f = fixture();
        QVERIFY(f);
        auto c = peopleController(*f);
        // The refresh fails: the change is made and told as made.
        f->backend.failNext(QStringLiteral("/rest/v1/qel_people"), 503);
        // The expired invitation is used up here, which leaves the waiting one for the two steps
        // below.
        awaitTask(c->withdraw(expiredInvitation));
        QCOMPARE(c->notice(), std::optional<QString>(QStringLiteral("The invitation to late.reply@example.org is withdrawn.")));
        QCOMPARE(c->problem(), std::nullopt);

        // The clipboard refuses the renewed link: renewed all the same, and the notice says so.
        f->clipboard.refuse = true;
        awaitTask(c->sendAgain(waitingInvitation));
        QCOMPARE(c->notice(),
            std::optional<QString>(QStringLiteral("Sent again to new.inspector@example.org. The old link stops working. The new link could not be copied.")));
        QCOMPARE(c->problem(), std::nullopt);

        // No answer at all is a failure of the connection.
        f->backend.failNext(QStringLiteral("/rest/v1/rpc/qel_cancel_invitation"), 503);
        // Here the procedure itself fails, not the reading after it as in the first step, so
        // nothing was withdrawn and a problem takes the place of a notice.
        awaitTask(c->withdraw(waitingInvitation));
        QCOMPARE(c->problem(), std::optional<QString>(QStringLiteral("This needs a connection to VORDA.")));
    }

    void oneActionAtATime()
    {
        auto f = fixture();
        QVERIFY(f);
        auto c = peopleController(*f);
        c->toggleRow(inspectorMember);
        // chooseRole only starts the change, where changeRole can be awaited, so the next lines
        // run while it is under way.
        c->chooseRole(inspectorMember, QStringLiteral("senior_inspector"));
        QVERIFY(c->busy());
        // Admin is not the present role, so the chip could be chosen at any other time; it is off
        // only because an action is running.
        QVERIFY(!rowWithId(rowWithId(c->personRows(), inspectorMember)["choices"].toList(), QStringLiteral("admin"))["enabled"].toBool());
        c->chooseRole(inspectorMember, QStringLiteral("admin"));
        // People and invitations share one busy state: a role change under way also holds back a
        // withdrawal.
        c->withdrawInvitation(waitingInvitation);
        QTRY_VERIFY(!c->busy());
        QCOMPARE(f->callsOf(QStringLiteral("qel_change_role")).size(), 1);
        QVERIFY(f->callsOf(QStringLiteral("qel_cancel_invitation")).isEmpty());
    }

    void theInvitePageSentenceBecomesTheNotice()
    {
        auto f = fixture();
        QVERIFY(f);
        auto c = peopleController(*f);
        f->pages.nextResult = QVariant(QStringLiteral("Invitation sent to a@b.org. Its link is copied too, to send another way."));
        f->backend.clearReceivedRequests();
        // The planted value plays what the invite page hands back when it closes, so the task ends
        // without a real page.
        awaitTask(c->openInvitePage());
        QCOMPARE(f->pages.routes, QStringList { "/people/invite" });
        QCOMPARE(c->noticeText(), f->pages.nextResult->toString());

        // Left by Cancel: nothing to say.
        f->pages.nextResult = std::nullopt;
        // A notice of another kind comes first. Without it the check could not tell a notice left
        // alone from the sentence of the first visit shown again.
        awaitTask(c->withdraw(waitingInvitation));
        const QString withdrawn = c->noticeText();
        awaitTask(c->openInvitePage());
        QCOMPARE(c->noticeText(), withdrawn);
    }

    void changesFromElsewhereReload()
    {
        auto f = fixture();
        QVERIFY(f);
        auto c = peopleController(*f);
        f->backend.deleteRow(QStringLiteral("qel_invitations_open"), waitingInvitation);
        // The deletion has to reach the local data before the counter is bumped, or the reload
        // could still find the row.
        awaitTask(refreshAndReconcile<QelInvitation>());
        f->live->bumpCounters({ QStringLiteral("qel_invitations_open") });
        QTRY_COMPARE(c->invitationRows()->count(), 1);
        // Closed, it watches no more.
        c->close();
        f->backend.deleteRow(QStringLiteral("qel_people"), inspectorMember);
        awaitTask(refreshAndReconcile<QelPerson>());
        f->live->bumpCounters({ QStringLiteral("qel_people") });
        // There is no change to wait for, so the events already queued get a turn, and the row
        // must still be there although the local data has lost it.
        QTest::qWait(0);
        QVERIFY(!rowWithId(c->personRows(), inspectorMember).isEmpty());
    }

    // ---- the invite page

    void errorsShowFromTheFirstPressOn()
    {
        auto f = fixture();
        QVERIFY(f);
        auto c = inviteController(*f);
        QVERIFY(c);
        QVERIFY(c->errorsShown().isEmpty());
        QCOMPARE(c->errorsShown().value(QStringLiteral("rank")), QVariant());
        // Sending an empty form only turns the errors on; no call goes out.
        awaitTask(c->sendInvitation());
        QVERIFY(c->tried());
        // The keys come sorted, not in the order of the form. The role is not among them: a
        // missing one is left for the server to refuse, as withoutAnInspectorRoleInspectorIsSent
        // shows.
        QCOMPARE(c->errorsShown().keys(), (QStringList { "email", "force", "given", "last", "rank" }));
        c->setRank(QStringLiteral("Sergeant"));
        // Once shown, the errors follow the typing: rank goes as soon as it is filled, without
        // another press, and the rest stay.
        QVERIFY(!c->errorsShown().contains(QStringLiteral("rank")));
        QCOMPARE(c->errorsShown().value(QStringLiteral("given")).toString(), QStringLiteral("Their first name."));
        QVERIFY(f->callsOf(QStringLiteral("qel_invite")).isEmpty());
    }

    void sendsTheInvitationCopiesTheLinkAndGoesBack()
    {
        auto f = fixture();
        QVERIFY(f);
        // The invite page has to be the current one, because the controller goes back only from
        // there after sending.
        f->pages.routes = { "/people", "/people/invite" };
        auto c = inviteController(*f);
        QVERIFY(c);
        // The helper is content with one role read, so the full four are waited for here.
        // Inspector is chosen until the user picks another.
        QTRY_COMPARE(c->roleChoices().size(), qsizetype(4));
        QVERIFY(rowWithId(c->roleChoices(), QStringLiteral("inspector"))["selected"].toBool());
        c->chooseRole(QStringLiteral("senior_inspector"));
        QCOMPARE(c->chosenCard().toMap()["key"].toString(), QStringLiteral("role-senior_inspector"));
        fillForm(*c, QStringLiteral("z.mthembu@example.org"));
        awaitTask(c->sendInvitation());

        // The second given name was not filled in and still goes out, as an empty text. The blanks
        // typed around rank, email and force number are gone.
        QCOMPARE(f->callsOf(QStringLiteral("qel_invite")).value(0)["p"].toObject(),
            (QJsonObject { { "email", "z.mthembu@example.org" }, { "given_name_one", "Zanele" }, { "given_name_two", "" }, { "last_name", "Mthembu" },
                { "rank", "Sergeant" }, { "force_number", "1234567" }, { "role_id", "senior_inspector" } }));
        QCOMPARE(f->clipboard.copied.size(), 1);
        QVERIFY(f->clipboard.copied[0].startsWith(QStringLiteral("https://site.vorda.test/join?t=")));
        // The sentence travels as the result of going back, and the people page turns it into its
        // notice.
        QCOMPARE(f->pages.backs,
            QList<std::optional<QVariant>> {
                QVariant(QStringLiteral("Invitation sent to z.mthembu@example.org. Its link is copied too, to send another way.")) });
        QVERIFY(!c->sending());
        // The mirror holds the new invitation for the people page.
        QCOMPARE(awaitTask(f->sectionData().loadInvitations()).front().email, QStringLiteral("z.mthembu@example.org"));
    }

    void aRefusedInvitationKeepsThePage()
    {
        auto f = fixture();
        QVERIFY(f);
        f->pages.routes = { "/people", "/people/invite" };
        auto c = inviteController(*f);
        QVERIFY(c);
        // This address already has an invitation in the demo data, so the backend refuses it by
        // itself and nothing is planted.
        fillForm(*c, QStringLiteral("new.inspector@example.org"));
        awaitTask(c->sendInvitation());
        QCOMPARE(c->problem(), std::optional<QString>(QStringLiteral("That email has an invitation waiting already.")));
        QVERIFY(f->pages.backs.isEmpty());
        // Trimming applies to what is sent; the field keeps the text exactly as typed, blanks
        // included.
        QCOMPARE(c->email(), QStringLiteral(" new.inspector@example.org "));
        QVERIFY(f->clipboard.copied.isEmpty());

        f->backend.failNext(QStringLiteral("/rest/v1/rpc/qel_invite"), 503);
        // A new address takes the duplicate out of play, so the new problem can only come from the
        // failed call and must replace the old one.
        c->setEmail(QStringLiteral("other@example.org"));
        awaitTask(c->sendInvitation());
        QCOMPARE(c->problem(), std::optional<QString>(QStringLiteral("Inviting needs a connection to VORDA.")));
    }

    // Sent is sent: a clipboard that refuses the link changes only what the page says.
    void aLinkNotCopiedStillClosesThePage()
    {
        auto f = fixture();
        QVERIFY(f);
        f->pages.routes = { "/people", "/people/invite" };
        f->clipboard.refuse = true;
        auto c = inviteController(*f);
        QVERIFY(c);
        fillForm(*c, QStringLiteral("z@example.org"));
        awaitTask(c->sendInvitation());
        QCOMPARE(
            f->pages.backs, QList<std::optional<QVariant>> { QVariant(QStringLiteral("Invitation sent to z@example.org. Its link could not be copied.")) });
        // A link that was not copied is told in the sentence handed back, not as a problem, since
        // the invitation exists by then.
        QCOMPARE(c->problem(), std::nullopt);
    }

    void withoutAnInspectorRoleInspectorIsSent()
    {
        auto f = fixture();
        QVERIFY(f);
        f->backend.deleteRow(QStringLiteral("qel_roles"), QStringLiteral("inspector"));
        // Done before the controller is made, so that it finds no inspector to choose as it
        // starts.
        awaitTask(refreshAndReconcile<QelRole>());
        f->pages.routes = { "/people", "/people/invite" };
        auto c = inviteController(*f);
        QVERIFY(c);
        QTRY_COMPARE(c->roleChoices().size(), qsizetype(3));
        for (const QVariant &choice : c->roleChoices())
            QVERIFY(!choice.toMap()["selected"].toBool());
        // With nothing selected there is no card, and the value is an invalid variant.
        QVERIFY(!c->chosenCard().isValid());
        fillForm(*c, QStringLiteral("z@example.org"));
        // The role falls back to "inspector" although it is not offered, and the controller lets
        // the server decide.
        awaitTask(c->sendInvitation());
        // The server knows no such role.
        QCOMPARE(f->callsOf(QStringLiteral("qel_invite")).value(0)["p"].toObject()["role_id"].toString(), QStringLiteral("inspector"));
        QCOMPARE(c->problem(), std::optional<QString>(QStringLiteral("Choose the role.")));
    }

    void oneSendAtATimeAndOnlyThisPageGoesBack()
    {
        auto f = fixture();
        QVERIFY(f);
        f->pages.routes = { "/people", "/people/invite" };
        auto c = inviteController(*f);
        QVERIFY(c);
        fillForm(*c, QStringLiteral("z@example.org"));
        c->send();
        QVERIFY(c->sending());
        QCOMPARE(c->sendText(), QStringLiteral("Sending\u2026"));
        // The first send is still under way, so this press is dropped; the count of calls below
        // stays at one.
        c->send();
        // The user went elsewhere meanwhile: that page stays.
        f->pages.replaceAll(QStringLiteral("/today"));
        QTRY_VERIFY(!c->sending());
        QCOMPARE(f->callsOf(QStringLiteral("qel_invite")).size(), 1);
        // The invitation was sent, but going back now would close the page the user has moved to,
        // so no step back is made.
        QVERIFY(f->pages.backs.isEmpty());
        QCOMPARE(f->pages.routes, QStringList { "/today" });
    }
};

// No window is shown here, so an application without GUI is enough; it still brings the event loop
// that the awaited tasks and the QTRY checks need.
QTEST_GUILESS_MAIN(SectionControllersTest)
#include "section_controllers_test.moc"
