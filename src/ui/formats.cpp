#include "formats.h"

#include <QSet>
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

QString noBreakBlanks(QString text)
{
    return text.replace(QLatin1Char(' '), QChar(0x00A0));
}

namespace {

// Skipped at the start of a name only: "John Major" keeps his M.
bool isRankWord(const QString &word)
{
    static const QSet<QString> ranks { QStringLiteral("constable"), QStringLiteral("sergeant"), QStringLiteral("warrant"), QStringLiteral("officer"),
        QStringLiteral("inspector"), QStringLiteral("lieutenant"), QStringLiteral("captain"), QStringLiteral("major"), QStringLiteral("colonel"),
        QStringLiteral("brigadier"), QStringLiteral("general"), QStringLiteral("lt"), QStringLiteral("capt"), QStringLiteral("col"), QStringLiteral("brig"),
        QStringLiteral("gen"), QStringLiteral("maj"), QStringLiteral("sgt"), QStringLiteral("w/o"), QStringLiteral("wo") };
    return ranks.contains(word.toLower());
}

// The first character, whole even outside the basic plane.
QString firstCharacter(const QString &word)
{
    return word.left(word.at(0).isHighSurrogate() && word.size() > 1 ? 2 : 1);
}

// The first character of words[first] and, with two words or more from there, of the last.
QString firstAndLast(const QStringList &words, qsizetype first)
{
    QString initials = firstCharacter(words.at(first));
    if (words.size() - first >= 2)
        initials += firstCharacter(words.last());
    return initials.toUpper();
}

} // namespace

QString initialsOf(const QString &name)
{
    // Split at every run of white space of any script (no-break and em spaces too), as
    // names pasted from documents carry them: simplified() makes each run one space.
    const QStringList words = name.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    qsizetype first = 0;
    while (first < words.size() && isRankWord(words.at(first)))
        ++first;
    if (first == words.size())
        return {};
    return firstAndLast(words, first);
}

QString rowInitials(const QString &name)
{
    const QStringList parts = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("?");
    return firstAndLast(parts, 0);
}

Formats::Formats(QObject *parent)
    : QObject(parent)
{
}

} // namespace vorda
