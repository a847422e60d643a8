#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// What the inspections page asks of C++: the open route's controller and the
// arrangement of a row by its width.
class InspectionsScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The InspectionsController of the open route; null (and a log line) when none is bound.
    Q_INVOKABLE QObject *controller() const;
    // 1: the blocks under one another (under 640 px); 2: the title at the left, company
    // above state (from 640); 3: company and state side by side (from 860).
    Q_INVOKABLE static int rowLayout(qreal width);
};

} // namespace vorda
