/*
 * Computes and checks six-digit time codes and converts secrets to and from base32 text. code and
 * accepts turn a Unix time into a step counter and share codeAtCounter, so making and checking use
 * the same arithmetic.
 */
#include "totp.h"

#include <QMessageAuthenticationCode>
#include <QtEndian>

namespace vorda::testing::totp {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

QString codeAtCounter(const QByteArray &secret, quint64 counter)
{
    QByteArray message(8, '\0');
    qToBigEndian(counter, message.data());
    const QByteArray h = QMessageAuthenticationCode::hash(message, secret, QCryptographicHash::Sha1);
    // The low four bits give 0 to 15, so offset + 3 stays within the 20 bytes of a SHA-1 digest.
    const int offset = h[h.size() - 1] & 0x0f;
    const quint32 binary = (quint32(uchar(h[offset]) & 0x7f) << 24) | (quint32(uchar(h[offset + 1])) << 16) | (quint32(uchar(h[offset + 2])) << 8)
        | quint32(uchar(h[offset + 3]));
    return QStringLiteral("%1").arg(binary % 1000000, 6, 10, QLatin1Char('0'));
}

} // namespace

QString code(const QByteArray &secret, qint64 unixSeconds)
{
    return codeAtCounter(secret, quint64(unixSeconds / stepSeconds));
}

bool accepts(const QByteArray &secret, qint64 unixSeconds, const QString &candidate)
{
    const qint64 counter = unixSeconds / stepSeconds;
    for (qint64 c = counter - 1; c <= counter + 1; ++c) {
        // At 10 s the counter is 0 and c starts at -1, which would wrap to a huge unsigned
        // counter.
        if (c >= 0 && codeAtCounter(secret, quint64(c)) == candidate) {
            return true;
        }
    }
    return false;
}

QString base32(const QByteArray &bytes)
{
    QString out;
    quint32 buffer = 0;
    int bits = 0;
    for (const char ch : bytes) {
        buffer = (buffer << 8) | uchar(ch);
        bits += 8;
        while (bits >= 5) {
            out += QLatin1Char(alphabet[(buffer >> (bits - 5)) & 31]);
            bits -= 5;
        }
    }
    if (bits > 0) {
        // The last bits are padded with zeros on the right: 0xff gives "7", then 111 becomes
        // 11100, "4".
        out += QLatin1Char(alphabet[(buffer << (5 - bits)) & 31]);
    }
    return out;
}

QByteArray fromBase32(const QString &text)
{
    QByteArray out;
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar ch : text) {
        const char c = char(ch.toUpper().toLatin1());
        // The length 32 leaves out the terminator, so a null character is skipped too.
        const char *p = std::char_traits<char>::find(alphabet, 32, c);
        if (!p) {
            continue; // padding and blanks
        }
        buffer = (buffer << 5) | quint32(p - alphabet);
        bits += 5;
        if (bits >= 8) {
            out += char((buffer >> (bits - 8)) & 0xff);
            bits -= 8;
        }
    }
    return out;
}

} // namespace vorda::testing::totp
