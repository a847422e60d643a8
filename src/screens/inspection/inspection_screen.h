#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// What the inspection's views ask of C++: the open route's controller, the last scan's
// card and the layouts by width. Colours come as tone names, which Tones resolves.
class InspectionScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The InspectionController of the open route; null (and a log line) when none is bound.
    Q_INVOKABLE QObject *controller() const;

    // What the card of a ScanHeard shows: {label (with " · scanned before" for a repeat),
    // tone, code (grouped as printed), lot (empty for none)}; empty for anything else.
    Q_INVOKABLE static QVariantMap heardCard(const QVariant &heard);

    // The inspection page's layouts by the width they are given.
    Q_INVOKABLE static bool sideBySide(qreal width);
    Q_INVOKABLE static bool narrowCounting(qreal width);
    Q_INVOKABLE static QString scanHint(bool narrow);
};

} // namespace vorda
