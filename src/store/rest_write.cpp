#include "rest_write.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace vorda {

std::optional<QString> RestWrite::tableOf(const QUrl &url)
{
    const QStringList segments = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const qsizetype rest = segments.indexOf(QStringLiteral("rest"));
    if (rest < 0 || rest + 2 >= segments.size() || segments.at(rest + 1) != QStringLiteral("v1"))
        return std::nullopt;
    const QString &table = segments.at(rest + 2);
    if (table == QStringLiteral("rpc"))
        return std::nullopt;
    return table;
}

namespace {

// The text "id" of every object of a JSON object or list; complete is false when the body
// is no such JSON or one of its objects lacks a text id.
QStringList objectIds(const QByteArray &body, bool *complete)
{
    *complete = false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return {};
    QStringList ids;
    bool all = true;
    const auto take = [&ids, &all](const QJsonValue &row) {
        const QJsonValue id = row.toObject().value(QStringLiteral("id"));
        if (id.isString())
            ids.append(id.toString());
        else
            all = false;
    };
    if (doc.isObject()) {
        take(doc.object());
    } else if (doc.isArray()) {
        for (const QJsonValue &row : doc.array())
            take(row);
    } else {
        return {};
    }
    *complete = all && !ids.isEmpty();
    return ids;
}

} // namespace

QStringList RestWrite::bodyRowIds(const QByteArray &body)
{
    bool complete = false;
    return objectIds(body, &complete);
}

std::optional<QStringList> RestWrite::touchedRowIds(const QByteArray &method, const QUrl &url, const QByteArray &body)
{
    bool complete = false;
    QStringList ids = objectIds(body, &complete);
    const std::optional<QString> filtered = eqFilterId(url);
    const bool byBody = method == "POST" || method == "PUT";
    // A PATCH or DELETE without an id filter reaches every row its other filters match.
    if (byBody ? !complete : !filtered)
        return std::nullopt;
    if (filtered && !ids.contains(*filtered))
        ids.append(*filtered);
    return ids;
}

std::optional<QString> RestWrite::eqFilterId(const QUrl &url)
{
    const QUrlQuery query(url);
    if (!query.hasQueryItem(QStringLiteral("id")))
        return std::nullopt;
    const QString value = query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
    if (!value.startsWith(QStringLiteral("eq.")) || value.size() == 3)
        return std::nullopt;
    return value.mid(3);
}

bool RestWrite::isWriteMethod(const QByteArray &method)
{
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

} // namespace vorda
