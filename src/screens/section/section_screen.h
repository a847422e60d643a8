#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// What the section's page asks of C++.
class SectionScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The open route's SectionController; null (and a log line) when none is bound.
    Q_INVOKABLE QObject *controller() const;
    // The two groups of the form side by side from 640 px; narrower, one under the other.
    Q_INVOKABLE static bool groupsSideBySide(qreal width);
};

} // namespace vorda
