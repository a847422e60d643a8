/*
 * Checks the sentences, form errors and width rules of the section's pages against expected values
 * written out in full. Most tests come in pairs: a function ending in _data fills a table, and Qt
 * Test then runs the function of the same name once per row, where QFETCH and QTEST read the
 * columns by name. The records are built by hand and go straight into the text functions, so no
 * backend, session or window takes part. The helpers in the unnamed namespace supply sample people
 * and turn a rule's name into a call. A column's name and type must agree between the two
 * functions of a pair, or the row fails at run time.
 */
#include "app/access_context.h"
#include "screens/invite/invite_controller.h"
#include "screens/invite/invite_screen.h"
#include "screens/people/people_texts.h"
#include "screens/roles/role_texts.h"
#include "screens/roles/roles_screen.h"
#include "screens/section/section_screen.h"

#include <QTest>

using namespace vorda;

namespace {

// Rank and force number are fixed, so the tables can spell out "Sergeant" and "1001001"; what
// varies is what changes the wording. An empty optional stands for a value the record lacks, which
// is not the same as an empty string.
QelPerson personOf(std::optional<QString> name, std::optional<QString> email, bool me = false)
{
    QelPerson p;
    p.rank = QStringLiteral("Sergeant");
    p.forceNumber = QStringLiteral("1001001");
    p.name = std::move(name);
    p.email = std::move(email);
    p.me = me;
    return p;
}

// Named because a no-break space looks like a plain one in the source; the expected texts below
// show with it where a line must not be split.
const QString nbsp = QStringLiteral("\u00A0");

// A layout rule of the section's pages at a width, as a number (yes and no as 1 and 0).
qreal layoutRule(const QString &rule, qreal width)
{
    // The bool rules convert to qreal on return, so true arrives as 1 and fits the same column as
    // widths and column counts.
    if (rule == QLatin1String("invite wide"))
        return InviteScreen::wide(width);
    if (rule == QLatin1String("invite form width"))
        return InviteScreen::formWidth(width);
    if (rule == QLatin1String("invite field columns"))
        return InviteScreen::fieldColumns(width);
    if (rule == QLatin1String("invite role columns"))
        return InviteScreen::roleColumns(width);
    if (rule == QLatin1String("roles as table"))
        return RolesScreen::asTable(width);
    if (rule == QLatin1String("section groups side by side"))
        return SectionScreen::groupsSideBySide(width);
    // No row expects -1, so a misspelt rule name in the table makes its row fail rather than pass
    // by chance.
    return -1;
}

} // namespace

// Test columns travel through Qt's meta-type system, which has to know these types. The macro
// specialises a Qt template and therefore stands outside the unnamed namespace, ahead of the first
// addColumn that uses the type.
Q_DECLARE_METATYPE(InviteForm)
Q_DECLARE_METATYPE(QelPerson)
Q_DECLARE_METATYPE(std::optional<QStringList>)

