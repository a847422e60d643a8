#include "await_task.h"
#include "backend/backend_client.h"
#include "demo_users.h"
#include "preference_store.h"
#include "store/vorda_files.h"
#include "store/vorda_repository.h"
#include "test_backend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vorda;
using vorda::testing::awaitTask;
using vorda::testing::TestBackend;

// The process's files follow the one repository: nothing before configure, then its
// support folder, environment and backend client.
class VordaFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        VordaRepository::resetForTests();
    }

    void appFollowsTheRepository()
    {
        QTemporaryDir dir;
        TestBackend backend;
        QVERIFY(backend.start());
        MemoryPreferenceStore prefs;
        const QString support = dir.filePath("support");
        const QString waiting = support + "/vorda_devl_files/people-pictures/u1/face.png";
        QDir().mkpath(QFileInfo(waiting).absolutePath());
        for (const QString &path : { waiting, waiting + ".waiting" }) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(path.endsWith(".png") ? "face" : "");
        }

        QVERIFY(!FilesSite::ofRepository());
        QCOMPARE(awaitTask(VordaFiles::app().uploadWaitingFiles()), 0);
        QVERIFY(QFile::exists(waiting + ".waiting"));

        RepositoryOptions options;
        options.environment = [&backend] {
            return RepositoryEnvironment { QStringLiteral("devl"), backend.baseUrl().toString(), TestBackend::publicKey() };
        };
        options.supportFolder = support;
        options.preferences = &prefs;
        awaitTask(VordaRepository::configure(options));
        VordaRepository &repository = VordaRepository::requireRepository();
        const std::optional<FilesSite> site = FilesSite::ofRepository();
        QVERIFY(site);
        QCOMPARE(site->waitingFilesFolder, QDir(support).filePath("vorda_devl_files"));
        QCOMPARE(site->seenFilesFolder, QDir(support).filePath("vorda_devl_seen"));
        QCOMPARE(site->storage, &repository.backend().storage());

        awaitTask(
            repository.backend().auth().signInWithPassword(QString::fromLatin1(testing::demo::inspectorEmail), QString::fromLatin1(testing::demo::password)));
        QCOMPARE(awaitTask(VordaFiles::app().uploadWaitingFiles()), 1);
        QCOMPARE(backend.object("people-pictures", "u1/face.png"), std::optional<QByteArray>("face"));
        QCOMPARE(awaitTask(VordaFiles::app().cleanWaitingFiles()), 0);
        QVERIFY(!QDir(support + "/vorda_devl_files/people-pictures").exists());

        const std::optional<QString> picture = awaitTask(VordaFiles::app().loadPeoplePicture("u1/face.png"));
        QCOMPARE(picture, std::optional<QString>(support + "/vorda_devl_seen/people-pictures/u1/face.png"));
    }
};

QTEST_GUILESS_MAIN(VordaFilesTest)
#include "vorda_files_test.moc"
