#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// What the roles views ask of C++. They have no controller of their own: the people page
// hands them its role cards.
class RolesScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList sentences READ sentences CONSTANT)

public:
    using QObject::QObject;

    // The permissions' sentences, in the table's order.
    [[nodiscard]] static QStringList sentences();
    // The table of all roles from 900 px; narrower, one card a role.
    Q_INVOKABLE static bool asTable(qreal width);
};

} // namespace vorda
