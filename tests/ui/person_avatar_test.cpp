#include "kit_scene.h"
#include "section_fixture.h"
#include "store/vorda_files.h"
#include "ui/fonts.h"
#include "ui/person_picture.h"
#include "ui/profile_picture.h"
#include "ui/theme.h"

#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)

using namespace vorda;
using namespace vorda::testing;

namespace {

const QString adminPicture = QStringLiteral("00000000-0000-4000-8000-000000000002/avatar.png");

QString storagePath(const QString &objectPath)
{
    return QStringLiteral("/storage/v1/object/authenticated/people-pictures/") + objectPath;
}

bool loadEnded(const QString &objectPath)
{
    const std::optional<PictureLoad> load = VordaFiles::app().pictureCache().find(PictureCache::keyFor(objectPath));
    return load && load->isDone();
}

} // namespace

// The person avatar over the real picture cache, the mirror and the test backend's storage.
class PersonAvatarTest : public QObject
{
    Q_OBJECT

private:
    Theme m_theme { nullptr };
    QStringList m_paths;

    // Two avatars of the named person; the picture of each, as the scene holds them.
    std::unique_ptr<KitScene> avatars(const QString &picturePath, int count = 2)
    {
        m_paths.append(picturePath);
        auto scene = std::make_unique<KitScene>(QSize(200, 100));
        QString body = QStringLiteral("Row { ");
        for (int i = 0; i < count; ++i)
            body += QStringLiteral("PersonAvatar { objectName: \"a%1\"; name: \"Pieter van Wyk\"; picturePath: \"%2\" } ").arg(i).arg(picturePath);
        if (!scene->load(body + QLatin1Char('}')))
            return nullptr;
        return scene;
    }
    static PersonPicture *pictureOf(KitScene &scene, int i)
    {
        return qobject_cast<PersonPicture *>(findItem(scene.find(QStringLiteral("a%1").arg(i)), QStringLiteral("avatar-picture")));
    }
    static QQuickItem *initialsOf(KitScene &scene, int i)
    {
        return findItem(scene.find(QStringLiteral("a%1").arg(i)), QStringLiteral("avatar-initials"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(registerFonts().isEmpty());
        Theme::setCurrent(&m_theme);
    }
    void cleanup()
    {
        // The cache lives as long as the process; each test starts without the pictures
        // of the one before.
        for (const QString &path : std::as_const(m_paths))
            VordaFiles::app().pictureCache().forgetCachedPicture(PictureCache::keyFor(path));
        m_paths.clear();
    }

    void twoAvatarsOfOnePersonShareOneFetch()
    {
        SectionFixture f;
        QVERIFY(f.startAs(demo::adminEmail));
        auto scene = avatars(adminPicture);
        QVERIFY(scene);
        QTRY_VERIFY(pictureOf(*scene, 0)->shown());
        QVERIFY(pictureOf(*scene, 1)->shown());
        QVERIFY(!initialsOf(*scene, 0)->isVisible());
        QCOMPARE(f.requestsTo(storagePath(adminPicture)), 1);

        // A later avatar of the same picture is drawn from the cache.
        auto later = avatars(adminPicture, 1);
        QVERIFY(later);
        QTRY_VERIFY(pictureOf(*later, 0)->shown());
        QCOMPARE(f.requestsTo(storagePath(adminPicture)), 1);
    }

    // A failed fetch shows the initials; the picture is asked for again only once the
    // failure is forgotten.
    void aFailedFetchFallsBackToTheInitials()
    {
        SectionFixture f;
        QVERIFY(f.startAs(demo::adminEmail));
        f.backend.failNext(storagePath(adminPicture), 503);
        auto scene = avatars(adminPicture);
        QVERIFY(scene);
        QTRY_VERIFY(loadEnded(adminPicture));
        QVERIFY(!pictureOf(*scene, 0)->shown());
        QVERIFY(initialsOf(*scene, 1)->isVisible());
        QCOMPARE(initialsOf(*scene, 1)->property("text").toString(), QStringLiteral("PW"));

        auto soon = avatars(adminPicture, 1);
        QVERIFY(soon);
        QVERIFY(!pictureOf(*soon, 0)->shown());
        QCOMPARE(f.requestsTo(storagePath(adminPicture)), 1);

        VordaFiles::app().pictureCache().forgetCachedPicture(PictureCache::keyFor(adminPicture));
        auto again = avatars(adminPicture, 1);
        QVERIFY(again);
        QTRY_VERIFY(pictureOf(*again, 0)->shown());
        QCOMPARE(f.requestsTo(storagePath(adminPicture)), 2);
    }

    // An avatar that stays on screen and has its path set again, to the same path, asks
    // the cache again: a failure the cache has forgotten is fetched anew, one it still
    // remembers is not, and a picture that shows stays without a fetch.
    void anAvatarSetAgainAsksTheCacheAgain_data()
    {
        QTest::addColumn<bool>("failFirst");
        QTest::addColumn<bool>("forget");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("requests");
        QTest::newRow("a failure still remembered") << true << false << false << 1;
        QTest::newRow("a failure forgotten") << true << true << true << 2;
        QTest::newRow("a picture that shows") << false << false << true << 1;
    }
    void anAvatarSetAgainAsksTheCacheAgain()
    {
        QFETCH(bool, failFirst);
        QFETCH(bool, forget);
        QFETCH(bool, shown);
        QFETCH(int, requests);
        SectionFixture f;
        QVERIFY(f.startAs(demo::adminEmail));
        if (failFirst)
            f.backend.failNext(storagePath(adminPicture), 503);
        auto scene = avatars(adminPicture, 1);
        QVERIFY(scene);
        PersonPicture *picture = pictureOf(*scene, 0);
        QTRY_VERIFY(loadEnded(adminPicture));
        QCOMPARE(picture->shown(), !failFirst);
        if (forget)
            VordaFiles::app().pictureCache().forgetCachedPicture(PictureCache::keyFor(adminPicture));

        QSignalSpy shownChanged(picture, &PersonPicture::shownChanged);
        scene->find(QStringLiteral("a0"))->setProperty("picturePath", adminPicture);
        QTRY_VERIFY(loadEnded(adminPicture));
        QTRY_COMPARE(picture->shown(), shown);
        QCOMPARE(initialsOf(*scene, 0)->isVisible(), !shown);
        QCOMPARE(f.requestsTo(storagePath(adminPicture)), requests);
        if (!failFirst)
            QVERIFY(shownChanged.isEmpty()); // the picture did not blink
    }

    void aFileThatIsNoPictureShowsTheInitials()
    {
        SectionFixture f;
        QVERIFY(f.startAs(demo::adminEmail));
        const QString path = QStringLiteral("someone/not-a-picture.png");
        f.backend.putObject(QStringLiteral("people-pictures"), path, "<html>not a picture</html>");
        auto scene = avatars(path, 1);
        QVERIFY(scene);
        QTRY_VERIFY(loadEnded(path));
        QVERIFY(!pictureOf(*scene, 0)->shown());
        QVERIFY(initialsOf(*scene, 0)->isVisible());
    }

    // A new path drops the old picture at once: the initials show until the new one came.
    void aNewPathStartsAfresh()
    {
        SectionFixture f;
        QVERIFY(f.startAs(demo::adminEmail));
        auto scene = avatars(adminPicture, 1);
        QVERIFY(scene);
        PersonPicture *picture = pictureOf(*scene, 0);
        QTRY_VERIFY(picture->shown());
        const QString other = QStringLiteral("00000000-0000-4000-8000-000000000001/avatar.png");
        m_paths.append(other);
        picture->setPath(other);
        QVERIFY(!picture->shown());
        QTRY_VERIFY(picture->shown());
        picture->setPath(QString());
        QVERIFY(!picture->shown());
    }

    // The top bar's badge: the signed-in person's own picture path, followed through the
    // "my_profile" counter.
    void theBadgeFollowsTheProfile()
    {
        SectionFixture f;
        QVERIFY(f.startAs(demo::adminEmail));
        ProfilePicture profile;
        QSignalSpy changed(&profile, &ProfilePicture::pathChanged);
        QTRY_COMPARE(profile.path(), adminPicture);

        f.live->bumpCounters({ QStringLiteral("my_profile") });
        QTest::qWait(0);
        QCOMPARE(changed.count(), 1);

        const QString fresh = QStringLiteral("00000000-0000-4000-8000-000000000002/new.png");
        f.backend.updateRows(QStringLiteral("my_profile"), QStringLiteral("00000000-0000-4000-8000-000000000002"), { { "picture_path", fresh } });
        awaitTask(refreshAndReconcile<MyProfile>());
        f.live->bumpCounters({ QStringLiteral("qel_people") });
        QTest::qWait(0);
        QCOMPARE(profile.path(), adminPicture);
        f.live->bumpCounters({ QStringLiteral("my_profile") });
        QTRY_COMPARE(profile.path(), fresh);
    }

    void theBadgeShowsThePicture()
    {
        SectionFixture f;
        QVERIFY(f.startAs(demo::adminEmail));
        m_paths.append(adminPicture);
        KitScene scene(QSize(100, 100));
        QVERIFY(scene.load(QStringLiteral("UserBadge { name: \"Pieter van Wyk\" }")));
        QTRY_VERIFY(scene.find<PersonPicture>(QStringLiteral("avatar-picture"))->shown());
    }
};

QTEST_MAIN(PersonAvatarTest)
#include "person_avatar_test.moc"
