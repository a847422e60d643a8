/*
 * Makes and checks HS256 tokens of three base64url parts joined by dots: header, payload and
 * signature. sign and verify share mac, which hashes the encoded text of the first two parts, so
 * the text is checked exactly as received and no JSON is parsed until the signature matches.
 */
#include "jwt.h"

#include <QJsonDocument>
#include <QMessageAuthenticationCode>

namespace vorda::testing::jwt {

namespace {

constexpr auto b64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray mac(const QByteArray &data, const QByteArray &secret)
{
    return QMessageAuthenticationCode::hash(data, secret, QCryptographicHash::Sha256).toBase64(b64);
}

} // namespace

QByteArray sign(const QJsonObject &claims, const QByteArray &secret)
{
    const QByteArray header = QJsonDocument(QJsonObject { { "alg", "HS256" }, { "typ", "JWT" } }).toJson(QJsonDocument::Compact).toBase64(b64);
    const QByteArray payload = QJsonDocument(claims).toJson(QJsonDocument::Compact).toBase64(b64);
    const QByteArray signingInput = header + '.' + payload;
    return signingInput + '.' + mac(signingInput, secret);
}

std::optional<QJsonObject> verify(const QByteArray &token, const QByteArray &secret)
{
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3) {
        return std::nullopt;
    }
    const QByteArray expected = mac(parts[0] + '.' + parts[1], secret);
    // The loop below runs one index over both strings, so their lengths must agree first. A
    // SHA-256 hash of 32 bytes gives 43 characters without padding.
    if (expected.size() != parts[2].size()) {
        return std::nullopt;
    }
    // Constant-time comparison: the habit costs nothing.
    char diff = 0;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        diff = char(diff | (expected[i] ^ parts[2][i]));
    }
    if (diff != 0) {
        return std::nullopt;
    }
    const auto header = QJsonDocument::fromJson(QByteArray::fromBase64(parts[0], b64)).object();
    // A matching signature is not enough: the header must name this algorithm too.
    if (header.value("alg").toString() != "HS256") {
        return std::nullopt;
    }
    const QJsonDocument payload = QJsonDocument::fromJson(QByteArray::fromBase64(parts[1], b64));
    if (!payload.isObject()) {
        return std::nullopt;
    }
    return payload.object();
}

} // namespace vorda::testing::jwt
