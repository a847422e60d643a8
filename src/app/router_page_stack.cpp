#include "router_page_stack.h"

#include "window/frame_wait.h"

namespace vorda {

void RouterPageStack::replaceAll(const QString &route)
{
    m_router.replaceAll(route);
}

QString RouterPageStack::currentRoute() const
{
    return m_router.currentRoute();
}

QCoro::Task<> RouterPageStack::endOfFrame()
{
    co_await afterNextFrame(m_window.data(), m_clock);
}

} // namespace vorda
