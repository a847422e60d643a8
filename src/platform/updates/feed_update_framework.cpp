/*
 * Finds, downloads and applies desktop updates from an https feed. setUp must succeed first, since
 * it stores the installation and feed address that the other calls need. checkForUpdate then picks
 * a release, makes sure its package lies checked in the packages folder and records path, size and
 * hash. applyAndRestart reads that record, checks the file once more, starts the updater and
 * quits. Failures travel as exceptions, while "no newer version" is an empty result.
 */
#include "feed_update_framework.h"

#include "semantic_version.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QXmlStreamReader>
#include <stdexcept>

namespace vorda {

namespace {

const QString feedFile = QStringLiteral("releases.win.json");

// Inside the coroutines here the exception is stored in the task and reaches whoever awaits it.
[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

// Keys of the feed are matched without regard to case.
QJsonValue field(const QJsonObject &o, const QString &name)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    // Undefined marks an absent key. Its toString() gives an empty text, so a missing Type or
    // PackageId simply fails its comparison.
    return QJsonValue(QJsonValue::Undefined);
}

// The name is joined to the packages folder and the feed address, so separators, drive colons and
// control characters are refused. Two dots in a row are refused anywhere, even in "a..b.nupkg".
bool isBareFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1String("..")))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    return true;
}

// SHA-256 is 32 bytes, hence 64 hex digits; either letter case passes because matches compares
// without regard to case.
bool isSha256Hex(const QString &hex)
{
    if (hex.size() != 64)
        return false;
    for (QChar c : hex) {
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return false;
    }
    return true;
}

QString sha256Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The size is compared first, so a file of the wrong length is refused without being hashed.
bool matches(const QByteArray &bytes, qint64 size, const QString &sha256)
{
    return bytes.size() == size && sha256Of(bytes).compare(sha256, Qt::CaseInsensitive) == 0;
}

// None means the file could not be opened; an empty file gives an empty array instead.
std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool defaultLaunch(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

} // namespace

// One feed entry as read. The file name, hash and size are unchecked until checkForUpdate has
// chosen the entry; a size of -1 means the feed gave no number.
struct FeedUpdateFramework::Asset {
    SemanticVersion version;
    QString fileName;
    QString sha256;
    qint64 size;
};

std::optional<FeedUpdateFramework::Installation> FeedUpdateFramework::locateInstallation()
{
#ifdef Q_OS_WIN
    // <root>\current\<program>.exe, <root>\current\sq.version, <root>\Update.exe
    const QDir current(QCoreApplication::applicationDirPath());
    const QString root = QDir::cleanPath(current.absoluteFilePath(QStringLiteral("..")));
    const QString updater = QDir(root).absoluteFilePath(QStringLiteral("Update.exe"));
    QFile manifest(current.absoluteFilePath(QStringLiteral("sq.version")));
    if (!QFileInfo::exists(updater) || !manifest.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString id, version;
    QXmlStreamReader xml(&manifest);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The first id and the first version in the manifest count; later elements of the same
        // name are passed over. A parse error also ends the loop, and the check below then decides
        // by what was read so far.
        if (xml.name() == QLatin1String("id") && id.isEmpty())
            id = xml.readElementText().trimmed();
        else if (xml.name() == QLatin1String("version") && version.isEmpty())
            version = xml.readElementText().trimmed();
    }
    if (id.isEmpty() || !SemanticVersion::parse(version))
        return std::nullopt;
    return Installation { id, version, updater, root, QDir(root).absoluteFilePath(QStringLiteral("packages")) };
#else
    return std::nullopt;
#endif
}

// An empty launch or quit falls back to the real process start and application quit. An empty
// locate is accepted too and counts as no installation in setUp.
FeedUpdateFramework::FeedUpdateFramework(HttpClient &http, Locator locate, Launcher launch, std::function<void()> quit)
    : m_http(http)
    , m_locate(std::move(locate))
    , m_launch(launch ? std::move(launch) : Launcher(&defaultLaunch))
    , m_quit(quit ? std::move(quit) : std::function<void()>([] {
        QCoreApplication::quit();
    }))
{
}

