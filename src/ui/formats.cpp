#include "formats.h"

#include <array>

namespace vorda {

QString groupDigits(qint64 n)
{
    // From the text, not the magnitude: negating the most negative number overflows.
    QString digits = QString::number(n);
    digits.remove(QLatin1Char('-'));
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.append(QChar(0x00A0));
        out.append(digits.at(i));
    }
    if (n < 0)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString formatDay(QDate date)
{
    static const std::array<const char *, 12> months { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    if (!date.isValid())
        return {};
    return QString::number(date.day()) + QLatin1Char(' ') + QLatin1String(months[size_t(date.month() - 1)]) + QLatin1Char(' ') + QString::number(date.year());
}

Formats::Formats(QObject *parent)
    : QObject(parent)
{
}

} // namespace vorda
