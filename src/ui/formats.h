#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// The digits of n in groups of three from the right, joined by U+00A0 so that a
// count never breaks across lines; "-" in front when negative.
[[nodiscard]] QString groupDigits(qint64 n);

// "5 Mar 2026": the date's own fields, the day unpadded, English month names.
[[nodiscard]] QString formatDay(QDate date);

// Every blank as a no-break space, so that a part of a row's details never breaks.
[[nodiscard]] QString noBreakBlanks(QString text);

// The initials a person's avatar shows: the first character of the first word and,
// with two words or more, of the last, upper-cased; ranks and titles at the start of
// the name are skipped ("Warrant Officer Ann Bell" gives "AB"); empty when no word is left.
[[nodiscard]] QString initialsOf(const QString &name);

// The formats for QML.
class Formats : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Fmt)
    QML_SINGLETON

public:
    explicit Formats(QObject *parent = nullptr);

    Q_INVOKABLE QString groupDigits(qint64 n) const
    {
        return vorda::groupDigits(n);
    }
    Q_INVOKABLE QString formatDay(QDate date) const
    {
        return vorda::formatDay(date);
    }
    Q_INVOKABLE QString initialsOf(const QString &name) const
    {
        return vorda::initialsOf(name);
    }
};

} // namespace vorda
