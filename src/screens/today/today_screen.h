#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// What Today asks of C++: its controller and the tiles' arrangement by width.
class TodayScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The open route's TodayController; null (and a log line) when none is bound.
    Q_INVOKABLE QObject *controller() const;
    // Today's tiles to a row: 4 from 1000 px, 2 from 480 px, else 1.
    Q_INVOKABLE static int tileColumns(qreal width);
};

} // namespace vorda
