/*
 * Checks the settings, people and invite pages from both ends: what they show, and what reaches
 * the test backend and the clipboard. Each test opens its own scene, which starts a backend, signs
 * a demo user in and shows a route, then finds items by name, acts on them and waits for the page
 * to answer. The theme is shared by the whole run, while the interface clock is made anew for each
 * test. A test ends by dropping its scene, and only then does cleanup take the clock away.
 */
#include "app/access_context.h"
#include "section_scene.h"
#include "ui/fonts.h"
#include "ui/motion.h"
#include "ui/theme.h"
#include "ui/ui_clock.h"

#include <QPointer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>

// The QML modules are linked in statically, so their plugins must be named here, or the engine
// would not find their types at run time.
Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)
Q_IMPORT_QML_PLUGIN(Vorda_ScreensPlugin)

using namespace vorda;
using namespace vorda::testing;

namespace {

// Whether a shown item inside item (itself included) reads the text.
bool showsText(const QQuickItem *item, const QString &text)
{
    // A null item counts as not showing the text, so the result of a failed find can be passed
    // straight in. isVisible is already false when a parent is hidden, so a hidden branch is left
    // at its top.
    if (!item || !item->isVisible())
        return false;
    // The whole text must match, case included. An item without a text property reads as an empty
    // string here, so search for a non-empty text.
    if (item->property("text").toString() == text)
        return true;
    const QList<QQuickItem *> children = item->childItems();
    // Goes depth first and stops at the first match.
    return std::any_of(children.begin(), children.end(), [&text](const QQuickItem *child) {
        return showsText(child, text);
    });
}

} // namespace

// The section's pages in the shell, driven with real mouse and key events.
class SectionPagesTest : public QObject
{
    Q_OBJECT

private:
    // Handed over by address in initTestCase, so it is a member and outlives every scene.
    Theme m_theme { nullptr };
    std::unique_ptr<TestClock> m_uiClock;

    // Gives null when the sign-in or the route fails. QVERIFY returns from a void function and so
    // can't stand in here: each test must check the scene itself before using it.
    std::unique_ptr<SectionScene> openScene(const char *email, const QString &route, QSize size = QSize(1280, 1600))
    {
        auto scene = std::make_unique<SectionScene>(size);
        if (!scene->open(email, route))
            return nullptr;
        return scene;
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip all the tests, rather than let each fail on its own
        // for the same reason.
        QVERIFY(registerFonts().isEmpty());
        Theme::setCurrent(&m_theme);
    }
    void init()
    {
        // Runs before every test and every data row, so none depends on the state another left.
        Motion::registered().setReduced(true);
        m_uiClock = std::make_unique<TestClock>();
        // Only a raw pointer is handed over; m_uiClock keeps the ownership.
        setUiClock(m_uiClock.get());
    }
    void cleanup()
    {
        // Qt Test calls this after a failed test too. The clock is unset while it still lives:
        // init replaces the object at the next test, and by then nothing may point at the old one.
        setUiClock(nullptr);
    }

    void theAdminSavesTheSectionsSettings()
    {
        auto scene = openScene(demo::adminEmail, QStringLiteral("/section"));
        QVERIFY(scene);
        // The section's record reaches the page asynchronously, so the first look at it polls; the
        // checks after it can then read at once.
        QTRY_COMPARE(scene->textOf("section-name"), QStringLiteral("Gauteng Explosives Section"));
        QCOMPARE(scene->textOf("page-header-title"), QStringLiteral("The section"));
        QVERIFY(scene->find("section-province-gauteng")->property("selected").toBool());

        QVERIFY(scene->typeInto("section-name", QStringLiteral("Gauteng and North West Section")));
        // Limpopo starts unchosen and the stop switch starts on, so one click on each changes
        // both.
        QVERIFY(scene->click("section-province-limpopo"));
        QVERIFY(scene->click("section-stop"));
        QVERIFY(scene->click("section-save"));
        QTRY_COMPARE(scene->textOf("page-said"), QStringLiteral("Saved."));

        // value(0) gives an empty object when no call was recorded, so a missing save fails the
        // comparison below instead of crashing.
        const QJsonObject sent = scene->callsOf(QStringLiteral("qel_save_section")).value(0)["p"].toObject();
        QCOMPARE(sent["name"].toString(), QStringLiteral("Gauteng and North West Section"));
        // The comparison minds the order: the two provinces already chosen come first, and the one
        // just clicked is appended.
        QCOMPARE(sent["provinces"].toArray(), (QJsonArray { "gauteng", "north_west", "limpopo" }));
        QCOMPARE(sent["stop_when_not_in_order"].toBool(), false);
        QVERIFY(scene->find("section-province-limpopo")->property("selected").toBool());
        QVERIFY2(scene->warnings.isEmpty(), qPrintable(scene->warnings.join('\n')));
    }

