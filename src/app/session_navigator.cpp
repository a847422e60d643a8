#include "session_navigator.h"

#include "route_table.h"

#include <QPointer>

namespace vorda {

SessionNavigator::SessionNavigator(Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
}

QString SessionNavigator::currentRoute() const
{
    return m_pages ? m_pages->currentRoute() : QString();
}

QCoro::Task<> SessionNavigator::goViaMovingRoute(const QString &target)
{
    const QString route = target; // the caller's text may be gone after the first wait
    if (!m_pages)
        co_return;
    QPointer<SessionNavigator> self(this);
    PageStack *pages = m_pages;
    pages->replaceAll(routes::moving);
    co_await pages->endOfFrame();
    if (!self)
        co_return;
    co_await pages->endOfFrame();
    if (!self)
        co_return;
    pages->replaceAll(route);
    co_await pages->endOfFrame();
}

void SessionNavigator::showSignIn()
{
    if (m_pages)
        m_pages->replaceAll(routes::signIn);
}

QCoro::Task<> SessionNavigator::showSignInAfterServerSignOut()
{
    QPointer<SessionNavigator> self(this);
    co_await m_clock.sleep(serverSignOutDelayMs);
    if (!self || !m_pages)
        co_return;
    if (m_pages->currentRoute() != routes::signIn)
        co_await goViaMovingRoute(routes::signIn);
}

} // namespace vorda
