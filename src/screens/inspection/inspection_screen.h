#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// What the inspection's views ask of C++: the open route's controller and the texts
// built from its values. Records come as the controller publishes them (maps of their
// fields, dates as QDateTime); colours come as tone names, which Tones resolves.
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
    Q_INVOKABLE static qint64 notFoundCount(const QVariant &inspection);
    // Of a verdict code, or of none.
    Q_INVOKABLE static QString verdictLabel(const QVariant &verdict);
    Q_INVOKABLE static QString signedLine(const QVariant &inspection);

    // The inspection page's layouts by the width they are given.
    Q_INVOKABLE static bool sideBySide(qreal width);
    Q_INVOKABLE static bool narrowCounting(qreal width);
    Q_INVOKABLE static QString scanHint(bool narrow);
};

} // namespace vorda
