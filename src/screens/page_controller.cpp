/*
 * Keeps a page's problem and notice lines and answers its permission questions. Both setters go
 * through setMessage, which emits on a change while the controller is open and turns to the log
 * once it has closed. A run's catch block hands its exception to setProblemFor, which picks the
 * sentence by the exception's type.
 */
#include "page_controller.h"

#include "app/access_context.h"
#include "app/access_source.h"
#include "backend/backend_errors.h"
#include "detach.h"
#include "vorda_log.h"

namespace vorda {

PageController::PageController(QString area, AccessSource *access, RefusalText refusalText)
    : PageLifetime(std::move(area))
    , m_access(access)
    , m_refusalText(refusalText)
{
    if (access) {
        connect(access, &AccessSource::accessChanged, this, [this] {
            if (!isClosed())
                emit accessChanged();
        });
    }
}

PageController::~PageController() = default;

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
    // After the close a clearing call (nullopt) returns silently; the log gets a line for an
    // actual sentence.
    if (isClosed()) {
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
    } catch (const PageClosed &) {
        // Passing the close on keeps the catch-all below from showing it as a connection problem
        // and letting the run continue.
        throw;
    } catch (const Refusal &refusal) {
        setProblem(m_refusalText(refusal));
    } catch (...) {
        vordaLog(area(), detail::describeException(std::current_exception()));
        setProblem(connectionSentence);
    }
}

} // namespace vorda
