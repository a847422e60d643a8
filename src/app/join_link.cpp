#include "join_link.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>
#include <QUrlQuery>

namespace vorda {

namespace {

constexpr qsizetype maxLinkLength = 2048;
constexpr qsizetype maxCompanyLength = 200;

bool hasControlCharacters(const QString &text)
{
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return true;
    }
    return false;
}

} // namespace

std::optional<JoinLink> parseJoinLink(const QString &link)
{
    if (link.size() > maxLinkLength || hasControlCharacters(link))
        return std::nullopt;
    const QString prefix = linkScheme + QLatin1Char(':');
    if (!link.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    QString rest = link.mid(prefix.size());
    if (rest.startsWith(QLatin1String("//")))
        rest = rest.mid(2);
    // The action is read from the text itself: QUrl would lower-case a host.
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != QLatin1Char('/') && rest[end] != QLatin1Char('?') && rest[end] != QLatin1Char('#'))
        ++end;
    if (rest.left(end) != QLatin1String("join"))
        return std::nullopt;
    rest = rest.mid(end);
    if (rest.startsWith(QLatin1Char('/')))
        rest = rest.mid(1);
    JoinLink join;
    if (rest.startsWith(QLatin1Char('?'))) {
        QString queryText = rest.mid(1);
        queryText = queryText.left(queryText.indexOf(QLatin1Char('#')) < 0 ? queryText.size() : queryText.indexOf(QLatin1Char('#')));
        const QUrlQuery query(queryText);
        if (query.hasQueryItem(QStringLiteral("org"))) {
            const QString company = query.queryItemValue(QStringLiteral("org"), QUrl::FullyDecoded);
            if (company.size() > maxCompanyLength || hasControlCharacters(company))
                return std::nullopt;
            join.company = company;
        }
    } else if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('#'))) {
        return std::nullopt;
    }
    return join;
}

bool isJoinLink(const QString &link)
{
    return parseJoinLink(link).has_value();
}

std::optional<QString> joinCompanyOf(const QString &link)
{
    const auto join = parseJoinLink(link);
    return join ? join->company : std::nullopt;
}

std::optional<QString> linkFromArguments(const QStringList &arguments)
{
    if (arguments.size() < 2 || !arguments[1].startsWith(linkScheme + QLatin1Char(':'), Qt::CaseInsensitive))
        return std::nullopt;
    return arguments[1];
}

namespace {

QString userTag()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    user += QLatin1Char('@') + QDir::homePath();
    return QString::fromLatin1(QCryptographicHash::hash(user.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

} // namespace

QString singleInstanceServerName(const QString &envName)
{
    return QStringLiteral("vorda-inspect-%1-%2").arg(envName, userTag());
}

QString singleInstanceLockPath(const QString &envName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return QDir(folder).absoluteFilePath(QStringLiteral("vorda-inspect-%1.lock").arg(envName));
}

} // namespace vorda
