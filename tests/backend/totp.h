#pragma once

#include <QByteArray>
#include <QString>

namespace vorda::testing::totp {

constexpr qint64 stepSeconds = 30;

// The 6-digit code of HMAC-SHA1 TOTP (30 s steps, T0 = 0) for `secret` at `unixSeconds`.
[[nodiscard]] QString code(const QByteArray &secret, qint64 unixSeconds);

// Whether `candidate` is the code of the step of `unixSeconds` or of one step either side,
// the usual allowance for a clock that is a little off.
[[nodiscard]] bool accepts(const QByteArray &secret, qint64 unixSeconds, const QString &candidate);

// RFC 4648 base32 without padding, the form authenticator apps take.
[[nodiscard]] QString base32(const QByteArray &bytes);
[[nodiscard]] QByteArray fromBase32(const QString &text);

} // namespace vorda::testing::totp
