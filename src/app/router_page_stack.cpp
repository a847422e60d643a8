#include "router_page_stack.h"

#include "window/frame_wait.h"

namespace vorda {

void RouterPageStack::replaceAll(const QString &route)
{
    m_router.replaceAll(route);
}

void RouterPageStack::push(const QString &route)
{
    m_router.push(route);
}

QCoro::Task<std::optional<QVariant>> RouterPageStack::pushForResult(const QString &route)
{
    return m_router.pushForResult(route);
}

void RouterPageStack::back(std::optional<QVariant> result)
{
    m_router.back(result.value_or(QVariant()));
}

void RouterPageStack::replace(const QString &route)
{
    m_router.replace(route);
}

QString RouterPageStack::currentRoute() const
{
    return m_router.currentRoute();
}

QString RouterPageStack::parameter(const QString &name) const
{
    return m_router.parameter(name);
}

QCoro::Task<> RouterPageStack::endOfFrame()
{
    co_await afterNextFrame(m_window.data(), m_clock);
}

} // namespace vorda
