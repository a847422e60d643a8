/*
 * Tests how files that wait in a local folder are sent to storage and how the folder is cleaned
 * afterwards. A file waits when a ".waiting" marker lies beside it: an upload run sends it,
 * removes both and drops its picture from the cache, while the clean-up removes files without a
 * marker and folders left empty. Runs on one WaitingFiles object take turns. The fixture supplies
 * the folder, the backend and the cache, and a new one is made for each test.
 */
#include "files_fixture.h"
#include "store/waiting_files.h"
#include "vorda_log.h"

#include <QTest>

using namespace vorda;
using vorda::testing::awaitTask;
using vorda::testing::FilesFixture;

namespace {

const QString kPictures = QStringLiteral("people-pictures");

// The name is taken by value so that the coroutine's frame holds its own copy and does not depend
// on the caller's string.
QCoro::Task<std::optional<QString>> fileLoad(QString file)
{
    co_return file;
}

// The task starts when it is called and has nothing to wait for, so the load is complete before it
// reaches the cache.
PictureLoad finishedLoad(const QString &file)
{
    return PictureLoad(fileLoad(file));
}

} // namespace

class WaitingFilesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FilesFixture> f;
    // Built from the fixture's source and cache, so it is made after the fixture and released
    // before it.
    std::unique_ptr<WaitingFiles> files;

