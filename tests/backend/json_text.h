#pragma once

#include <QByteArray>
#include <QJsonValue>

namespace vorda::testing {

// Compact JSON, byte for byte as QJsonDocument writes it, without building a document per value.
[[nodiscard]] QByteArray toJson(const QJsonValue &value);
void appendJson(QByteArray &out, const QJsonValue &value);

} // namespace vorda::testing