    // Someone whose role may see the settings but who is not the admin: the shell keeps
    // them on the page (its entry shows), and the form is read only.
    void othersReadTheSettingsOnly()
    {
        // Starts on another page because the inspector gets the settings permission only below:
        // grantToRole adds the row on the server and loads the access again, and the settings are
        // opened after that.
        auto scene = openScene(demo::inspectorEmail, QStringLiteral("/today"));
        QVERIFY(scene);
        QVERIFY(scene->grantToRole(QStringLiteral("inspector"), permission::settings));
        QVERIFY(scene->router->replaceAll(QStringLiteral("/section")));
        QTRY_VERIFY(scene->find("section-name"));
        QVERIFY(scene->find("sidebar-company"));
        QCOMPARE(scene->textOf("page-header-description"), QStringLiteral("Only the section's admin changes these."));
        QCOMPARE(scene->textOf("section-name"), QStringLiteral("Gauteng Explosives Section"));
        QVERIFY(!scene->find("section-name")->isEnabled());
        QVERIFY(!scene->find("section-stop")->isEnabled());
        QVERIFY(!scene->find("section-save"));
        QVERIFY(scene->click("section-province-limpopo"));
        // Lets the page react first: checked at once, "not selected" would hold even if a change
        // were still on its way.
        scene->settle();
        QVERIFY(!scene->find("section-province-limpopo")->property("selected").toBool());
        QVERIFY(scene->find("section-province-gauteng")->property("selected").toBool());
        QCOMPARE(scene->route(), QStringLiteral("/section"));
        // The selection on screen could be right while a request went out, so the backend's record
        // is checked as well.
        QVERIFY(scene->callsOf(QStringLiteral("qel_save_section")).isEmpty());
        QVERIFY2(scene->warnings.isEmpty(), qPrintable(scene->warnings.join('\n')));
    }

