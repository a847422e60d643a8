/*
 * Runs the feed update framework against canned HTTP answers and a temporary directory, from
 * reading the feed to starting the updater. A test puts a feed and a package into m_http, gets a
 * framework that is already set up, and lets checkForUpdate choose, download and verify. It then
 * looks at the requests sent, the files left in the packages directory and the recorded launch.
 * These members are shared by the tests, so init resets them before each run. Version ordering and
 * the updater's start arguments are tested directly, without a framework.
 */
#include "updates/feed_update_framework.h"
#include "updates/semantic_version.h"

#include <QCoro/QCoroTask>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <map>

using namespace vorda;

namespace {

// Serves canned answers by path, so that the feed layer's own checks are what runs.
class CannedHttp final : public HttpClient
{
public:
    // Keyed by path alone: host and query play no part, so the feed is found whatever version the
    // query reports.
    std::map<QString, HttpResponse> answers;
    QList<QUrl> requests;
    QCoro::Task<HttpResponse> send(HttpRequest request) override
    {
        // Recorded before the lookup, so requests that end in 404 are listed too.
        requests.append(request.url);
        auto it = answers.find(request.url.path());
        // The answer is copied out of the map, so the same path can be asked again.
        co_return it == answers.end() ? HttpResponse { 404, {}, "not found" } : it->second;
    }
};

// 20 bytes long: 4 up to and including \x04, then 16 of text. The size messages in failures_data
// depend on this length.
const QByteArray package = "PK\x03\x04 the new version";

QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The hash and size match package for any version, so a test can spoil one field and leave the
// rest valid. The file name says "full" even for a delta, which leaves Type as the field that
// tells the two apart.
QJsonObject asset(const QString &version, const QString &type = QStringLiteral("Full"), const QString &id = QStringLiteral("VordaInspect"))
{
    return QJsonObject { { "PackageId", id }, { "Version", version }, { "Type", type },
        { "FileName", QStringLiteral("VordaInspect-%1-full.nupkg").arg(version) }, { "SHA256", sha256(package) }, { "Size", package.size() } };
}

QByteArray feedOf(const QJsonArray &assets)
{
    return QJsonDocument(QJsonObject { { "Assets", assets } }).toJson();
}

// QCoro::waitFor never returns when the task throws; this catches it first.
template<typename T> QCoro::Task<QString> failureOf(QCoro::Task<T> task)
{
    try {
        // A QCoro task can be moved but not copied. The parameter is taken by value, so the task
        // lives in this coroutine's frame while it is awaited.
        co_await std::move(task);
    } catch (const std::exception &e) {
        co_return QString::fromUtf8(e.what());
    }
    // Empty means the task did not throw; callers use isEmpty to tell the two outcomes apart.
    co_return QString();
}

// The address given to setUp in framework() plus the feed's file name, without the query.
const QString feedPath = QStringLiteral("/inspect/win/releases.win.json");

} // namespace

Q_DECLARE_METATYPE(std::optional<QString>)

class UpdateFeedTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    CannedHttp m_http;
    QStringList m_launched;
    bool m_quit = false;

    // Builds a framework with a fake installation and calls setUp on it, so callers can check for
    // updates at once. The callbacks capture this, so the result must not outlive the test object.
    std::unique_ptr<FeedUpdateFramework> framework(const QString &running = QStringLiteral("1.2.0"))
    {
        const QString root = m_dir.path();
        // Root and version are captured by value, because the callback is kept beyond this call.
        auto locate = [root, running]() -> std::optional<FeedUpdateFramework::Installation> {
            return FeedUpdateFramework::Installation { "VordaInspect", running, root + "/Update.exe", root, root + "/packages" };
        };
        auto launch = [this](const QString &program, const QStringList &args) {
            // The program goes first and its arguments follow, so value(0) is the program and
            // mid(1) the arguments. Nothing is really started; true reports a successful launch.
            m_launched = QStringList { program } + args;
            return true;
        };
        auto fw = std::make_unique<FeedUpdateFramework>(m_http, locate, launch, [this] {
            m_quit = true;
        });
        // The address ends in a slash here, and feedPath still has a single one before the file
        // name.
        fw->setUp(QStringLiteral("https://updates.example.org/inspect/win/"));
        return fw;
    }

    QStringList packagesLeft() const
    {
        // A directory that does not exist gives an empty list, so this also works before anything
        // was downloaded.
        return QDir(m_dir.path() + "/packages").entryList(QDir::Files);
    }

