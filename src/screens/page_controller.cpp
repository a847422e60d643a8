#include "page_controller.h"

#include "app/access_context.h"
#include "app/access_source.h"
#include "backend/backend_errors.h"
#include "detach.h"
#include "store/live_sync_service.h"
#include "vorda_log.h"

namespace vorda {

PageController::PageController(QString area, AccessSource *access, RefusalText refusalText)
    : m_area(std::move(area))
    , m_access(access)
    , m_refusalText(refusalText)
{
    if (access)
        connect(access, &AccessSource::accessChanged, this, &PageController::accessChanged);
}

PageController::~PageController() = default;

void PageController::close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_watch.reset();
    closing();
}

bool PageController::hasPermission(const QString &key) const
{
    return m_access && m_access->hasPermission(key);
}

QString PageController::placeName() const
{
    if (!m_access || !m_access->access())
        return {};
    return m_access->access()->place.value_or(QString());
}

void PageController::run(QCoro::Task<> task) const
{
    detach(m_area, std::move(task));
}

void PageController::setWatch(const ViewWatch &watch, std::function<void()> reload)
{
    m_watch = watch(std::move(reload));
}

void PageController::setProblem(const std::optional<QString> &text)
{
    setMessage(m_problem, text);
}

void PageController::setNotice(const std::optional<QString> &text)
{
    setMessage(m_notice, text);
}

void PageController::setMessage(std::optional<QString> &line, const std::optional<QString> &text)
{
    if (m_closed) {
        if (text)
            tellAfterClose(*text);
        return;
    }
    if (assign(line, text))
        emit messagesChanged();
}

void PageController::setProblemFor(const std::exception_ptr &failure, const QString &connectionSentence)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Refusal &refusal) {
        setProblem(m_refusalText(refusal));
    } catch (...) {
        vordaLog(m_area, detail::describeException(std::current_exception()));
        setProblem(connectionSentence);
    }
}

void PageController::tellAfterClose(const QString &sentence) const
{
    vordaLog(m_area, QStringLiteral("after its page closed: ") + sentence);
}

} // namespace vorda
