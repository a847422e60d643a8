/*
 * Follows a person's picture from its object path to a local file, with the harness's backend as
 * the storage. A waiting copy wins over a seen copy, and a download happens only when neither
 * exists. On top of that, pictureFor shares one load per path through the cache, where a failed
 * fetch expires by the test clock but a refused path stays. Each test gets its own fixture, so
 * request counts and log lines start from nothing.
 */
#include "files_fixture.h"
#include "store/people_pictures.h"
#include "store/vorda_files.h"
#include "vorda_log.h"

#include <QTest>

using namespace vorda;
using vorda::testing::awaitTask;
using vorda::testing::FilesFixture;

namespace {

// Names the storage bucket and also the folder used below the seen and waiting folders.
const QString kPictures = QStringLiteral("people-pictures");

// Wraps a load in a task, the form awaitTask takes. The load is passed by value so that it lives
// in the coroutine until the wait is over.
QCoro::Task<std::optional<QString>> ended(PictureLoad load)
{
    co_return co_await load;
}

std::optional<QString> result(PictureLoad load)
{
    return awaitTask(ended(std::move(load)));
}

// A missing file reads as empty, just like an empty one, so the tests store contents that are not
// empty.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class PeoplePicturesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FilesFixture> f;
    std::unique_ptr<VordaFiles> files;

    [[nodiscard]] QString seen(const QString &objectPath) const
    {
        return f->site.seenFilesFolder + "/people-pictures/" + objectPath;
    }
    // Each request is listed as its method, a blank and its path, so the filter keeps the
    // downloads.
    [[nodiscard]] int downloads() const
    {
        return int(f->storageRequests().filter("GET ").size());
    }

private slots:
    void init()
    {
        f = std::make_unique<FilesFixture>();
        QVERIFY(f->start());
        files = std::make_unique<VordaFiles>(f->source(), f->cache, f->clock);
    }
    // The files object goes first: its source captures a plain pointer to the fixture, and it was
    // given the fixture's cache and clock.
    void cleanup()
    {
        files.reset();
        f.reset();
    }

    void downloadsOnceThenFromTheSeenCopy()
    {
        f->backend.putObject(kPictures, "u1/Ann Bell.png", "picture");

        const std::optional<QString> first = awaitTask(files->loadPeoplePicture("u1/Ann Bell.png"));
        QCOMPARE(first, std::optional<QString>(seen("u1/Ann Bell.png")));
        QCOMPARE(contentOf(*first), QByteArray("picture"));
        QVERIFY(!QFile::exists(*first + ".part"));
        // Comparing the whole list also proves that no other storage request was made.
        QCOMPARE(f->storageRequests(), QStringList { "GET /storage/v1/object/authenticated/people-pictures/u1/Ann Bell.png" });

        // Fetched once: a changed stored picture is not looked at again.
        f->backend.putObject(kPictures, "u1/Ann Bell.png", "changed");
        QCOMPARE(awaitTask(files->loadPeoplePicture("u1/Ann Bell.png")), first);
        QCOMPARE(contentOf(*first), QByteArray("picture"));
        QCOMPARE(downloads(), 1);
    }

    void waitingCopyComesFirst()
    {
        // The three copies differ in content, so the bytes show which one was chosen. No .waiting
        // marker is written, so the file alone is enough to be found.
        f->backend.putObject(kPictures, "u1/face.png", "stored");
        FilesFixture::write(f->site.seenFilesFolder, "people-pictures/u1/face.png", "seen");
        FilesFixture::write(f->site.waitingFilesFolder, "people-pictures/u1/face.png", "not yet uploaded");

        const std::optional<QString> file = awaitTask(files->loadPeoplePicture("u1/face.png"));
        QVERIFY(file);
        QCOMPARE(contentOf(*file), QByteArray("not yet uploaded"));
        QVERIFY(f->storageRequests().isEmpty());
    }

