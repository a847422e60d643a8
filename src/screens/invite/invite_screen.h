#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// What the invite page asks of C++: its controller and the layout by width.
class InviteScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The open route's InviteController; null (and a log line) when none is bound.
    Q_INVOKABLE QObject *controller() const;
    // From 980 px the chosen role's card stands in a column of its own at the right.
    Q_INVOKABLE static bool wide(qreal bodyWidth);
    // The width the form gets of the body's.
    Q_INVOKABLE static qreal formWidth(qreal bodyWidth);
    // The fields in 3 columns from 720 px of form, 2 from 440, else 1.
    Q_INVOKABLE static int fieldColumns(qreal formWidth);
    // The role cards in 2 columns from 440 px of form, else 1.
    Q_INVOKABLE static int roleColumns(qreal formWidth);
};

} // namespace vorda
