#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <optional>

namespace vorda::testing::jwt {

// A compact JWT signed with HMAC-SHA256.
[[nodiscard]] QByteArray sign(const QJsonObject &claims, const QByteArray &secret);

// The claims of a token whose signature is right; expiry is the caller's check.
[[nodiscard]] std::optional<QJsonObject> verify(const QByteArray &token, const QByteArray &secret);

} // namespace vorda::testing::jwt
