#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// What the camera page asks of C++: the texts built from the controller's values, which
// come as the controller publishes them (records as maps of their fields). Colours come
// as tone names, which Tones resolves.
class BoxScanScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Of the controller's inspection, or of none.
    Q_INVOKABLE static QString title(const QVariant &inspection);
    Q_INVOKABLE static QString modeChip(const QVariant &inspection);
    // [{number, caption, tone}] x 3; none without an inspection.
    Q_INVOKABLE static QVariantList tiles(const QVariant &inspection);
    Q_INVOKABLE static QString keptLine(int count, bool anotherInspectors);
    // [{name, count, tone}] of the sampled lots.
    Q_INVOKABLE static QVariantList lotRows(const QVariantList &lots);
};

} // namespace vorda