    // Every avatar of one path shares one fetch, also one that failed, until 30 s later.
    void failedFetchIsRetriedOnlyAfter30s_data()
    {
        QTest::addColumn<bool>("serverError");
        QTest::newRow("no such picture") << false;
        QTest::newRow("storage fails") << true;
    }
    void failedFetchIsRetriedOnlyAfter30s()
    {
        QFETCH(bool, serverError);
        const QString path = QStringLiteral("u1/late.png");
        // For a 500 the picture exists and one request is made to fail; in the other case nothing
        // is stored, which gives a 404.
        if (serverError) {
            f->backend.putObject(kPictures, path, "picture");
            f->backend.failNext("/storage/v1/object/authenticated/people-pictures/u1/late.png", 500);
        }
        LogCapture log;
        // Both loads are requested before either is awaited, so one download and one log line show
        // that they share a fetch.
        PictureLoad one = files->pictureFor(path);
        PictureLoad two = files->pictureFor(path);
        QCOMPARE(result(one), std::nullopt);
        QCOMPARE(result(two), std::nullopt);
        QCOMPARE(downloads(), 1);
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().startsWith("VordaFiles: u1/late.png not fetched: storage (" + QString::number(serverError ? 500 : 404)),
            qPrintable(log.lines().first()));
        QVERIFY(!QFile::exists(seen(path)));
        QVERIFY(!QFile::exists(seen(path) + ".part"));

        // The picture is available from here on, so the empty answer just below comes from the
        // remembered failure and not from a new request.
        f->backend.putObject(kPictures, path, "picture");
        // Stops one millisecond short of the limit; the single step further down reaches it
        // exactly, and the entry is then gone.
        f->clock.advance(PeoplePictures::forgetFailedAfterMs - 1);
        QCOMPARE(result(files->pictureFor(path)), std::nullopt);
        QCOMPARE(downloads(), 1);

        f->clock.advance(1);
        QVERIFY(!f->cache.contains(PictureCache::keyFor(path)));
        QCOMPARE(result(files->pictureFor(path)), std::optional<QString>(seen(path)));
        QCOMPARE(downloads(), 2);
        // A picture that was got stays.
        f->clock.advance(2 * PeoplePictures::forgetFailedAfterMs);
        QVERIFY(f->cache.contains(PictureCache::keyFor(path)));
    }

    void badObjectPathsTouchNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("parent") << "../x";
        QTest::newRow("parent inside") << "u1/../../../x.png";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("drive") << "C:x";
        QTest::newRow("empty segment") << "u1//face.png";
        QTest::newRow("empty") << "";
        QTest::newRow("device") << "u1/CON.png";
    }
    void badObjectPathsTouchNothing()
    {
        QFETCH(QString, path);
        const QStringList before = f->diskEntries();
        LogCapture log;
        QCOMPARE(result(files->pictureFor(path)), std::nullopt);
        QCOMPARE(log.lines(), QStringList { "VordaFiles: " + path + " not fetched: bad object path" });
        QVERIFY(f->storageRequests().isEmpty());
        // The listing includes folders, so even an empty one made on the way would show.
        QCOMPARE(f->diskEntries(), before);
        // The answer would not change: the refusal is kept, not asked for again.
        f->clock.advance(PeoplePictures::forgetFailedAfterMs);
        QVERIFY(f->cache.contains(PictureCache::keyFor(path)));
    }

    // A link in the seen folder must not lead the download out of it.
    void linkOutOfTheSeenFolderIsRefused()
    {
        QTemporaryDir elsewhere;
        f->backend.putObject(kPictures, "u1/face.png", "picture");
        // Creates the parent first so that u1 itself can be the link.
        QVERIFY(QDir().mkpath(f->site.seenFilesFolder + "/people-pictures"));
        QVERIFY(QFile::link(elsewhere.path(), f->site.seenFilesFolder + "/people-pictures/u1"));
        LogCapture log;
        QCOMPARE(awaitTask(files->loadPeoplePicture("u1/face.png")), std::nullopt);
        QCOMPARE(log.lines(), QStringList { "VordaFiles: u1/face.png not fetched: bad object path" });
        QVERIFY(QDir(elsewhere.path()).isEmpty());
        // The backend does hold this picture, so an empty list shows that the path was refused
        // before any request.
        QVERIFY(f->storageRequests().isEmpty());
    }
};

QTEST_GUILESS_MAIN(PeoplePicturesTest)
#include "people_pictures_test.moc"
