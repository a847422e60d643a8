/*
 * Turns a QJsonValue tree into compact JSON text by appending to one buffer that the caller owns.
 * toJson starts an empty buffer and hands it to appendJson, which picks a form by the type of the
 * value and calls itself for array items and object members. String values and object keys both go
 * through appendEscaped, which writes the text between the quotes but not the quotes themselves.
 * Nothing is kept between calls, and bytes already in the buffer stay in front.
 */
#include "json_text.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonObject>
#include <charconv>

namespace vorda::testing {

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

// Escapes as the Qt writer does: the short escapes, \u00XX for other control characters, UTF-8
// for the rest, and \uXXXX for a surrogate without its partner.
void appendEscaped(QByteArray &out, const QString &s)
{
    const qsizetype start = out.size();
    // Room for the worst case is made once, so cursor stays valid while the loop writes without
    // checking bounds. Three control characters can need 18 bytes, while a surrogate pair uses
    // only 4 of its 12.
    out.resize(start + s.size() * 6); // the longest form of one UTF-16 unit
    char *cursor = out.data() + start;
    const char16_t *src = reinterpret_cast<const char16_t *>(s.constData());
    const char16_t *const end = src + s.size();
    const auto put = [&cursor](unsigned c) {
        *cursor++ = char(c);
    };
    const auto putUnicodeEscape = [&](char16_t u) {
        put('\\');
        put('u');
        put(hexDigits[(u >> 12) & 0xf]);
        put(hexDigits[(u >> 8) & 0xf]);
        put(hexDigits[(u >> 4) & 0xf]);
        put(hexDigits[u & 0xf]);
    };
    while (src != end) {
        const char16_t u = *src++;
        if (u < 0x80) {
            if (u >= 0x20 && u != '"' && u != '\\') {
                put(u);
                continue;
            }
            switch (u) {
            case '"':
                put('\\');
                put('"');
                break;
            case '\\':
                put('\\');
                put('\\');
                break;
            case '\b':
                put('\\');
                put('b');
                break;
            case '\f':
                put('\\');
                put('f');
                break;
            case '\n':
                put('\\');
                put('n');
                break;
            case '\r':
                put('\\');
                put('r');
                break;
            case '\t':
                put('\\');
                put('t');
                break;
            default:
                putUnicodeEscape(u);
            }
        } else if (u < 0x800) {
            // Two bytes: U+00E9 gives c3 a9.
            put(0xc0 | (u >> 6));
            put(0x80 | (u & 0x3f));
        } else if (!QChar::isSurrogate(u)) {
            put(0xe0 | (u >> 12));
            put(0x80 | ((u >> 6) & 0x3f));
            put(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && src != end && QChar::isLowSurrogate(*src)) {
            // The low half is consumed together with the high one, so the loop does not meet it
            // again as a lone surrogate. The units d83d de00 give U+1F600 and the bytes f0 9f 98
            // 80.
            const char32_t c = QChar::surrogateToUcs4(u, *src++);
            put(0xf0 | (c >> 18));
            put(0x80 | ((c >> 12) & 0x3f));
            put(0x80 | ((c >> 6) & 0x3f));
            put(0x80 | (c & 0x3f));
        } else {
            putUnicodeEscape(u);
        }
    }
    // Cuts the unused part of the worst-case room off again; start bytes and the text written
    // remain.
    out.resize(cursor - out.constData());
}

} // namespace

void appendJson(QByteArray &out, const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        out += value.toBool() ? "true" : "false";
        return;
    case QJsonValue::Double: {
        // Integers and reals are one JSON type but are written differently: the integer
        // 1000000000000000 in full, the real of the same value as 1e+15.
        const QCborValue number = QCborValue::fromJsonValue(value);
        if (number.isInteger()) {
            char digits[24];
            const auto written = std::to_chars(std::begin(digits), std::end(digits), number.toInteger());
            // to_chars writes no terminator, so the length comes from the end pointer. The longest
            // qint64 has 20 characters with its sign and fits the 24.
            out.append(digits, written.ptr - digits);
        } else if (const double d = value.toDouble(); qIsFinite(d)) {
            out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        } else {
            // JSON has no form for infinity or NaN.
            out += "null";
        }
        return;
    }
    case QJsonValue::String:
        out += '"';
        appendEscaped(out, value.toString());
        out += '"';
        return;
    case QJsonValue::Array: {
        out += '[';
        bool first = true;
        for (const QJsonValue &item : value.toArray()) {
            if (!first) {
                out += ',';
            }
            first = false;
            appendJson(out, item);
        }
        out += ']';
        return;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        out += '{';
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it != object.begin()) {
                out += ',';
            }
            out += '"';
            appendEscaped(out, it.key());
            out += "\":";
            appendJson(out, it.value());
        }
        out += '}';
        return;
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        out += "null";
        return;
    }
}

QByteArray toJson(const QJsonValue &value)
{
    QByteArray out;
    appendJson(out, value);
    return out;
}

} // namespace vorda::testing
