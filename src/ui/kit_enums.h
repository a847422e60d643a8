#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// The editions for QML, by the same positions as VordaMarkVariant.
class MarkVariantEnum : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(VordaMarkVariant)
    QML_UNCREATABLE("an enumeration")

public:
    enum Variant { Registry = 0, Inspect = 1, Field = 2 };
    Q_ENUM(Variant)
};

// The tooltip sides for QML, by the same positions as VordaTipSide.
class TipSideEnum : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(VordaTipSide)
    QML_UNCREATABLE("an enumeration")

public:
    enum Side { Above = 0, Below = 1, Right = 2, Left = 3 };
    Q_ENUM(Side)
};

} // namespace vorda
