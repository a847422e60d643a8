#include "app/access_profile.h"
#include "session_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace vorda;
using namespace vorda::testing;

namespace {

AccessContext twoPlaces()
{
    AccessContext access;
    access.name = QStringLiteral("Thandi");
    access.place = QStringLiteral("North");
    access.role = QStringLiteral("Inspector");
    access.placeId = QStringLiteral("n");
    access.permissions = PermissionSet({ QStringLiteral("qel.inspect"), QStringLiteral("qel.listed") });
    access.places = {
        AccessPlace {
            QStringLiteral("n"), QStringLiteral("North"), QStringLiteral("Inspector"), std::nullopt, PermissionSet({ QStringLiteral("qel.inspect") }) },
        AccessPlace { QStringLiteral("s"), QStringLiteral("South"), QStringLiteral("Admin"), QStringLiteral("setting_up"),
            PermissionSet({ QStringLiteral("qel.people") }) },
    };
    return access;
}

} // namespace

class AccessProfileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cacheTextHasTheUserFirstAndTheKeysInOrder()
    {
        const QString text = accessCacheText(QStringLiteral("u1"), twoPlaces());
        QCOMPARE(text,
            QStringLiteral("{\"user\":\"u1\",\"name\":\"Thandi\",\"place\":\"North\",\"role\":\"Inspector\",\"place_id\":\"n\",\"place_state\":null,"
                           "\"permissions\":[\"qel.inspect\",\"qel.listed\"],\"places\":["
                           "{\"id\":\"n\",\"name\":\"North\",\"role\":\"Inspector\",\"state\":null,\"permissions\":[\"qel.inspect\"]},"
                           "{\"id\":\"s\",\"name\":\"South\",\"role\":\"Admin\",\"state\":\"setting_up\",\"permissions\":[\"qel.people\"]}]}"));
        QCOMPARE(accessFromCacheText(text, QStringLiteral("u1")), std::optional(twoPlaces()));
    }

    void refusalFieldsAreNeitherWrittenNorRead()
    {
        const QString text = accessCacheText(QStringLiteral("u1"), AccessContext::notInSection());
        QVERIFY(!text.contains(QLatin1String("refusal")));
        const auto read = accessFromCacheText(text, QStringLiteral("u1"));
        QVERIFY(read);
        QVERIFY(read->isGranted());
    }

    void readingStoredProfiles_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QStringList>("permissions");

        QTest::newRow("absent texts, permissions and places") << "{\"user\":\"u1\"}" << true << QStringList {};
        QTest::newRow("null permissions and places") << "{\"user\":\"u1\",\"permissions\":null,\"places\":null}" << true << QStringList {};
        QTest::newRow("permission items take their text form")
            << "{\"user\":\"u1\",\"permissions\":[\"qel.inspect\",7,true,\"qel.inspect\"]}" << true << QStringList { "qel.inspect", "7", "true" };
        QTest::newRow("a number for a text") << "{\"user\":\"u1\",\"place\":3}" << false << QStringList {};
        QTest::newRow("a place without an id") << "{\"user\":\"u1\",\"places\":[{\"name\":\"North\"}]}" << false << QStringList {};
        QTest::newRow("a place that is no object") << "{\"user\":\"u1\",\"places\":[\"n\"]}" << false << QStringList {};
        QTest::newRow("another user's profile") << "{\"user\":\"u2\"}" << false << QStringList {};
        QTest::newRow("damaged text") << "{\"user\":\"u1\"" << false << QStringList {};
    }

    void readingStoredProfiles()
    {
        QFETCH(QString, json);
        QFETCH(bool, read);
        QFETCH(QStringList, permissions);
        const auto access = accessFromCacheText(json, QStringLiteral("u1"));
        QCOMPARE(access.has_value(), read);
        if (access)
            QCOMPARE(access->permissions.keys(), permissions);
    }

    void cachedProfileOfAnotherUserIsNotUsedAndStays()
    {
        MemoryPreferenceStore preferences;
        preferences.write(accessCacheKey, accessCacheText(QStringLiteral("B"), twoPlaces()));
        QVERIFY(!loadCachedAccessProfile(preferences, QStringLiteral("A")));
        QVERIFY(!loadCachedAccessProfile(preferences, std::nullopt));
        QVERIFY(loadCachedAccessProfile(preferences, QStringLiteral("B")));
        QVERIFY(preferences.read(accessCacheKey));
    }

    void permissionsAreExactAndARefusalHoldsNone()
    {
        const AccessContext access = twoPlaces();
        QVERIFY(access.hasPermission(QStringLiteral("qel.inspect")));
        QVERIFY(!access.hasPermission(QStringLiteral("QEL.inspect")));
        QVERIFY(!access.hasPermission(QStringLiteral("qel.people")));
        AccessContext refusal = AccessContext::notInSection();
        refusal.permissions.insert(QStringLiteral("qel.inspect"));
        QVERIFY(!refusal.hasPermission(QStringLiteral("qel.inspect")));
    }

    void withPlaceKeepsNameAndPlacesOnly()
    {
        AccessContext access = twoPlaces();
        access.refusalText = QStringLiteral("left over");
        const AccessContext moved = access.withPlace(access.places.at(1));
        QCOMPARE(moved.name, access.name);
        QCOMPARE(moved.places, access.places);
        QCOMPARE(moved.place, std::optional(QStringLiteral("South")));
        QCOMPARE(moved.role, std::optional(QStringLiteral("Admin")));
        QCOMPARE(moved.placeId, std::optional(QStringLiteral("s")));
        QCOMPARE(moved.placeState, std::optional(QStringLiteral("setting_up")));
        QCOMPARE(moved.permissions.keys(), QStringList { "qel.people" });
        QVERIFY(!moved.refusalText);
    }

    void myAccessRows_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("hasPlaceId");

        QTest::newRow("rank and role name") << R"({"section_id":"s1","section_name":"North","rank":"Captain","role_name":"Inspector"})"
                                            << "North"
                                            << "Captain \u00B7 Inspector" << true;
        QTest::newRow("role name alone") << R"({"section_id":"s1","section_name":"North","role_name":"Inspector"})"
                                         << "North"
                                         << "Inspector" << true;
        QTest::newRow("neither, null section name") << R"({"section_id":null,"section_name":null,"rank":5})"
                                                    << "VORDA"
                                                    << "" << false;
        QTest::newRow("no section name at all") << R"({})"
                                                << "VORDA"
                                                << "" << false;
    }

    void myAccessRows()
    {
        QFETCH(QString, row);
        QFETCH(QString, place);
        QFETCH(QString, role);
        QFETCH(bool, hasPlaceId);
        const AccessContext access = accessFromMyAccessRow(QJsonDocument::fromJson(row.toUtf8()).object(), QStringLiteral("Thandi"));
        QCOMPARE(access.name, std::optional(QStringLiteral("Thandi")));
        QCOMPARE(access.place, std::optional(place));
        QCOMPARE(access.role, std::optional(role));
        QCOMPARE(access.placeId.has_value(), hasPlaceId);
        QVERIFY(!access.placeState);
        QVERIFY(access.places.isEmpty());
    }

    void myAccessRowsOfTheWrongKindFail_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("a permission that is no text") << R"({"permissions":["qel.inspect",3]})";
        QTest::newRow("a section id that is no text") << R"({"section_id":12})";
        QTest::newRow("a section name that is no text") << R"({"section_name":true})";
    }

    void myAccessRowsOfTheWrongKindFail()
    {
        QFETCH(QString, row);
        QVERIFY_THROWS_EXCEPTION(AccessFormatError, accessFromMyAccessRow(QJsonDocument::fromJson(row.toUtf8()).object(), QString()));
    }

    // Against the test backend.

    void fetchGivesTheGrantedProfileOfADemoUser()
    {
        SessionFixture f;
        QVERIFY(f.startBackend());
        f.startSession();
        f.signIn(demo::inspectorEmail);
        const AccessContext access = awaitTask(fetchAccessProfile(f.session->backendClient(), f.session->currentUserId(), QStringLiteral("ignored")));
        QVERIFY(access.isGranted());
        QCOMPARE(access.name, std::optional(QStringLiteral("Thandi Mokoena")));
        QCOMPARE(access.placeId, std::optional(QString::fromLatin1(demo::sectionId)));
        QVERIFY(access.hasPermission(permission::inspect));
        QVERIFY(!access.hasPermission(permission::people));
        QVERIFY(access.places.isEmpty());
    }

    void fetchGivesTheRefusalForAnEmptyAnswer()
    {
        SessionFixture f;
        QVERIFY(f.startBackend());
        f.startSession();
        f.signIn(demo::refusedEmail);
        const AccessContext access = awaitTask(fetchAccessProfile(f.session->backendClient(), f.session->currentUserId(), std::nullopt));
        QCOMPARE(access.refusalTitle, std::optional(QStringLiteral("Not part of an Explosives Section")));
        QCOMPARE(access.refusalText,
            std::optional(QStringLiteral("VORDA Inspect is for the Explosives Section's people. Your section's admin invites you by email.")));
        QVERIFY(access.permissions.isEmpty());
        QVERIFY(!access.name && !access.place && !access.role && !access.placeId);
        QCOMPARE(f.requestsTo(QStringLiteral("/rest/v1/users")), 0);
    }

    void fetchUsesTheFirstRowOnly()
    {
        SessionFixture f;
        QVERIFY(f.startBackend());
        f.startSession();
        f.signIn(demo::inspectorEmail);
        f.backend.failNext(QStringLiteral("/rest/v1/rpc/my_access"), 200, 1,
            R"([{"section_id":"first","section_name":"First","permissions":["qel.inspect"]},{"section_id":"second","section_name":"Second"}])");
        const AccessContext access = awaitTask(fetchAccessProfile(f.session->backendClient(), f.session->currentUserId(), std::nullopt));
        QCOMPARE(access.placeId, std::optional(QStringLiteral("first")));
        QCOMPARE(access.place, std::optional(QStringLiteral("First")));
    }

    void fetchFails_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("no users row") << demo::noUsersRowEmail << 0 << QByteArray();
        QTest::newRow("an answer that is no list") << demo::inspectorEmail << 200 << QByteArray(R"({"section_id":"s"})");
        QTest::newRow("a row that is no object") << demo::inspectorEmail << 200 << QByteArray(R"(["s"])");
        QTest::newRow("a server error") << demo::inspectorEmail << 503 << QByteArray();
    }

    void fetchFails()
    {
        QFETCH(QString, email);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        SessionFixture f;
        QVERIFY(f.startBackend());
        f.startSession();
        f.signIn(email.toLatin1().constData());
        if (status)
            f.backend.failNext(QStringLiteral("/rest/v1/rpc/my_access"), status, 1, body);
        bool failed = false;
        try {
            awaitTask(fetchAccessProfile(f.session->backendClient(), f.session->currentUserId(), std::nullopt));
        } catch (const std::exception &) {
            failed = true;
        }
        QVERIFY(failed);
    }
};

QTEST_GUILESS_MAIN(AccessProfileTest)
#include "access_profile_test.moc"
