/*
 * Carries a page's coroutine runs to their end and stops them once the page has closed. run hands
 * a held task to detach; waits inside it pass through stillOpen, and afterWait then reads m_closed
 * to choose between resuming, rethrowing and throwing PageClosed. That exception climbs through
 * nested runs until held swallows it.
 */
#include "page_lifetime.h"

#include "detach.h"
#include "store/live_sync_service.h"
#include "vorda_log.h"

namespace vorda {

PageLifetime::PageLifetime(QString area)
    : m_area(std::move(area))
{
}

PageLifetime::~PageLifetime() = default;

void PageLifetime::close()
{
    if (m_closed)
        return;
    // Set before the watch goes and closing() runs, so code reached from either already finds the
    // controller closed.
    m_closed = true;
    m_watch.reset();
    closing();
}

void PageLifetime::run(QCoro::Task<> task)
{
    run(m_area, std::move(task));
}

void PageLifetime::run(const QString &area, QCoro::Task<> task)
{
    detach(area, held(std::move(task)));
}

QCoro::Task<> PageLifetime::held(QCoro::Task<> task)
{
    // Lives in the coroutine frame, so the controller outlasts the task even when the route has
    // let go of it.
    const std::shared_ptr<PageLifetime> self = shared_from_this();
    try {
        co_await std::move(task);
    } catch (const PageClosed &) {
        // What arrived is in the log already.
    }
}

QCoro::Task<> PageLifetime::stillOpen(QCoro::Task<> work, std::optional<QString> told)
{
    const std::shared_ptr<PageLifetime> self = shared_from_this();
    std::exception_ptr failure;
    try {
        co_await std::move(work);
    } catch (const PageClosed &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    self->afterWait(failure, told);
}

void PageLifetime::afterWait(const std::exception_ptr &failure, const std::optional<QString> &told)
{
    if (!m_closed) {
        if (failure)
            std::rethrow_exception(failure);
        return;
    }
    if (failure)
        tellAfterClose(detail::describeException(failure));
    else if (told)
        tellAfterClose(*told);
    // Thrown after a success too, so the code behind the caller's co_await does not touch the
    // page.
    throw PageClosed(shared_from_this());
}

void PageLifetime::logFailure(const std::exception_ptr &failure) const
{
    try {
        std::rethrow_exception(failure);
    } catch (const PageClosed &) {
        throw;
    } catch (...) {
        vordaLog(m_area, detail::describeException(std::current_exception()));
    }
}

void PageLifetime::tellAfterClose(const QString &sentence) const
{
    vordaLog(m_area, QStringLiteral("after its page closed: ") + sentence);
}

void PageLifetime::setWatch(const ViewWatch &watch, std::function<void()> reload)
{
    m_watch = watch(std::move(reload));
}

} // namespace vorda
