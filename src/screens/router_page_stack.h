#pragma once

#include "app/session_ports.h"
#include "clock.h"

#include <QPointer>
#include <QWindow>

namespace vorda {

class Router;

// The page stack that the session and the controllers move, over the router.
class RouterPageStack final : public PageStack
{
public:
    // window: the one the router's pages show in (null: end of frame after the fallback only).
    explicit RouterPageStack(Router &router, QWindow *window = nullptr, Clock &clock = Clock::system());

    void setWindow(QWindow *window)
    {
        m_window = window;
    }
    void replaceAll(const QString &route) override;
    [[nodiscard]] QString currentRoute() const override;
    QCoro::Task<> endOfFrame() override;

private:
    Router &m_router;
    QPointer<QWindow> m_window;
    Clock &m_clock;
};

} // namespace vorda
