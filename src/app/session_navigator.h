#pragma once

#include "clock.h"
#include "session_ports.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

namespace vorda {

// Moves the page stack for the session: a whole new stack by way of the interim route,
// and the sign-in page after a sign-out. Does nothing without a page stack.
class SessionNavigator : public QObject
{
    Q_OBJECT

public:
    // How long the page of a user whom the server signed out stays before the sign-in page.
    static constexpr qint64 serverSignOutDelayMs = 400;

    explicit SessionNavigator(Clock &clock = Clock::system(), QObject *parent = nullptr);

    void setPageStack(PageStack *pages)
    {
        m_pages = pages;
    }

    // The open route's path; empty without a page stack.
    [[nodiscard]] QString currentRoute() const;
    // The interim route, two frames, the route, one more frame.
    QCoro::Task<> goViaMovingRoute(const QString &route);
    // The sign-in page at once, as the user's own sign-out ends.
    void showSignIn();
    // After a sign-out by the server: the sign-in page by way of the interim route once the
    // delay has passed, unless it is shown already.
    QCoro::Task<> showSignInAfterServerSignOut();

private:
    Clock &m_clock;
    PageStack *m_pages = nullptr;
};

} // namespace vorda
