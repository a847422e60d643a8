#include "router_page_stack.h"

#include "window/frame_wait.h"

namespace vorda {

namespace {

QCoro::Task<std::optional<QVariant>> noPage()
{
    co_return std::nullopt;
}

} // namespace

void RouterPageStack::replaceAll(const QString &route)
{
    if (m_router)
        m_router->replaceAll(route);
}

void RouterPageStack::push(const QString &route)
{
    if (m_router)
        m_router->push(route);
}

QCoro::Task<std::optional<QVariant>> RouterPageStack::pushForResult(const QString &route)
{
    if (m_router)
        return m_router->pushForResult(route);
    return noPage();
}

void RouterPageStack::back(std::optional<QVariant> result)
{
    if (m_router)
        m_router->back(result.value_or(QVariant()));
}

void RouterPageStack::replace(const QString &route)
{
    if (m_router)
        m_router->replace(route);
}

QString RouterPageStack::currentRoute() const
{
    return m_router ? m_router->currentRoute() : QString();
}

QString RouterPageStack::parameter(const QString &name) const
{
    return m_router ? m_router->parameter(name) : QString();
}

QCoro::Task<> RouterPageStack::endOfFrame()
{
    co_await afterNextFrame(m_window.data(), m_clock);
}

} // namespace vorda
