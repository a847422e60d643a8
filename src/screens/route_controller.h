#pragma once

#include "service_registry.h"
#include "state_error.h"
#include "vorda_log.h"

#include <QObject>
#include <QQmlEngine>
#include <exception>
#include <functional>

namespace vorda {

class PageStack;

// The controller that the open route's binding registered, for its page; null (and a
// log line under area) when none is bound. The binding owns it, never the engine.
template<typename T> QObject *routeController(const QString &area)
{
    try {
        T &controller = ServiceRegistry::app().find<T>();
        QQmlEngine::setObjectOwnership(&controller, QQmlEngine::CppOwnership);
        return &controller;
    } catch (const std::exception &e) {
        vordaLog(area, QString::fromUtf8(e.what()));
        return nullptr;
    }
}

// The page stack a route's controller moves, asked for when the route opens (it sits over
// the router that the route table builds); a state error while there is none.
inline PageStack &requirePageStack(const std::function<PageStack *()> &pages, const QString &route)
{
    PageStack *stack = pages ? pages() : nullptr;
    if (!stack)
        throw StateError(QStringLiteral("The %1 route opened before the page stack was set up.").arg(route));
    return *stack;
}

} // namespace vorda
