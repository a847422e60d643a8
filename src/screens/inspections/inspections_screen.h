#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// What the inspections list asks of C++: its controller and the rows' arrangement by width.
class InspectionsScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The open route's InspectionsController; null (and a log line) when none is bound.
    Q_INVOKABLE QObject *controller() const;
    // An inspection row's blocks: 1, under one another (under 640 px); 2, the title at the
    // left and company above state (from 640); 3, company and state side by side (from 860).
    Q_INVOKABLE static int rowLayout(qreal width);
};

} // namespace vorda
