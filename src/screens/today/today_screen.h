#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// What Today asks of C++: the open route's controller and the tiles per row.
class TodayScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The TodayController of the open route; null (and a log line) when none is bound.
    Q_INVOKABLE QObject *controller() const;
    // 4 from 1000 px, 2 from 480 px, else 1.
    Q_INVOKABLE static int tileColumns(qreal width);
};

} // namespace vorda
