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

QStringList RestWrite::bodyRowIds(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return {};
    QStringList ids;
    const auto take = [&ids](const QJsonValue &row) {
        const QJsonValue id = row.toObject().value(QStringLiteral("id"));
        if (id.isString())
            ids.append(id.toString());
    };
    if (doc.isObject()) {
        take(doc.object());
    } else if (doc.isArray()) {
        for (const QJsonValue &row : doc.array())
            take(row);
    }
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