private slots:
    void init()
    {
        f = std::make_unique<FilesFixture>();
        QVERIFY(f->start());
        files = std::make_unique<WaitingFiles>(f->source(), f->cache);
    }
    void cleanup()
    {
        files.reset();
        f.reset();
    }

    void uploadSendsAndLeavesTheFolder()
    {
        f->wait("people-pictures/u1/face.png", "new face");
        f->wait("people-pictures/u2/pass.pdf", "pass");
        // Storage already has an object under this name, so the upload has to replace it and not
        // fail on it.
        f->backend.putObject(kPictures, "u1/face.png", "old face");
        // A sent picture must leave the cache, or the old one would go on being shown. The second
        // entry checks that pictures which were not sent stay.
        f->cache.insert("people-pictures/u1/face.png", finishedLoad("old"));
        f->cache.insert("people-pictures/u3/other.png", finishedLoad("other"));

        QCOMPARE(awaitTask(files->uploadWaitingFiles()), 2);

        QCOMPARE(f->backend.object(kPictures, "u1/face.png"), std::optional<QByteArray>("new face")); // replaced
        QCOMPARE(f->backend.object(kPictures, "u2/pass.pdf"), std::optional<QByteArray>("pass"));
        for (const testing::ReceivedRequest &r : f->backend.receivedRequests()) {
            if (r.path.startsWith("/storage/")) {
                // The "x-upsert" header is what asks storage to overwrite an existing object.
                QCOMPARE(r.headers.value("cache-control"), QByteArray("max-age=3600"));
                QCOMPARE(r.headers.value("x-upsert"), QByteArray("true"));
            }
        }
        // Files and markers are gone; the sub-folders stay for the clean-up at start.
        QVERIFY(!f->waiting("people-pictures/u1/face.png"));
        QVERIFY(!f->waiting("people-pictures/u1/face.png.waiting"));
        QVERIFY(!f->waiting("people-pictures/u2/pass.pdf"));
        QVERIFY(!f->waiting("people-pictures/u2/pass.pdf.waiting"));
        QVERIFY(!f->cache.contains("people-pictures/u1/face.png"));
        QVERIFY(f->cache.contains("people-pictures/u3/other.png"));

        // Nothing left to send.
        f->backend.clearReceivedRequests();
        QCOMPARE(awaitTask(files->uploadWaitingFiles()), 0);
        QVERIFY(f->storageRequests().isEmpty());
    }

    // The type follows the last extension, whatever its case: "pass.PDF" is application/pdf and
    // "face.pdf.png" is image/png. The rows with gif and with no extension fall back to
    // image/jpeg.
    void contentTypeByExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("pdf in capitals") << "pass.PDF" << QByteArray("application/pdf");
        QTest::newRow("png") << "face.png" << QByteArray("image/png");
        QTest::newRow("webp mixed case") << "face.WebP" << QByteArray("image/webp");
        QTest::newRow("jpg") << "face.jpg" << QByteArray("image/jpeg");
        QTest::newRow("outside the list") << "face.gif" << QByteArray("image/jpeg");
        QTest::newRow("no extension") << "face" << QByteArray("image/jpeg");
        QTest::newRow("last extension counts") << "face.pdf.png" << QByteArray("image/png");
    }
    void contentTypeByExtension()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, type);
        f->wait("people-pictures/u1/" + name, "bytes");
        QCOMPARE(awaitTask(files->uploadWaitingFiles()), 1);
        const testing::ReceivedRequest upload = f->backend.receivedRequests().last();
        QCOMPARE(upload.path, "/storage/v1/object/people-pictures/u1/" + name);
        QCOMPARE(upload.headers.value("content-type"), type);
    }

    // Each failing file logs and stays with its marker; the others still go.
    void failuresKeepTheFile_data()
    {
        // The first column is the path below the waiting folder. The second is the name used in
        // the log and for the cache key, without the bucket where there is one. The third tells
        // whether a request goes out at all: names that storage should not get, and a marker
        // without its file, are turned down on the device.
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("sent");
        QTest::newRow("storage fails") << "people-pictures/u1/face.png"
                                       << "u1/face.png" << true;
        QTest::newRow("no such bucket") << "documents/u1/pass.pdf"
                                        << "u1/pass.pdf" << true;
        QTest::newRow("marker without its file") << "people-pictures/u1/gone.png"
                                                 << "u1/gone.png" << false;
        QTest::newRow("no bucket part") << "stray.png"
                                        << "stray.png" << false;
        QTest::newRow("drive letter") << "people-pictures/C:x.png"
                                      << "C:x.png" << false;
        QTest::newRow("backslash") << "people-pictures/a\\b.png"
                                   << "a\\b.png" << false;
        QTest::newRow("device name") << "people-pictures/u1/con.png"
                                     << "u1/con.png" << false;
    }
    void failuresKeepTheFile()
    {
        QFETCH(QString, relative);
        QFETCH(QString, shown);
        QFETCH(bool, sent);
        // The "gone" row has a marker but no file, so the helper that writes both cannot be used
        // for it.
        const bool withData = !relative.contains("gone");
        if (withData)
            f->wait(relative, "bytes");
        else
            FilesFixture::write(f->site.waitingFilesFolder, relative + ".waiting", {});
        // A good file waits beside the failing one, to show that one failure does not end the run.
        f->wait("people-pictures/u9/ok.png", "fine");
        if (relative == "people-pictures/u1/face.png")
            f->backend.failNext("/storage/v1/object/people-pictures/u1/face.png", 503);
        f->cache.insert(PictureCache::keyFor(shown), finishedLoad("kept"));

        LogCapture log;
        QCOMPARE(awaitTask(files->uploadWaitingFiles()), 1);

        QVERIFY(f->waiting(relative + ".waiting"));
        QCOMPARE(f->waiting(relative), withData);
        QVERIFY(!f->waiting("people-pictures/u9/ok.png"));
        // The upload failed, so the cached picture must not be dropped.
        QVERIFY(f->cache.contains(PictureCache::keyFor(shown)));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().startsWith("VordaFiles: " + shown + " waits for the next try: "), qPrintable(log.lines().first()));
        // Two requests are the failing file and the good one. One request is the good file alone,
        // the other having been stopped before it was sent.
        QCOMPARE(f->storageRequests().size(), sent ? 2 : 1);

        // The next run tries again, and sends the file once storage takes it.
        f->backend.clearReceivedRequests();
        log.clear();
        const int second = awaitTask(files->uploadWaitingFiles());
        // The 503 was set for one request, so that file goes through now: one sent, no log line.
        // The other rows fail again for the same reason: none sent, one line. That is what 1 -
        // second stands for.
        QCOMPARE(second, relative == "people-pictures/u1/face.png" ? 1 : 0);
        QCOMPARE(log.lines().size(), 1 - second);
    }

    // A caller that comes during a run waits for it and then runs itself: never two runs
    // at once, so a file is never sent twice.
    void callersTakeTurns()
    {
        f->wait("people-pictures/u1/a.png", "a");
        QCoro::Task<int> first = files->uploadWaitingFiles(); // lists a.png and waits for the answer
        QVERIFY(files->isRunning());
        QCoro::Task<int> second = files->uploadWaitingFiles();
        QCoro::Task<int> third = files->uploadWaitingFiles();
        f->wait("people-pictures/u1/b.png", "b"); // arrives during the first run

        // The first run listed the folder before b.png came, so it sends a.png alone. The second
        // lists anew and finds b.png, and the third finds nothing: 1, 1, 0.
        QCOMPARE(awaitTask(std::move(first)), 1);
        QCOMPARE(awaitTask(std::move(second)), 1);
        QCOMPARE(awaitTask(std::move(third)), 0);
        QCOMPARE(f->storageRequests(), QStringList({ "POST /storage/v1/object/people-pictures/u1/a.png", "POST /storage/v1/object/people-pictures/u1/b.png" }));
        QVERIFY(!files->isRunning());
    }

    void cleanDeletesFilesWithoutMarker()
    {
        f->wait("people-pictures/u1/waits.png", "w");
        FilesFixture::write(f->site.waitingFilesFolder, "people-pictures/u1/orphan.png", "o");
        FilesFixture::write(f->site.waitingFilesFolder, "people-pictures/u2/deep/orphan.pdf", "o");
        FilesFixture::write(f->site.waitingFilesFolder, "people-pictures/u3/only.png.waiting", {});
        FilesFixture::write(f->site.waitingFilesFolder, ".hidden", "h");
        QDir().mkpath(f->site.waitingFilesFolder + "/empty/inner");

        // The three are u1/orphan.png, u2/deep/orphan.pdf and .hidden. Removed folders are not
        // counted, and a marker without its file stays, as do the folders above it.
        QCOMPARE(awaitTask(files->cleanWaitingFiles()), 3);

        QStringList left;
        // Hidden entries have to be asked for, or a .hidden file left behind would go unnoticed.
        QDirIterator it(f->site.waitingFilesFolder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            left.append(QDir(f->site.waitingFilesFolder).relativeFilePath(it.next()));
        // The iterator promises no order, so the list is sorted before it is compared.
        left.sort();
        QCOMPARE(left,
            QStringList({ "people-pictures", "people-pictures/u1", "people-pictures/u1/waits.png", "people-pictures/u1/waits.png.waiting", "people-pictures/u3",
                "people-pictures/u3/only.png.waiting" }));
        QVERIFY(QDir(f->site.waitingFilesFolder).exists()); // the folder itself stays
        QVERIFY(f->storageRequests().isEmpty());
    }

    void missingFolderIsNoError()
    {
        LogCapture log;
        QCOMPARE(awaitTask(files->uploadWaitingFiles()), 0);
        QCOMPARE(awaitTask(files->cleanWaitingFiles()), 0);
        QVERIFY(log.lines().isEmpty());
        // Neither call may create the folder as a side effect.
        QVERIFY(!QDir(f->site.waitingFilesFolder).exists());

        // Before the repository is configured there is no site, and so nothing to do.
        WaitingFiles unconfigured(
            [] {
                return std::optional<FilesSite>();
            },
            f->cache);
        // A file does wait in the folder, so the zeros below come from the absent site and not
        // from an empty folder.
        f->wait("people-pictures/u1/a.png", "a");
        QCOMPARE(awaitTask(unconfigured.uploadWaitingFiles()), 0);
        QCOMPARE(awaitTask(unconfigured.cleanWaitingFiles()), 0);
        QVERIFY(f->waiting("people-pictures/u1/a.png.waiting"));
    }

    // The clean-up at start runs after an upload that is under way, not in its middle.
    void cleanWaitsForAnUpload()
    {
        f->wait("people-pictures/u1/a.png", "a");
        FilesFixture::write(f->site.waitingFilesFolder, "people-pictures/u1/orphan.png", "o");
        QCoro::Task<int> upload = files->uploadWaitingFiles();
        QCoro::Task<int> clean = files->cleanWaitingFiles();
        // The clean-up has been called but is still waiting its turn, so the orphan is there.
        QVERIFY(f->waiting("people-pictures/u1/orphan.png"));
        QCOMPARE(awaitTask(std::move(upload)), 1);
        // Just the orphan counts, as the upload had already removed a.png and its marker. That
        // leaves the folder u1 empty, and it goes too.
        QCOMPARE(awaitTask(std::move(clean)), 1);
        QVERIFY(!f->waiting("people-pictures/u1/orphan.png"));
        QVERIFY(!QDir(f->site.waitingFilesFolder + "/people-pictures/u1").exists());
    }
};

QTEST_GUILESS_MAIN(WaitingFilesTest)
#include "waiting_files_test.moc"
