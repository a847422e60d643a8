/*
 * Moves a model's rebuild connections from one controller to the next as a set; rebuild is not
 * called here, so the caller acts on the true that reports a change.
 */
#include "inspection_watch.h"

#include "inspection_controller.h"

namespace vorda {

bool InspectionWatch::follow(QObject *object, QObject *receiver, const std::function<void()> &rebuild, std::initializer_list<Signal> sources)
{
    auto *controller = qobject_cast<InspectionController *>(object);
    // Another kind of object casts to null, so it equals following none.
    if (controller == m_controller)
        return false;
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        QObject::disconnect(connection);
    m_connections.clear();
    m_controller = controller;
    if (controller) {
        for (const Signal source : sources)
            m_connections.append(QObject::connect(controller, source, receiver, rebuild));
    }
    return true;
}

InspectionController *InspectionWatch::controller() const
{
    return m_controller;
}

} // namespace vorda