// The texts and layout rules of the section's pages, from their records.
class SectionTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void description_data()
    {
        QTest::addColumn<int>("people");
        QTest::addColumn<int>("invitations");
        QTest::addColumn<QString>("text");
        const QString tail = ". Inspectors appear in VORDA Registry for companies to choose as the inspector who signed a licence.";
        // The -1 stands for a people count that has not arrived, as an int column cannot be empty.
        // Two invitations are known here, yet the text stays empty: without the people count
        // nothing is said at all.
        QTest::newRow("not loaded") << -1 << 2 << "";
        // With no invitations the middle dot and the part after it drop out, and a count of 1
        // takes the singular.
        QTest::newRow("one person, no invitation") << 1 << 0 << "1 person" + tail;
        QTest::newRow("three people, one invitation") << 3 << 1 << QStringLiteral("3 people \u00B7 1 invitation waiting") + tail;
        // A loaded count of 0 differs from an unknown one: it gives a full sentence, in the
        // plural.
        QTest::newRow("nobody, two invitations") << 0 << 2 << QStringLiteral("0 people \u00B7 2 invitations waiting") + tail;
    }
    void description()
    {
        QFETCH(int, people);
        QFETCH(int, invitations);
        // Turns the table's -1 back into an empty optional; 0 must pass through as a real count.
        QTEST(people_texts::description(people < 0 ? std::nullopt : std::optional<qsizetype>(people), invitations), "text");
    }

    void personTexts_data()
    {
        QTest::addColumn<QelPerson>("person");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("left");
        QTest::newRow("named, with e-mail") << personOf(QStringLiteral("Ann Bell"), QStringLiteral("ann@example.org")) << "Sergeant Ann Bell"
                                            << QStringLiteral("ann@example.org \u00B7 1001001") << "Ann Bell left the section.";
        // The mark for the user's own row belongs to the title and stays out of the leaving
        // sentence. Without an e-mail the detail is the bare force number, with no separator dot
        // left in front.
        QTest::newRow("the user's own row") << personOf(QStringLiteral("Ann Bell"), std::nullopt, true) << "Sergeant Ann Bell (you)"
                                            << "1001001"
                                            << "Ann Bell left the section.";
        QTest::newRow("no name") << personOf(std::nullopt, std::nullopt) << "Sergeant "
                                 << "1001001"
                                 << "They left the section.";
    }
    void personTexts()
    {
        QFETCH(QelPerson, person);
        QTEST(people_texts::personTitle(person), "title");
        QTEST(people_texts::personDetail(person), "detail");
        QTEST(people_texts::leftSection(person), "left");
    }

    void invitationDetail_data()
    {
        QTest::addColumn<bool>("expired");
        QTest::addColumn<QString>("detail");
        // The role's own blank becomes a no-break space, so "Senior inspector" is not split over
        // two lines; the places left for a break are the plain blanks around the dots.
        const QString head = QStringLiteral("a.b@example.org \u00B7 Senior") + nbsp + QStringLiteral("inspector \u00B7 ");
        QTest::newRow("waiting") << false << head + "invited" + nbsp + "5" + nbsp + "Mar" + nbsp + "2026";
        // The creation date is set for this row too, so the row proves that expiry replaces the
        // date instead of being added to it.
        QTest::newRow("ran out") << true << head + "the" + nbsp + "link" + nbsp + "ran" + nbsp + "out";
    }
    void invitationDetail()
    {
        QFETCH(bool, expired);
        QelInvitation i;
        i.email = QStringLiteral("a.b@example.org");
        i.roleName = QStringLiteral("Senior inspector");
        // Noon, so that the day is the same in every zone the test may run in.
        i.createdAt = DateTime::fromFields(2026, 3, 5, 12, 0, 0, 0, true);
        i.expired = expired;
        QTEST(people_texts::invitationDetail(i), "detail");
    }

    void noticesAfterActions()
    {
        QCOMPARE(people_texts::roleChanged(personOf(std::nullopt, std::nullopt), QStringLiteral("Admin")), QStringLiteral("They is now Admin."));
        // The flag tells whether the new link was copied. Here true adds nothing and false appends
        // a sentence, whereas the first-invitation notice below words both cases.
        QCOMPARE(people_texts::sentAgain(QStringLiteral("a@b.org"), true), QStringLiteral("Sent again to a@b.org. The old link stops working."));
        QCOMPARE(people_texts::sentAgain(QStringLiteral("a@b.org"), false),
            QStringLiteral("Sent again to a@b.org. The old link stops working. The new link could not be copied."));
        QCOMPARE(people_texts::withdrawn(QStringLiteral("a@b.org")), QStringLiteral("The invitation to a@b.org is withdrawn."));
        QCOMPARE(InviteController::sentSentence(QStringLiteral("a@b.org"), true),
            QStringLiteral("Invitation sent to a@b.org. Its link is copied too, to send another way."));
        QCOMPARE(InviteController::sentSentence(QStringLiteral("a@b.org"), false), QStringLiteral("Invitation sent to a@b.org. Its link could not be copied."));
    }

    void roleCard_data()
    {
        QTest::addColumn<std::optional<QStringList>>("permissions");
        QTest::addColumn<int>("may");
        QTest::addColumn<QString>("firstLine");
        // An empty optional, not an empty list: the role has no permissions value at all. Every
        // line then lands among those the role may not do, and the first of them starts with the
        // dash.
        QTest::newRow("no permissions at all") << std::optional<QStringList>() << 0
                                               << QStringLiteral("\u2014  Be chosen as the inspector who signed a licence");
        QTest::newRow("every key") << std::optional<QStringList>(QStringList { permission::listed, permission::licencesOwn, permission::licencesAll,
            permission::inspect, permission::suspendRequest, permission::people, permission::settings })
                                   << 7 << QStringLiteral("\u2713  Be chosen as the inspector who signed a licence");
        // Two keys go in but one line is expected, since the unknown key is passed over. The
        // settings line comes first because it is the single permitted one.
        QTest::newRow("a key the table does not list") << std::optional<QStringList>(QStringList { QStringLiteral("qel.fly"), permission::settings }) << 1
                                                       << QStringLiteral("\u2713  Change the section's settings");
    }
    void roleCard()
    {
        QFETCH(std::optional<QStringList>, permissions);
        QFETCH(int, may);
        QFETCH(QString, firstLine);
        QelRole role;
        role.id = QStringLiteral("senior_inspector");
        role.name = QStringLiteral("Senior inspector");
        role.permissions = permissions;
        // The namespace is spelled out because the test method of the same name hides the free
        // function inside this class.
        const QVariantMap card = vorda::roleCard(role);
        QCOMPARE(card["key"].toString(), QStringLiteral("role-senior_inspector"));
        QCOMPARE(card["title"].toString(), QStringLiteral("SENIOR INSPECTOR MAY"));
        const QStringList mayLines = card["may"].toStringList();
        const QStringList mayNot = card["mayNot"].toStringList();
        QCOMPARE(mayLines.size(), may);
        // Every permission in the table must land in exactly one of the two lists: with 1
        // permitted line there have to be 6 others.
        QCOMPARE(mayLines.size() + mayNot.size(), 7);
        QCOMPARE(mayLines.isEmpty() ? mayNot.first() : mayLines.first(), firstLine);
        // The flags under "has" are a second form of the same answer, so their count of true
        // values has to agree with the permitted lines.
        QCOMPARE(card["has"].toList().count(true), may);
        // A key the table does not know must not leak into either list as raw text.
        QVERIFY(!(mayLines + mayNot).join(' ').contains(QStringLiteral("fly")));
    }

    void inviteErrors_data()
    {
        QTest::addColumn<InviteForm>("form");
        QTest::addColumn<QStringList>("errors");
        // The values follow the order in which the form declares its fields. The empty third one
        // is the second name, which may be left out without an error.
        const InviteForm good { QStringLiteral("Sergeant"), QStringLiteral("Ann"), QString(), QStringLiteral("Bell"), QStringLiteral("ann@saps.example"),
            QStringLiteral("12345") };
        // Copies the good form and changes one field through a member pointer, so that the errors
        // of a row can come from that field alone. The text is read as UTF-8 because one row holds
        // a no-break space.
        const auto with = [good](QString InviteForm::*field, const char *text) {
            InviteForm f = good;
            f.*field = QString::fromUtf8(text);
            return f;
        };
        QTest::newRow("all good, no second name") << good << QStringList {};
        // The expected keys are in alphabetical order because QMap::keys returns them sorted; a
        // row listing them in the form's order would fail.
        QTest::newRow("nothing typed") << InviteForm {} << QStringList { "email", "force", "given", "last", "rank" };
        QTest::newRow("rank of one letter") << with(&InviteForm::rank, "A") << QStringList { "rank" };
        QTest::newRow("rank of two letters") << with(&InviteForm::rank, "Lt") << QStringList {};
        // Three blanks would be long enough by plain length, so this row holds the check to
        // counting what remains after trimming.
        QTest::newRow("rank of blanks") << with(&InviteForm::rank, "   ") << QStringList { "rank" };
        QTest::newRow("four digits") << with(&InviteForm::force, "1234") << QStringList { "force" };
        // The upper edge of 5 to 10 digits. The good form's 12345 is the lower edge, and the rows
        // with 4 and 11 digits lie just outside.
        QTest::newRow("ten digits") << with(&InviteForm::force, "1234567890") << QStringList {};
        QTest::newRow("eleven digits") << with(&InviteForm::force, "12345678901") << QStringList { "force" };
        QTest::newRow("five digits in blanks") << with(&InviteForm::force, " 12345 ") << QStringList {};
        QTest::newRow("a letter among the digits") << with(&InviteForm::force, "12a45") << QStringList { "force" };
        // Would slip through a check that merely parses a number, as "+12345" converts to an
        // integer without trouble.
        QTest::newRow("a sign") << with(&InviteForm::force, "+12345") << QStringList { "force" };
        QTest::newRow("two at signs") << with(&InviteForm::email, "a@b@c.org") << QStringList { "email" };
        QTest::newRow("no full stop after the at") << with(&InviteForm::email, "a.b@example") << QStringList { "email" };
        QTest::newRow("a blank inside") << with(&InviteForm::email, "a b@example.org") << QStringList { "email" };
        QTest::newRow("a no-break space inside") << with(&InviteForm::email, "a\u00A0b@example.org") << QStringList { "email" };
        // Blanks around an address are forgiven, while the two rows above show that a blank inside
        // it, plain or no-break, is an error.
        QTest::newRow("address in blanks") << with(&InviteForm::email, "  a@b.org ") << QStringList {};
        QTest::newRow("first name of blanks") << with(&InviteForm::given, "  ") << QStringList { "given" };
    }
    void inviteErrors()
    {
        QFETCH(InviteForm, form);
        QFETCH(QStringList, errors);
        const QMap<QString, QString> found = InviteController::inviteErrors(form);
        QCOMPARE(found.keys(), errors);
        // The wording is compared where the key was found; the comparison of keys above already
        // fails a row that has one too many or too few.
        if (found.contains(QStringLiteral("email")))
            QCOMPARE(found.value(QStringLiteral("email")), QStringLiteral("Their work email, like name@example.org."));
        if (found.contains(QStringLiteral("force")))
            QCOMPARE(found.value(QStringLiteral("force")), QStringLiteral("Their force number: 5 to 10 digits."));
    }

    // Each rule on both sides of its breakpoint.
    void layoutByWidth_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("value");
        // Widths and values carry a decimal point because a qreal column does not accept an int,
        // and Qt Test finds that out at run time.
        QTest::newRow("invite: the side column from 980, not at 979") << "invite wide" << 979.0 << 0.0;
        QTest::newRow("invite: the side column at 980") << "invite wide" << 980.0 << 1.0;
        QTest::newRow("invite: the form takes the width without it") << "invite form width" << 979.0 << 979.0;
        // At 1200 the side column is shown, so the form gets 1200 - 32 - 380 = 788. The row above
        // is below the breakpoint, where nothing is taken off.
        QTest::newRow("invite: the form leaves 32 and the side's 380") << "invite form width" << 1200.0 << 1200.0 - 32 - 380;
        QTest::newRow("invite: one field a line at 439") << "invite field columns" << 439.0 << 1.0;
        QTest::newRow("invite: two fields at 440") << "invite field columns" << 440.0 << 2.0;
        QTest::newRow("invite: two fields at 719") << "invite field columns" << 719.0 << 2.0;
        QTest::newRow("invite: three fields at 720") << "invite field columns" << 720.0 << 3.0;
        QTest::newRow("invite: one role a line at 439") << "invite role columns" << 439.0 << 1.0;
        QTest::newRow("invite: two roles at 440") << "invite role columns" << 440.0 << 2.0;
        QTest::newRow("roles: cards at 899") << "roles as table" << 899.0 << 0.0;
        QTest::newRow("roles: the table at 900") << "roles as table" << 900.0 << 1.0;
        QTest::newRow("section: groups stacked at 639") << "section groups side by side" << 639.0 << 0.0;
        QTest::newRow("section: groups side by side at 640") << "section groups side by side" << 640.0 << 1.0;
    }
    void layoutByWidth()
    {
        QFETCH(QString, rule);
        QFETCH(qreal, width);
        QTEST(layoutRule(rule, width), "value");
    }
};

// Runs without a GUI application, since the tested functions need no window. The class is defined
// in a .cpp file, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(SectionTextsTest)
#include "section_texts_test.moc"
