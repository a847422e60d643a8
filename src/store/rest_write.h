#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace vorda {

// What a REST write names: its table and the server ids of its rows. Shared by the
// write queue, the refused writes and the refresh, which must agree on them.
class RestWrite
{
public:
    // The table of ".../rest/v1/<table>...": the segment after the first "rest" segment
    // when that is followed by "v1" and a third segment; none for "rpc" or no third one.
    [[nodiscard]] static std::optional<QString> tableOf(const QUrl &url);
    // The text "id" of a JSON object, or of each object of a JSON list; none otherwise.
    [[nodiscard]] static QStringList bodyRowIds(const QByteArray &body);
    // The query parameter "id" when it is "eq.<id>" with a non-empty id.
    [[nodiscard]] static std::optional<QString> eqFilterId(const QUrl &url);
    // Every row a write can touch, or none when that cannot be told from the request: a
    // POST or PUT names the ids of its body (every object must carry a text "id"), a
    // PATCH or DELETE the id of its "id=eq." filter; either adds what the other names.
    [[nodiscard]] static std::optional<QStringList> touchedRowIds(const QByteArray &method, const QUrl &url, const QByteArray &body);
    // POST, PUT, PATCH or DELETE.
    [[nodiscard]] static bool isWriteMethod(const QByteArray &method);
};

} // namespace vorda