    // The steps share one scene and build on each other, so their order matters: the clipboard
    // count and the last page-said text depend on what ran before.
    void theAdminManagesPeopleAndInvitations()
    {
        auto scene = openScene(demo::adminEmail, QStringLiteral("/people"));
        QVERIFY(scene);
        QTRY_VERIFY(scene->ready("person-F1001"));
        QVERIFY(scene->textOf("page-header-description").startsWith(QStringLiteral("7 people \u00B7 2 invitations waiting.")));
        QVERIFY(!scene->find("person-change-F1002")); // the admin's own row

        // A role changes with two clicks.
        QVERIFY(scene->click("person-change-F1001"));
        QTRY_VERIFY(scene->ready("person-role-senior_inspector"));
        QVERIFY(scene->click("person-role-senior_inspector"));
        QTRY_COMPARE(scene->textOf("page-said"), QStringLiteral("Thandi Mokoena is now Senior inspector."));
        // A successful change closes the row, and its role chips go with it.
        QVERIFY(!scene->find("person-role-senior_inspector"));

        // A membership ends after the question.
        QTRY_VERIFY(scene->ready("person-change-F1008"));
        QVERIFY(scene->click("person-change-F1008"));
        // Ending takes three clicks: open the row, ask to end, then confirm. Each button appears
        // only after the one before it was pressed.
        QTRY_VERIFY(scene->ready("person-end-F1008"));
        QVERIFY(scene->click("person-end-F1008"));
        QTRY_VERIFY(scene->ready("person-end-yes-F1008"));
        QVERIFY(scene->click("person-end-yes-F1008"));
        QTRY_COMPARE(scene->textOf("page-said"), QStringLiteral("Karel Pretorius left the section."));
        QTRY_VERIFY(!scene->find("person-F1008"));

        // An invitation goes again, its new link copied; another is withdrawn.
        QTRY_VERIFY(scene->ready("invitation-again-F2001"));
        QVERIFY(scene->click("invitation-again-F2001"));
        QTRY_COMPARE(scene->textOf("page-said"), QStringLiteral("Sent again to new.inspector@example.org. The old link stops working."));
        // Exactly one: the role change and the ended membership before it copied nothing.
        QCOMPARE(scene->clipboard.copied.size(), 1);
        QTRY_VERIFY(scene->ready("invitation-cancel-F2002"));
        QVERIFY(scene->click("invitation-cancel-F2002"));
        QTRY_COMPARE(scene->textOf("page-said"), QStringLiteral("The invitation to late.reply@example.org is withdrawn."));
        QTRY_VERIFY(!scene->find("invitation-F2002"));

        // A refusal says why.
        scene->refuseNext(QStringLiteral("qel_change_role"), QStringLiteral("last_admin"));
        // The refusal stays queued until the next qel_change_role call, which is the click on the
        // admin chip. It is arranged only now because the role change above uses the same
        // procedure and would have taken it.
        QTRY_VERIFY(scene->ready("person-change-F1003"));
        QVERIFY(scene->click("person-change-F1003"));
        QTRY_VERIFY(scene->ready("person-role-admin"));
        QVERIFY(scene->click("person-role-admin"));
        QTRY_COMPARE(scene->textOf("page-problem"), QStringLiteral("A section keeps one admin at least: make another first."));
        // After a refusal the row stays open, unlike after a success, so another role can be
        // chosen at once.
        QVERIFY(scene->find("person-role-admin"));
        QVERIFY2(scene->warnings.isEmpty(), qPrintable(scene->warnings.join('\n')));
    }

    // An action changes only the rows it touches, in place: the rows' items (the open
    // row's chips among them) stay the same objects through the busy time and after, and
    // the focus stays where it was.
    void aRowKeepsItsItemsThroughAnAction()
    {
        auto scene = openScene(demo::adminEmail, QStringLiteral("/people"));
        QVERIFY(scene);
        QTRY_VERIFY(scene->ready("person-change-F1001"));
        QVERIFY(scene->click("person-change-F1001"));
        QTRY_VERIFY(scene->ready("person-role-senior_inspector"));
        // A QPointer turns null when its object is destroyed, so testing these later shows whether
        // an item was rebuilt.
        const QPointer<QQuickItem> row = scene->find("person-F1001");
        const QPointer<QQuickItem> admin = scene->find("person-F1002");
        const QPointer<QQuickItem> close = scene->find("person-change-F1001");
        const QPointer<QQuickItem> otherChip = scene->find("person-role-admin");
        QVERIFY(row && admin && close && otherChip);

        // Holds the answer back, so the busy state lasts until releaseHeld and can be examined
        // without a race.
        scene->backend.holdNext(QStringLiteral("/rest/v1/rpc/qel_change_role"));
        QVERIFY(scene->click("person-role-senior_inspector"));
        QTRY_COMPARE(scene->backend.heldCount(), 1);
        QVERIFY(row && close && otherChip);
        // The focus is placed while the call is under way, so the check at the end covers the
        // update that the answer brings.
        close->forceActiveFocus();
        QVERIFY(close->hasActiveFocus());
        // Busy: no role can be chosen, on the same chips.
        QTRY_VERIFY(!otherChip->isEnabled());
        // Compares addresses: a rebuilt chip would have the same name but be another object.
        QCOMPARE(scene->find("person-role-admin"), otherChip.data());

        scene->backend.releaseHeld();
        QTRY_COMPARE(scene->textOf("page-said"), QStringLiteral("Thandi Mokoena is now Senior inspector."));
        QTRY_VERIFY(!scene->find("person-role-admin"));
        // otherChip is left out: the row has closed, and its chips are gone by right.
        QVERIFY(row && admin && close);
        QCOMPARE(scene->find("person-F1001"), row.data());
        QCOMPARE(scene->find("person-F1002"), admin.data());
        // The same button opens and closes the row; with the row closed it reads "Change" again.
        QCOMPARE(close->property("text").toString(), QStringLiteral("Change"));
        QVERIFY(close->hasActiveFocus());
        QVERIFY2(scene->warnings.isEmpty(), qPrintable(scene->warnings.join('\n')));
    }

