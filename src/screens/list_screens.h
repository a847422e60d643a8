#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// What the list pages (the inspections, the start page, the licences and Today) ask of
// C++: the controller that the open route's binding registered, and the arrangements
// that follow the width.
class ListScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Each the open route's controller; null (and a log line) when none is bound.
    Q_INVOKABLE QObject *inspections() const;
    Q_INVOKABLE QObject *startInspection() const;
    Q_INVOKABLE QObject *licences() const;
    Q_INVOKABLE QObject *today() const;

    // An inspection row's blocks: 1, under one another (under 640 px); 2, the title at the
    // left and company above state (from 640); 3, company and state side by side (from 860).
    Q_INVOKABLE static int rowLayout(qreal width);
    // Today's tiles to a row: 4 from 1000 px, 2 from 480 px, else 1.
    Q_INVOKABLE static int tileColumns(qreal width);
};

} // namespace vorda