void FeedUpdateFramework::setUp(const QString &feedUrl)
{
    QString feed = feedUrl;
    while (feed.endsWith(QLatin1Char('/')))
        feed.chop(1);
    const QUrl url(feed);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        fail(QStringLiteral("the update feed is not an https address"));
    auto installation = m_locate ? m_locate() : std::nullopt;
    if (!installation)
        fail(QStringLiteral("desktop updates are unavailable: this copy was not installed by the installer"));
    // Stored after both checks have passed, so a setUp that throws leaves the earlier installation
    // and feed in place.
    m_installation = std::move(installation);
    m_feed = feed;
}

QString FeedUpdateFramework::runningVersion() const
{
    if (!m_installation)
        fail(QStringLiteral("the update layer is not set up"));
    return m_installation->version;
}

// The url is taken by value, so it lives in the coroutine while the request is under way. The
// error text names just the path, leaving out host and query.
QCoro::Task<QByteArray> FeedUpdateFramework::get(QUrl url) const
{
    HttpRequest request;
    request.url = url;
    const HttpResponse response = co_await m_http.send(request);
    if (!response.isSuccess())
        fail(QStringLiteral("%1 answered %2").arg(url.path(), QString::number(response.status)));
    co_return response.body;
}

QCoro::Task<std::optional<QString>> FeedUpdateFramework::checkForUpdate()
{
    if (!m_installation)
        fail(QStringLiteral("the update layer is not set up"));
    // Copied so that the package id and target folder used after the awaits belong to the
    // installation the check began with.
    const Installation installation = *m_installation;
    const auto running = SemanticVersion::parse(installation.version);

    // Encoded here: QUrlQuery leaves a "+" (build metadata) as it is, which reads as a space.
    const auto encoded = [](const QString &value) {
        return QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    QUrl feedUrl(m_feed + QLatin1Char('/') + feedFile);
    // Strict mode takes the values as already encoded: version "1.2.0+5" is sent as "1.2.0%2B5".
    feedUrl.setQuery(QStringLiteral("localVersion=%1&id=%2").arg(encoded(installation.version), encoded(installation.packageId)), QUrl::StrictMode);
    const QByteArray body = co_await get(feedUrl);

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        fail(QStringLiteral("the update feed is not valid JSON"));
    const QJsonValue assets = field(doc.object(), QStringLiteral("Assets"));
    // A missing or null list is accepted and gives no update; any other type that is not an array
    // is an error.
    if (!assets.isUndefined() && !assets.isNull() && !assets.isArray())
        fail(QStringLiteral("the update feed is not valid"));

    std::optional<Asset> best;
    for (const QJsonValue &item : assets.toArray()) {
        if (!item.isObject())
            fail(QStringLiteral("the update feed is not valid"));
        const QJsonObject o = item.toObject();
        const QJsonValue version = field(o, QStringLiteral("Version"));
        // An item that is not an object, or whose version is not a text, rejects the whole feed.
        // An entry of another type or package, or with an unparsable version, is just skipped.
        if (!version.isString())
            fail(QStringLiteral("the update feed is not valid: a version is not a text"));
        if (field(o, QStringLiteral("Type")).toString().compare(QLatin1String("Full"), Qt::CaseInsensitive) != 0)
            continue;
        if (field(o, QStringLiteral("PackageId")).toString().compare(installation.packageId, Qt::CaseInsensitive) != 0)
            continue;
        const auto parsed = SemanticVersion::parse(version.toString());
        if (!parsed)
            continue;
        // Of equal versions the first entry stays. With 1.9.0, 1.10.0 and 1.2.0 in the feed,
        // 1.10.0 is chosen, since the parts compare as numbers.
        if (!best || *parsed > best->version) {
            const QJsonValue size = field(o, QStringLiteral("Size"));
            best = Asset { *parsed, field(o, QStringLiteral("FileName")).toString(), field(o, QStringLiteral("SHA256")).toString(),
                size.isDouble() ? qint64(size.toDouble()) : -1 };
        }
    }
    // An equal or older release counts as no update, and so does a running version that cannot be
    // parsed.
    if (!best || !running || !(best->version > *running))
        co_return std::nullopt;

    // Only the chosen entry is checked here, so a bad older entry does no harm. A bad chosen one
    // fails the check instead of falling back to a lower version.
    if (!isBareFileName(best->fileName) || !isSha256Hex(best->sha256) || best->size <= 0)
        fail(QStringLiteral("the update feed's entry for %1 cannot be checked").arg(best->version.toString()));

    const QString target = QDir(installation.packagesDir).absoluteFilePath(best->fileName);
    const auto existing = readFile(target);
    // A package kept by an earlier check is used again when size and hash still match, which saves
    // the download.
    if (!existing || !matches(*existing, best->size, best->sha256)) {
        const QByteArray package = co_await get(QUrl(m_feed + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(best->fileName))));
        // matches would catch a wrong size too; testing it separately gives an error with both
        // numbers.
        if (package.size() != best->size)
            fail(QStringLiteral("the update package has %1 bytes, the feed says %2").arg(package.size()).arg(best->size));
        if (!matches(package, best->size, best->sha256))
            fail(QStringLiteral("the update package does not match its SHA-256"));
        keepPackage(*best, package);
    }
    // Set once the file at target has matched the feed. applyAndRestart checks against these same
    // three values.
    m_readyPackage = target;
    m_readySha256 = best->sha256;
    m_readySize = best->size;
    co_return best->version.toString();
}