    void theRolesTabByWidth()
    {
        auto scene = openScene(demo::adminEmail, QStringLiteral("/people"));
        QVERIFY(scene);
        QTRY_VERIFY(scene->ready("tab-roles"));
        QVERIFY(scene->click("tab-roles"));
        QTRY_VERIFY(scene->ready("roles-table"));
        QVERIFY(!scene->find("person-F1001"));
        // 1280 wide: the table; the admin holds every key, the enquiries officer two.
        QVERIFY(scene->find("role-admin-6")->childItems().at(0)->isVisible());
        // The cell exists for a key the role lacks too; only its first child, hidden here, tells
        // the difference.
        QVERIFY(!scene->find("role-enquiries_officer-6")->childItems().at(0)->isVisible());
        QVERIFY(!scene->find("role-admin"));

        // Narrows the open window rather than opening a new scene, so the switch from table to
        // cards happens live. The names tell the layouts apart: role-admin is a card, role-admin-6
        // a cell of the table.
        scene->resize(QSize(700, 1600));
        QTRY_VERIFY(scene->ready("role-admin"));
        QVERIFY(!scene->find("role-admin-6"));
    }

    // Without qel.people the page reads as it is, with no action anywhere on it: the
    // people with their roles, and the invitations.
    void anInspectorReadsPeopleWithoutActions()
    {
        auto scene = openScene(demo::inspectorEmail, QStringLiteral("/people"));
        QVERIFY(scene);
        QTRY_VERIFY(scene->find("person-F1002"));
        QCOMPARE(scene->route(), QStringLiteral("/people"));
        QVERIFY(scene->textOf("page-header-description").startsWith(QStringLiteral("7 people \u00B7 2 invitations waiting.")));
        QVERIFY(scene->find("invitation-F2001"));
        // The role is looked for inside the person's own row, since the same word may stand
        // elsewhere on the page. It is matched in capitals, as the row shows it.
        QVERIFY(showsText(scene->find("person-F1002"), QStringLiteral("ADMIN")));
        QVERIFY(showsText(scene->find("person-F1001"), QStringLiteral("INSPECTOR")));
        QVERIFY(!scene->find("people-invite"));
        for (const char *key : { "person-change-F1001", "person-change-F1008", "invitation-again-F2001", "invitation-cancel-F2002" })
            QVERIFY2(!scene->find(QString::fromLatin1(key)), key);
        // A tap on a row opens nothing.
        scene->click(scene->find("person-F1001"));
        scene->settle();
        QVERIFY(!scene->find("person-role-senior_inspector"));
        QVERIFY2(scene->warnings.isEmpty(), qPrintable(scene->warnings.join('\n')));
    }

