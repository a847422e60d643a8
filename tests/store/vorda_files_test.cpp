/*
 * Drives the process-wide VordaFiles object against a test backend, from the time before the
 * repository is configured to a download after sign-in. The one test is a chain in which each step
 * needs the state the last one left: a picture waits on disk, is left alone, is uploaded, is
 * cleaned up after, and is fetched back.
 */
#include "repository_harness.h"
#include "store/vorda_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace vorda;
using vorda::testing::awaitTask;
using vorda::testing::RepositoryHarness;

// The process's files follow the one repository: nothing before configure, then its
// support folder, environment and backend client.
class VordaFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void appFollowsTheRepository()
    {
        RepositoryHarness h;
        QVERIFY(h.startBackend());
        const QString support = h.folder.path();
        const QString waiting = support + "/vorda_devl_files/people-pictures/u1/face.png";
        QDir().mkpath(QFileInfo(waiting).absolutePath());
        // A picture counts as waiting through the empty ".waiting" marker beside it, so both files
        // are written.
        for (const QString &path : { waiting, waiting + ".waiting" }) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(path.endsWith(".png") ? "face" : "");
        }

        QVERIFY(!FilesSite::ofRepository());
        QCOMPARE(awaitTask(VordaFiles::app().uploadWaitingFiles()), 0);
        QVERIFY(QFile::exists(waiting + ".waiting"));

        h.configure();
        VordaRepository &repository = h.repository();
        const std::optional<FilesSite> site = FilesSite::ofRepository();
        QVERIFY(site);
        QCOMPARE(site->waitingFilesFolder, QDir(support).filePath("vorda_devl_files"));
        QCOMPARE(site->seenFilesFolder, QDir(support).filePath("vorda_devl_seen"));
        QCOMPARE(site->storage, &repository.backend().storage());

        h.signIn();
        QCOMPARE(awaitTask(VordaFiles::app().uploadWaitingFiles()), 1);
        QCOMPARE(h.backend.object("people-pictures", "u1/face.png"), std::optional<QByteArray>("face"));
        // The upload already took away the picture and its marker. What is left to remove are
        // empty folders, and those are not counted.
        QCOMPARE(awaitTask(VordaFiles::app().cleanWaitingFiles()), 0);
        QVERIFY(!QDir(support + "/vorda_devl_files/people-pictures").exists());

        const std::optional<QString> picture = awaitTask(VordaFiles::app().loadPeoplePicture("u1/face.png"));
        QCOMPARE(picture, std::optional<QString>(support + "/vorda_devl_seen/people-pictures/u1/face.png"));
    }
};

QTEST_GUILESS_MAIN(VordaFilesTest)
#include "vorda_files_test.moc"