void FeedUpdateFramework::keepPackage(const Asset &asset, const QByteArray &body)
{
    const QDir dir(m_installation->packagesDir);
    if (!dir.mkpath(QStringLiteral(".")))
        fail(QStringLiteral("cannot make the packages folder"));
    const QString target = dir.absoluteFilePath(asset.fileName);
    // Written under another name first, so a write cut short does not leave half a package under
    // the final name.
    const QString partial = target + QStringLiteral(".partial");
    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(body) != body.size() || !file.flush())
        fail(QStringLiteral("cannot write the update package: %1").arg(file.errorString()));
    file.close();
    // QFile::rename does not overwrite, so a file already at the target must go first.
    QFile::remove(target);
    if (!QFile::rename(partial, target))
        fail(QStringLiteral("cannot keep the update package"));
    // Older packages and broken downloads go.
    for (const QFileInfo &info : dir.entryInfoList({ QStringLiteral("*.nupkg"), QStringLiteral("*.partial") }, QDir::Files)) {
        if (info.fileName() != asset.fileName)
            QFile::remove(info.absoluteFilePath());
    }
}

QCoro::Task<> FeedUpdateFramework::applyAndRestart()
{
    if (!m_installation || !m_readyPackage)
        fail(QStringLiteral("no checked update is waiting"));
    // The file may have changed since it was checked.
    const auto bytes = readFile(*m_readyPackage);
    if (!bytes || !matches(*bytes, m_readySize, m_readySha256)) {
        // Forgetting the package makes further calls fail until checkForUpdate has prepared one
        // again.
        m_readyPackage.reset();
        fail(QStringLiteral("the update package changed after it was checked"));
    }
    const QStringList arguments { QStringLiteral("apply"), QStringLiteral("--package"), *m_readyPackage, QStringLiteral("--waitPid"),
        QString::number(QCoreApplication::applicationPid()), QStringLiteral("--root"), m_installation->root, QStringLiteral("--packageDir"),
        m_installation->packagesDir };
    // Launched before quitting, so when the updater does not start, the application keeps running
    // and the package stays ready.
    if (!m_launch(m_installation->updater, arguments))
        fail(QStringLiteral("the updater did not start"));
    // The updater waits for this process to end, then starts the new version.
    m_quit();
    co_return;
}

UpdateStartAction updateStartAction(const QStringList &arguments)
{
    // These three end the program at once wherever they stand in the list; other "--veloapp-"
    // arguments let it run.
    for (const QString &a : arguments) {
        if (a == QLatin1String("--veloapp-install") || a == QLatin1String("--veloapp-uninstall") || a == QLatin1String("--veloapp-obsolete"))
            return UpdateStartAction::exitAtOnce;
    }
    return UpdateStartAction::run;
}

QStringList withoutUpdateArguments(const QStringList &arguments)
{
    QStringList out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a.startsWith(QLatin1String("--veloapp-"))) {
            // The following argument is dropped as well if it parses as a version:
            // "--veloapp-install 1.2.0 a.txt" leaves "a.txt", while "--veloapp-install a.txt"
            // keeps "a.txt" too.
            if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1String("--")) && SemanticVersion::parse(arguments[i + 1]))
                ++i; // its version
            continue;
        }
        out << a;
    }
    return out;
}

} // namespace vorda
