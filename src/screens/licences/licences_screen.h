#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// What the licences page asks of C++.
class LicencesScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The open route's LicencesController; null (and a log line) when none is bound.
    Q_INVOKABLE QObject *controller() const;
};

} // namespace vorda
