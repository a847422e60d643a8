/*
 * Turns a value tree into compact text in one recursive pass. toJson() starts an empty string and
 * write() appends to it; arrays and objects call write() on their elements with that same string.
 * Object entries come out in vector order with no check for duplicates, so a key added twice is
 * written twice.
 */
#include "ordered_json.h"

#include <charconv>
#include <cmath>

namespace vorda {

OrderedJson OrderedJson::strings(const QStringList &list)
{
    OrderedJsonArray a;
    a.reserve(list.size());
    for (const QString &s : list)
        a.emplace_back(s);
    return OrderedJson(std::move(a));
}

QString jsonReal(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("null");
    char buf[64];
    // to_chars ignores the locale, so the decimal mark is a point everywhere. The longest text it
    // gives for a double here has 24 characters, so the buffer suffices and the error code needs
    // no check.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    QString text = QString::fromLatin1(buf, int(res.ptr - buf));
    // 1440 arrives as "1440" and becomes "1440.0"; "0.5" stays. "1e+300" must stay too, since ".0"
    // after an exponent is not a JSON number.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString jsonString(const QString &value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += QLatin1Char('"');
    // The loop sees UTF-16 units, not whole characters. Both halves of a surrogate pair reach the
    // default branch and are copied in order, which keeps the character intact.
    for (QChar c : value) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\b':
            out += QStringLiteral("\\b");
            break;
        case '\f':
            out += QStringLiteral("\\f");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString OrderedJson::toJson() const
{
    QString out;
    write(out);
    return out;
}

void OrderedJson::write(QString &out) const
{
    // Being local to a member function, this struct may call the private write() of the child
    // values.
    struct Visitor {
        QString &out;
        void operator()(std::monostate) const
        {
            out += QStringLiteral("null");
        }
        void operator()(bool b) const
        {
            out += b ? QStringLiteral("true") : QStringLiteral("false");
        }
        void operator()(qint64 i) const
        {
            out += QString::number(i);
        }
        void operator()(Real r) const
        {
            out += jsonReal(r.value);
        }
        void operator()(const QString &s) const
        {
            out += jsonString(s);
        }
        void operator()(const std::shared_ptr<OrderedJsonArray> &a) const
        {
            out += QLatin1Char('[');
            // The comma goes before each element but the first, so an empty array gives [] and no
            // comma trails.
            bool first = true;
            for (const OrderedJson &v : *a) {
                if (!first)
                    out += QLatin1Char(',');
                first = false;
                v.write(out);
            }
            out += QLatin1Char(']');
        }
        void operator()(const std::shared_ptr<OrderedJsonObject> &o) const
        {
            out += QLatin1Char('{');
            bool first = true;
            for (const auto &[k, v] : *o) {
                if (!first)
                    out += QLatin1Char(',');
                first = false;
                out += jsonString(k);
                out += QLatin1Char(':');
                v.write(out);
            }
            out += QLatin1Char('}');
        }
    };
    std::visit(Visitor { out }, m_value);
}

} // namespace vorda
