#pragma once

#include "clock.h"
#include "routes/router.h"
#include "session_ports.h"

#include <QPointer>
#include <QWindow>

namespace vorda {

// The session's page stack over the root view's router; frames are those of the root
// window (a short fallback wait while there is none, or it draws nothing). Without a
// router (before the root view runs, or after it went) nothing moves.
class RouterPageStack final : public PageStack
{
public:
    explicit RouterPageStack(Router &router, Clock &clock = Clock::system())
        : m_router(&router)
        , m_clock(clock)
    {
    }
    // A stack whose router comes later.
    explicit RouterPageStack(Clock &clock)
        : m_clock(clock)
    {
    }

    void setRouter(Router *router)
    {
        m_router = router;
    }

    void setWindow(QWindow *window)
    {
        m_window = window;
    }

    void replaceAll(const QString &route) override;
    void push(const QString &route) override;
    QCoro::Task<std::optional<QVariant>> pushForResult(const QString &route) override;
    void back(std::optional<QVariant> result) override;
    void replace(const QString &route) override;
    [[nodiscard]] QString currentRoute() const override;
    [[nodiscard]] QString parameter(const QString &name) const override;
    QCoro::Task<> endOfFrame() override;

private:
    QPointer<Router> m_router;
    Clock &m_clock;
    QPointer<QWindow> m_window;
};

} // namespace vorda
