#pragma once

#include <QMetaEnum>
#include <QString>
#include <optional>

namespace vorda {

// The text form of every enumeration of the application: its type name, a dot and
// the member ("SignInOutcome.ok"). The enumeration must be a Q_ENUM or Q_ENUM_NS.
template<typename E> QString enumText(E value)
{
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    return QString::fromLatin1(meta.enumName()) + QLatin1Char('.') + QString::fromLatin1(meta.valueToKey(int(value)));
}

// The member's own name ("ok").
template<typename E> QString enumMember(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

template<typename E> std::optional<E> enumFromMember(const QString &member)
{
    bool ok = false;
    const int v = QMetaEnum::fromType<E>().keyToValue(member.toLatin1().constData(), &ok);
    if (!ok)
        return std::nullopt;
    return E(v);
}

} // namespace vorda