private slots:
    void init()
    {
        // Qt Test uses one object for all test functions and data rows, so answers and requests
        // would otherwise carry over. Assigning keeps the member at its address.
        m_http = CannedHttp();
        m_launched.clear();
        m_quit = false;
        QDir(m_dir.path() + "/packages").removeRecursively();
    }

    void versionOrder_data()
    {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("higher");
        // Compared as text, "1.9.0" would come after "1.10.0", because 9 sorts after 1. The parts
        // have to be compared as numbers, and the same goes for beta.2 and beta.10.
        QTest::newRow("numeric parts") << "1.9.0"
                                       << "1.10.0";
        QTest::newRow("pre-release identifiers") << "1.3.0-beta.2"
                                                 << "1.3.0-beta.10";
        QTest::newRow("pre-release before release") << "1.3.0-rc.1"
                                                    << "1.3.0";
        QTest::newRow("numeric before text") << "1.3.0-1"
                                             << "1.3.0-alpha";
        QTest::newRow("shorter pre-release first") << "1.3.0-alpha"
                                                   << "1.3.0-alpha.1";
    }
    void versionOrder()
    {
        QFETCH(QString, lower);
        QFETCH(QString, higher);
        // The result is dereferenced unchecked, so both texts in a row must be valid versions.
        QVERIFY(*SemanticVersion::parse(lower) < *SemanticVersion::parse(higher));
        // Build metadata takes no part in equality: 1.3.0+build.7 and 1.3.0 are the same version.
        QVERIFY(*SemanticVersion::parse("1.3.0+build.7") == *SemanticVersion::parse("1.3.0"));
        // Two parts are too few, and a leading zero is not allowed; both give no version instead
        // of a corrected one.
        QCOMPARE(SemanticVersion::parse("1.3"), std::nullopt);
        QCOMPARE(SemanticVersion::parse("01.3.0"), std::nullopt);
    }

    void selection_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<std::optional<QString>>("found");
        const std::optional<QString> none;
        // 1.2.5 is newer than the running version too, but 1.3.0 is higher. The delta with the
        // same version must not take the full package's place.
        QTest::newRow("highest full package") << "1.2.0" << feedOf({ asset("1.3.0"), asset("1.3.0", "Delta"), asset("1.2.5") })
                                              << std::optional<QString>("1.3.0");
        QTest::newRow("numeric order") << "1.9.0" << feedOf({ asset("1.10.0") }) << std::optional<QString>("1.10.0");
        QTest::newRow("pre-release order") << "1.3.0-beta.2" << feedOf({ asset("1.3.0-beta.10") }) << std::optional<QString>("1.3.0-beta.10");
        QTest::newRow("build metadata only is not newer") << "1.3.0" << feedOf({ asset("1.3.0+meta") }) << none;
        QTest::newRow("running with build metadata") << "1.2.0+build.5" << feedOf({ asset("1.3.0") }) << std::optional<QString>("1.3.0");
        // Only the entry that cannot be parsed is left out; the valid one after it is still found.
        // A version that is not a text fails the whole feed instead, as failures_data shows.
        QTest::newRow("a bad version is skipped") << "1.2.0" << feedOf({ asset("1.x"), asset("1.2.1") }) << std::optional<QString>("1.2.1");
        QTest::newRow("only a newer delta") << "1.2.0" << feedOf({ asset("1.3.0", "Delta") }) << none;
        // 9.0.0 would win on version alone, so this row depends on the package id being compared.
        QTest::newRow("another application's package") << "1.2.0" << feedOf({ asset("9.0.0", "Full", "Other") }) << none;
        QTest::newRow("older or equal only") << "1.2.0" << feedOf({ asset("1.2.0"), asset("1.1.0") }) << none;
        QTest::newRow("empty feed") << "1.2.0" << QByteArray(R"({"Assets":[]})") << none;
        QTest::newRow("no assets key") << "1.2.0" << QByteArray("{}") << none;
        QByteArray lower = feedOf({ asset("1.3.0") });
        // The quotes are part of the search, so only whole keys change. PackageId, FileName and
        // Size keep their case, which makes this a feed with mixed spelling.
        lower.replace("\"Version\"", "\"version\"").replace("\"Type\"", "\"type\"").replace("\"SHA256\"", "\"sha256\"");
        QTest::newRow("lower-case keys") << "1.2.0" << lower << std::optional<QString>("1.3.0");
    }
    void selection()
    {
        QFETCH(QString, running);
        QFETCH(QByteArray, feed);
        QFETCH(std::optional<QString>, found);
        m_http.answers[feedPath] = HttpResponse { 200, {}, feed };
        // Only the expected version's package is served. Choosing another one would run into a 404
        // and fail the check.
        if (found)
            m_http.answers[QStringLiteral("/inspect/win/VordaInspect-%1-full.nupkg").arg(*found)] = HttpResponse { 200, {}, package };
        auto fw = framework(running);
        QCOMPARE(QCoro::waitFor(fw->checkForUpdate()), found);
        const QUrlQuery query(m_http.requests.first());
        // Decoding restores the "+" of 1.2.0+build.5, so the running version must arrive complete,
        // metadata included.
        QCOMPARE(query.queryItemValue("localVersion", QUrl::FullyDecoded), running);
        // A "+" left as it is reads as a space on the server.
        QVERIFY(!m_http.requests.first().query(QUrl::FullyEncoded).contains(QLatin1Char('+')));
        QCOMPARE(query.queryItemValue("id"), QStringLiteral("VordaInspect"));
        // The check also downloads: a found version leaves exactly its own package on disk, and no
        // result leaves nothing.
        QCOMPARE(packagesLeft(), found ? QStringList { QStringLiteral("VordaInspect-%1-full.nupkg").arg(*found) } : QStringList {});
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<int>("feedStatus");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("packageStatus");
        QTest::addColumn<QString>("failure");
        const QByteArray good = feedOf({ asset("1.3.0") });
        QJsonObject noHash = asset("1.3.0");
        // A SHA1 value is added in its place, so the row shows that it is not accepted instead of
        // SHA-256.
        noHash.remove("SHA256");
        noHash.insert("SHA1", "0000");
        QJsonObject wrongSize = asset("1.3.0");
        // The feed now says 21 bytes while the served body has 20.
        wrongSize.insert("Size", package.size() + 1);
        QJsonObject pathName = asset("1.3.0");
        // Seen from the packages directory, this name leads to Update.exe in the installation
        // root, so it has to be refused before anything is written.
        pathName.insert("FileName", "../Update.exe");
        // "bad" is as long as "new", so the body still has 20 bytes. It passes the size check and
        // only the hash can tell the difference.
        QTest::newRow("SHA-256 wrong") << good << 200 << QByteArray(package).replace("new", "bad") << 200
                                       << QStringLiteral("the update package does not match its SHA-256");
        QTest::newRow("SHA-256 absent") << feedOf({ noHash }) << 200 << package << 200 << QStringLiteral("the update feed's entry for 1.3.0 cannot be checked");
        QTest::newRow("size wrong") << feedOf({ wrongSize }) << 200 << package << 200 << QStringLiteral("the update package has 20 bytes, the feed says 21");
        QTest::newRow("body cut short") << good << 200 << package.left(5) << 200 << QStringLiteral("the update package has 5 bytes, the feed says 20");
        QTest::newRow("file name with a path") << feedOf({ pathName }) << 200 << package << 200
                                               << QStringLiteral("the update feed's entry for 1.3.0 cannot be checked");
        QTest::newRow("truncated JSON") << good.left(20) << 200 << package << 200 << QStringLiteral("the update feed is not valid JSON");
        QTest::newRow("an HTML page") << QByteArray("<html>maintenance</html>") << 200 << package << 200 << QStringLiteral("the update feed is not valid JSON");
        // The entry has no PackageId either, yet it is the version's type that gets reported.
        QTest::newRow("version as a number") << QByteArray(R"({"Assets":[{"Version":1,"Type":"Full"}]})") << 200 << package << 200
                                             << QStringLiteral("the update feed is not valid: a version is not a text");
        // The message names the path only, without host or query.
        QTest::newRow("feed 404") << good << 404 << package << 200 << QStringLiteral("/inspect/win/releases.win.json answered 404");
        QTest::newRow("feed 500") << good << 500 << package << 200 << QStringLiteral("/inspect/win/releases.win.json answered 500");
        QTest::newRow("package 404") << good << 200 << package << 404 << QStringLiteral("/inspect/win/VordaInspect-1.3.0-full.nupkg answered 404");
    }
    void failures()
    {
        QFETCH(QByteArray, feed);
        QFETCH(int, feedStatus);
        QFETCH(QByteArray, body);
        QFETCH(int, packageStatus);
        QFETCH(QString, failure);
        m_http.answers[feedPath] = HttpResponse { feedStatus, {}, feed };
        m_http.answers["/inspect/win/VordaInspect-1.3.0-full.nupkg"] = HttpResponse { packageStatus, {}, body };
        auto fw = framework();
        QCOMPARE(QCoro::waitFor(failureOf(fw->checkForUpdate())), failure);
        // A failed check leaves no file behind, not even a partial or rejected download.
        QCOMPARE(packagesLeft(), QStringList {});
        QCOMPARE(fw->readyPackage(), std::nullopt);
        // With no ready package, applying must throw before the launcher is called; a non-empty
        // text shows that it did.
        QVERIFY(!QCoro::waitFor(failureOf(fw->applyAndRestart())).isEmpty());
        QVERIFY(m_launched.isEmpty());
    }

    // The first two rows fail on the address. The last has a valid address but no installation.
    void refusedBeforeAnyRequest_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<bool>("installed");
        QTest::newRow("http feed") << "http://updates.example.org/inspect/win" << true;
        QTest::newRow("not an address") << "updates/inspect/win" << true;
        QTest::newRow("not installed") << "https://updates.example.org/inspect/win" << false;
    }
    void refusedBeforeAnyRequest()
    {
        QFETCH(QString, feed);
        QFETCH(bool, installed);
        const QString root = m_dir.path();
        // Built by hand because framework() calls setUp itself, and here setUp is expected to
        // throw.
        FeedUpdateFramework fw(m_http, [root, installed]() -> std::optional<FeedUpdateFramework::Installation> {
            if (!installed)
                return std::nullopt;
            return FeedUpdateFramework::Installation { "VordaInspect", "1.2.0", root + "/Update.exe", root, root + "/packages" };
        });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, fw.setUp(feed));
        // A check after the failed setUp must fail as well, and neither call may have sent a
        // request.
        QVERIFY(!QCoro::waitFor(failureOf(fw.checkForUpdate())).isEmpty());
        QVERIFY(m_http.requests.isEmpty());
    }

    void replacesABrokenPackageAndApplies()
    {
        // The init step removed this directory, and opening a file for writing does not create
        // one.
        QDir().mkpath(m_dir.path() + "/packages");
        QFile old(m_dir.path() + "/packages/VordaInspect-1.3.0-full.nupkg");
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Same file name as the coming download but other content, so finding the name on disk
        // must not count as having the package.
        old.write("tampered");
        old.close();
        QFile stale(m_dir.path() + "/packages/VordaInspect-1.1.0-full.nupkg");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        m_http.answers[feedPath] = HttpResponse { 200, {}, feedOf({ asset("1.3.0") }) };
        m_http.answers["/inspect/win/VordaInspect-1.3.0-full.nupkg"] = HttpResponse { 200, {}, package };

        auto fw = framework();
        QCOMPARE(QCoro::waitFor(fw->checkForUpdate()), std::optional<QString>("1.3.0"));
        // The older 1.1.0 file is gone too: a successful check keeps just the package it found.
        QCOMPARE(packagesLeft(), QStringList { "VordaInspect-1.3.0-full.nupkg" });
        QFile kept(*fw->readyPackage());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The name was the same before the check, so only the content proves that the file was
        // replaced.
        QCOMPARE(kept.readAll(), package);

        QCoro::waitFor(fw->applyAndRestart());
        QCOMPARE(m_launched.value(0), m_dir.path() + "/Update.exe");
        QCOMPARE(m_launched.mid(1, 3), (QStringList { "apply", "--package", *fw->readyPackage() }));
        // Reads the argument that follows --waitPid. If the option were missing, indexOf would
        // give -1 and value(0) the program path, which does not equal the process id.
        QCOMPARE(m_launched.value(m_launched.indexOf("--waitPid") + 1), QString::number(QCoreApplication::applicationPid()));
        QVERIFY(m_quit);
    }

    void startArguments()
    {
        // The install and uninstall calls must end at once, while a start after an update goes on
        // as a normal run.
        QCOMPARE(updateStartAction({ "vorda-inspect", "--veloapp-install", "1.2.0" }), UpdateStartAction::exitAtOnce);
        QCOMPARE(updateStartAction({ "vorda-inspect", "--veloapp-uninstall" }), UpdateStartAction::exitAtOnce);
        QCOMPARE(updateStartAction({ "vorda-inspect", "--veloapp-updated", "1.3.0" }), UpdateStartAction::run);
        // The option goes together with its value 1.3.0; the program name and the link stay in
        // order.
        QCOMPARE(withoutUpdateArguments({ "vorda-inspect", "--veloapp-updated", "1.3.0", "vorda-inspect://join?org=a" }),
            (QStringList { "vorda-inspect", "vorda-inspect://join?org=a" }));
    }
};

QTEST_GUILESS_MAIN(UpdateFeedTest)
#include "update_feed_test.moc"