    void theInvitePageSendsAndTheListShowsIt()
    {
        auto scene = openScene(demo::adminEmail, QStringLiteral("/people"));
        QVERIFY(scene);
        QTRY_VERIFY(scene->ready("people-invite"));
        QVERIFY(scene->click("people-invite"));
        QTRY_COMPARE(scene->route(), QStringLiteral("/people/invite"));
        QTRY_VERIFY(scene->ready("invite-role-inspector"));
        QVERIFY(scene->find("role-inspector"));

        // Errors show from the first press on, and go as the field is put right.
        QVERIFY(scene->click("invite-send"));
        // The press with empty fields leaves the page open and shows the error; typing a rank then
        // removes it without a second press.
        QTRY_COMPARE(scene->textOf("invite-rank-error"), QStringLiteral("Their rank, like Warrant Officer or Captain."));
        QVERIFY(scene->typeInto("invite-rank", QStringLiteral("Sergeant")));
        QTRY_VERIFY(!scene->find("invite-rank-error"));

        QVERIFY(scene->typeInto("invite-given", QStringLiteral("Zanele")));
        QVERIFY(scene->typeInto("invite-last", QStringLiteral("Mthembu")));
        QVERIFY(scene->typeInto("invite-email", QStringLiteral("z.mthembu@example.org")));
        QVERIFY(scene->typeInto("invite-force", QStringLiteral("1234567")));
        QVERIFY(scene->click("invite-role-senior_inspector"));
        // The card follows the choice: it showed the inspector before, and now shows the role just
        // clicked.
        QTRY_VERIFY(scene->ready("role-senior_inspector"));
        QVERIFY(scene->click("invite-send"));

        QTRY_COMPARE(scene->route(), QStringLiteral("/people"));
        QTRY_COMPARE(scene->textOf("page-said"), QStringLiteral("Invitation sent to z.mthembu@example.org. Its link is copied too, to send another way."));
        // The new row is named by the force number typed above, so finding it shows that the list
        // took in this very invitation.
        QTRY_VERIFY(scene->ready("invitation-1234567"));
        // value(0) is the first qel_invite call, so had the press with empty fields sent one, its
        // role would be compared here and fail.
        QCOMPARE(scene->callsOf(QStringLiteral("qel_invite")).value(0)["p"].toObject()["role_id"].toString(), QStringLiteral("senior_inspector"));
        QCOMPARE(scene->clipboard.copied.size(), 1);
        QVERIFY2(scene->warnings.isEmpty(), qPrintable(scene->warnings.join('\n')));
    }

    void theInvitePageGoesBackWithNothing()
    {
        auto scene = openScene(demo::adminEmail, QStringLiteral("/people"));
        QVERIFY(scene);
        QTRY_VERIFY(scene->ready("people-invite"));
        QVERIFY(scene->click("people-invite"));
        QTRY_VERIFY(scene->ready("invite-cancel-page"));
        QVERIFY(scene->click("invite-cancel-page"));
        QTRY_COMPARE(scene->route(), QStringLiteral("/people"));
        // Going back without a result must leave no message on the list.
        QVERIFY(!scene->find("page-said"));
        // The page shows as it was, its rows' actions with it.
        QVERIFY(scene->ready("person-change-F1001"));
        QVERIFY(scene->ready("invitation-again-F2001"));
        QTRY_VERIFY(scene->ready("people-invite"));
        QVERIFY(scene->click("people-invite"));
        // The second way back, through the crumb, must end on the same page as the cancel button.
        QTRY_VERIFY(scene->ready("invite-crumb"));
        QVERIFY(scene->click("invite-crumb"));
        QTRY_COMPARE(scene->route(), QStringLiteral("/people"));
    }

    void theChosenRolesCardByWidth_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("beside");
        // The body is the window less the sidebar (248) and the padding (2 x 56).
        QTest::newRow("body under 980") << 1339 << false;
        // 1340 - 248 - 112 = 980, the first width with the card beside the form; 1339 leaves 979,
        // one too few.
        QTest::newRow("body of 980") << 1340 << true;
    }
    void theChosenRolesCardByWidth()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, beside);
        auto scene = openScene(demo::adminEmail, QStringLiteral("/people"), QSize(windowWidth, 1600));
        QVERIFY(scene);
        QTRY_VERIFY(scene->ready("people-invite"));
        QVERIFY(scene->click("people-invite"));
        QTRY_VERIFY(scene->find("role-inspector"));
        // invite-side exists only in the wide layout, so its presence alone must match the
        // expected value.
        QCOMPARE(bool(scene->find("invite-side")), beside);
        QQuickItem *card = scene->find("role-inspector");
        QQuickItem *send = scene->find("invite-send");
        // Inside the form the card stands above the buttons; beside it, at their right.
        QCOMPARE(card->mapToScene(QPointF()).x() > send->mapToScene(QPointF()).x() + 300, beside);
    }
};

// Runs the private slots as tests. The moc file has to be included below because the Q_OBJECT
// class is declared in a .cpp.
QTEST_MAIN(SectionPagesTest)
#include "section_pages_test.moc"
