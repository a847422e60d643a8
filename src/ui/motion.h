#pragma once

#include "platform/service_registry.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vorda {

// Whether the platform asks for reduced motion. Read once from the platform when it
// is made (Windows: client-area animations off); tests set it directly. The intro, the
// overlay, page entries and tooltips all read the registered one.
class Motion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reduced READ reduced WRITE setReduced NOTIFY reducedChanged)

public:
    // No default argument: Qt 6.4 prefers a default constructor over create().
    explicit Motion(QObject *parent);

    // The registered one; the first reader without a start-up registers one.
    static Motion &registered(ServiceRegistry &registry = ServiceRegistry::app());
    static Motion *create(QQmlEngine *qml, QJSEngine *js);
    // What the platform asks for now.
    [[nodiscard]] static bool platformReduced();

    [[nodiscard]] bool reduced() const
    {
        return m_reduced;
    }
    void setReduced(bool reduced);

signals:
    void reducedChanged();

private:
    bool m_reduced = false;
};

} // namespace vorda
