#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// What the start page asks of C++: the open route's controller.
class StartInspectionScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The StartInspectionController of the open route; null (and a log line) when none is bound.
    Q_INVOKABLE QObject *controller() const;
};

} // namespace vorda
