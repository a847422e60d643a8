#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <initializer_list>

namespace vorda {

class InspectionController;

// A page model's hold on the inspection controller it shows: the controller (none once it
// is gone) and the connections of its signals that rebuild the model, replaced as one.
class InspectionWatch
{
public:
    using Signal = void (InspectionController::*)();

    // Follows object when it is an InspectionController (else none) through the signals of
    // sources, calling rebuild in receiver's thread; false when that controller is followed already.
    bool follow(QObject *object, QObject *receiver, const std::function<void()> &rebuild, std::initializer_list<Signal> sources);

    [[nodiscard]] InspectionController *controller() const;

private:
    QPointer<InspectionController> m_controller;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace vorda
