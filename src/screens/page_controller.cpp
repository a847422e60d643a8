#include "page_controller.h"

#include "backend/backend_errors.h"
#include "data/section_data.h"
#include "vorda_log.h"

namespace vorda {

void PageController::setProblemFor(const std::exception_ptr &failure, const QString &connectionSentence)
{
    setProblem(problemSentence(failure, connectionSentence));
}

QString PageController::problemSentence(const std::exception_ptr &failure, const QString &connectionSentence)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Refusal &refusal) {
        return SectionData::sectionErrorText(refusal);
    } catch (...) {
        return connectionSentence;
    }
}

void PageController::tellAfterClose(const QString &area, const QString &sentence)
{
    vordaLog(area, QStringLiteral("after its page closed: ") + sentence);
}

} // namespace vorda
