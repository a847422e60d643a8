#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// What the camera page asks of C++: its controller, the inspection's, whose route the
// camera page opens over. Its texts come from a BoxScanPageModel.
class BoxScanScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The InspectionController of the open route; null (and a log line) when none is bound.
    Q_INVOKABLE QObject *controller() const;
};

} // namespace vorda
